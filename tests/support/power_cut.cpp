#include "support/power_cut.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "adapters/tsql/file_layer.h"

namespace tav::test {
namespace {

// The lock of a log's index that a fold holds while it runs, and nothing else takes alone; its
// place is part of the index's format.
constexpr int kFoldLock = 1;

// The bytes of a file, from `offset` on.
struct Span {
  sqlite3_int64 offset;
  sqlite3_int64 size;

  sqlite3_int64 End() const { return offset + size; }
  bool Within(const Span& other) const { return offset >= other.offset && End() <= other.End(); }
};

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// What a file holds on the disk, beside what the system holds of it.
struct Disk {
  std::string bytes;
  std::vector<Span> written;    // Since the last sync.
  std::vector<Span> unwritten;  // By a failed sync, though marked as written.

  void Write(Span span) {
    written.push_back(span);
    std::erase_if(unwritten, [&](const Span& lost) { return lost.Within(span); });
  }
  // What the system holds, read through `file`, now on the disk too.
  void Synced(sqlite3_file* file) {
    sqlite3_int64 size = 0;
    file->pMethods->xFileSize(file, &size);
    bytes.resize(static_cast<std::size_t>(size));
    for (const Span& span : written) {
      const sqlite3_int64 end = std::min(span.End(), size);
      if (end > span.offset) {
        file->pMethods->xRead(file, &bytes[span.offset], static_cast<int>(end - span.offset),
                              span.offset);
      }
    }
    written.clear();
  }
  void SyncFailed() {
    std::ranges::move(written, std::back_inserter(unwritten));
    written.clear();
  }
};

// What the files of a power cut have seen.
struct Seen {
  std::map<std::string, Disk> disks;  // By the full paths of the files.
  int folds_tried = 0;
  // While a fold holds its lock, which it takes on the file, but it syncs the log too.
  bool folding = false;
};

// One of SQLite's files, followed in memory by the system's handle of it.
struct File {
  sqlite3_file base;
  PowerCut* power_cut;
  Seen* seen;
  const char* name;  // SQLite keeps it until the file is closed. None for a temporary file.

  sqlite3_file* System() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  void Written(Span span) {
    if (name != nullptr) seen->disks[name].Write(span);
  }
  void Synced() {
    if (name != nullptr) seen->disks[name].Synced(System());
  }
  int SyncFailed() {
    if (name != nullptr) seen->disks[name].SyncFailed();
    return SQLITE_IOERR_FSYNC;
  }
};

File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }

sqlite3_file* SystemOf(sqlite3_file* file) { return Of(file).System(); }

// Each method calls the system's method of the same name; those below also watch or fail it.
using Layer = tsql::FileLayer<SystemOf>;

int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
  if (Of(file).power_cut->disk_full) return SQLITE_FULL;
  const int result = Layer::Forward<&sqlite3_io_methods::xWrite>::Call(file, data, size, offset);
  if (result == SQLITE_OK) Of(file).Written({offset, size});
  return result;
}

// A fold empties a log by truncating it; the file it folds into is never emptied.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  File& self = Of(file);
  const int result = Layer::Forward<&sqlite3_io_methods::xTruncate>::Call(file, size);
  if (result != SQLITE_OK) return result;
  self.Written({size, 0});
  if (size == 0 && self.seen->folding && self.power_cut->on_log_emptied) {
    self.power_cut->on_log_emptied();
  }
  return result;
}

int Sync(sqlite3_file* file, int flags) {
  File& self = Of(file);
  PowerCut& power_cut = *self.power_cut;
  if (self.seen->folding && power_cut.fold_syncs_to_fail > 0) {
    --power_cut.fold_syncs_to_fail;
    return self.SyncFailed();
  }
  if (power_cut.syncs_to_fail > 0) {
    --power_cut.syncs_to_fail;
    return self.SyncFailed();
  }
  if (power_cut.fail_syncs) return self.SyncFailed();
  const int result = Layer::Forward<&sqlite3_io_methods::xSync>::Call(file, flags);
  if (result == SQLITE_OK) self.Synced();
  return result;
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  File& self = Of(file);
  const bool fold_lock = offset == kFoldLock && count == 1 && (flags & SQLITE_SHM_EXCLUSIVE) != 0;
  const bool taking = (flags & SQLITE_SHM_LOCK) != 0;
  if (fold_lock && taking) {
    ++self.seen->folds_tried;
    if (self.power_cut->fold_lock_taken) return SQLITE_BUSY;
  }
  const int result =
      Layer::Forward<&sqlite3_io_methods::xShmLock>::Call(file, offset, count, flags);
  if (fold_lock) self.seen->folding = taking && result == SQLITE_OK;
  if (taking && result == SQLITE_BUSY) std::this_thread::sleep_for(self.power_cut->refusal_delay);
  return result;
}

constexpr sqlite3_io_methods kMethods = [] {
  sqlite3_io_methods methods = Layer::kForwarding;
  methods.xWrite = Write;
  methods.xTruncate = Truncate;
  methods.xSync = Sync;
  methods.xShmLock = ShmLock;
  return methods;
}();

}  // namespace

// Opens and deletes through the system's VFS, and has the system's other methods, which ignore the
// VFS that they are called for.
struct PowerCut::Vfs : Seen {
  explicit Vfs(PowerCut& owner)
      : power_cut(owner), system(sqlite3_vfs_find(nullptr)), own(*system) {
    own.zName = "power_cut";
    own.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
    own.pAppData = this;
    own.xOpen = Open;
    own.xDelete = Delete;
    sqlite3_vfs_register(&own, /*makeDflt=*/1);
  }
  ~Vfs() {
    sqlite3_vfs_unregister(&own);
    sqlite3_vfs_register(system, /*makeDflt=*/1);
  }

  static Vfs& Of(sqlite3_vfs* vfs) { return *static_cast<Vfs*>(vfs->pAppData); }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* handle, int flags,
                  int* out_flags) {
    Vfs& self = Of(vfs);
    File& file = *reinterpret_cast<File*>(handle);
    file = {.power_cut = &self.power_cut, .seen = &self, .name = name};
    // What the file holds when it is first seen is on the disk.
    if (name != nullptr && !self.disks.contains(name)) self.disks[name].bytes = ReadWhole(name);
    const int result = self.system->xOpen(self.system, name, file.System(), flags, out_flags);
    // SQLite closes the file if it has methods, even when it could not be opened.
    file.base.pMethods = file.System()->pMethods != nullptr ? &kMethods : nullptr;
    return result;
  }

  static int Delete(sqlite3_vfs* vfs, const char* name, int sync_folder) {
    Vfs& self = Of(vfs);
    const int result = self.system->xDelete(self.system, name, sync_folder);
    if (result != SQLITE_OK) return result;
    self.disks.erase(name);
    return sync_folder != 0 && self.power_cut.fail_folder_syncs ? SQLITE_IOERR_DIR_FSYNC : result;
  }

  PowerCut& power_cut;
  sqlite3_vfs* system;
  sqlite3_vfs own;
};

PowerCut::PowerCut() : vfs_(std::make_unique<Vfs>(*this)) {}

PowerCut::~PowerCut() = default;

std::set<std::string> PowerCut::Unsynced() const {
  std::set<std::string> names;
  for (const auto& [path, disk] : vfs_->disks) {
    if (!disk.written.empty() || !disk.unwritten.empty()) {
      names.insert(std::filesystem::path(path).filename());
    }
  }
  return names;
}

int PowerCut::FoldsTried() const { return vfs_->folds_tried; }

void PowerCut::DropUnwrittenPages() {
  for (auto& [path, disk] : vfs_->disks) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    for (const Span& lost : disk.unwritten) {
      std::string held(static_cast<std::size_t>(lost.size), '\0');
      const auto on_disk = std::min<std::size_t>(disk.bytes.size(), lost.End());
      if (on_disk > static_cast<std::size_t>(lost.offset)) {
        std::copy(disk.bytes.begin() + lost.offset, disk.bytes.begin() + on_disk, held.begin());
      }
      file.seekp(lost.offset).write(held.data(), lost.size);
    }
    disk.unwritten.clear();
  }
}

void PowerCut::CutInto(const std::string& database, const std::string& copy) const {
  for (const std::string suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(copy + suffix);
    const auto disk =
        vfs_->disks.find(std::filesystem::absolute(database + suffix).lexically_normal());
    if (disk != vfs_->disks.end())
      std::ofstream(copy + suffix, std::ios::binary) << disk->second.bytes;
  }
}

bool Marked(const std::string& database) {
  const std::filesystem::path path(database);
  const std::string prefix = path.filename().string() + "-unsynced";
  return std::ranges::any_of(std::filesystem::directory_iterator(path.parent_path()),
                             [&](const std::filesystem::directory_entry& entry) {
                               return entry.path().filename().string().starts_with(prefix);
                             });
}

}  // namespace tav::test
