#include "adapters/tsql/unsynced_mark.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <sqlite3.h>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/file_layer.h"

namespace tav::tsql {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLayerName = "tav_marking";
// Each file of the mark is named as the account set, then this, '_' and a number of its own. With
// no other '-' or '.' after the account set's name, the layer below makes it as it makes the log,
// with the owner and mode of the account set: it finds the account set by the name's last '-'.
constexpr std::string_view kMarkSuffix = "-unsynced";
constexpr std::string_view kLogSuffix = "-wal";
// What each file of the mark holds, for whoever opens it.
constexpr std::string_view kMarkText = "A write or sync of this account set failed.\n";

// The layer that the marking one lies on: SQLite's default at each call, which a test may change.
sqlite3_vfs* Below() { return sqlite3_vfs_find(nullptr); }

// A file of the layer below, which the layer allocates and SQLite never sees.
struct FreeFile {
  void operator()(sqlite3_file* file) const { sqlite3_free(file); }
};
using BelowFile = std::unique_ptr<sqlite3_file, FreeFile>;

BelowFile AllocateBelow(sqlite3_vfs* below) {
  auto* file = static_cast<sqlite3_file*>(sqlite3_malloc(below->szOsFile));
  if (file != nullptr) std::memset(file, 0, static_cast<std::size_t>(below->szOsFile));
  return BelowFile(file);
}

// A file of the marking layer.
struct MarkingFile {
  sqlite3_file base;
  sqlite3_file* below;
  std::string* database;  // Whose mark a failure leaves. None for a file of no account set.
};

MarkingFile& Of(sqlite3_file* file) { return *reinterpret_cast<MarkingFile*>(file); }

sqlite3_file* BelowOf(sqlite3_file* file) { return Of(file).below; }

using Layer = FileLayer<BelowOf>;

// Calls a method that writes, and leaves the mark when it fails.
template <auto kMethod>
struct Marking;

template <class... Arguments, int (*sqlite3_io_methods::*kMethod)(sqlite3_file*, Arguments...)>
struct Marking<kMethod> {
  static int Call(sqlite3_file* file, Arguments... arguments) {
    const int result = Layer::Forward<kMethod>::Call(file, arguments...);
    if (result != SQLITE_OK && Of(file).database != nullptr) {
      UnsyncedMark(*Of(file).database).Leave();
    }
    return result;
  }
};

int Close(sqlite3_file* file) {
  MarkingFile& self = Of(file);
  const int result = self.below->pMethods->xClose(self.below);
  sqlite3_free(self.below);
  delete self.database;
  return result;
}

constexpr sqlite3_io_methods kMethods = [] {
  sqlite3_io_methods methods = Layer::kForwarding;
  methods.xClose = Close;
  methods.xWrite = Marking<&sqlite3_io_methods::xWrite>::Call;
  methods.xTruncate = Marking<&sqlite3_io_methods::xTruncate>::Call;
  methods.xSync = Marking<&sqlite3_io_methods::xSync>::Call;
  return methods;
}();

// The account set whose file or log SQLite opens under that name; none for its other files.
std::string* DatabaseOf(const char* name, int flags) {
  if (name == nullptr) return nullptr;
  std::string_view path = name;
  if ((flags & SQLITE_OPEN_WAL) != 0 && path.ends_with(kLogSuffix)) {
    path.remove_suffix(kLogSuffix.size());
  } else if ((flags & SQLITE_OPEN_MAIN_DB) == 0) {
    return nullptr;
  }
  return new std::string(path);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* handle, int flags, int* out_flags) {
  sqlite3_vfs* const below = Below();
  BelowFile opened = AllocateBelow(below);
  if (!opened) return SQLITE_NOMEM;
  MarkingFile& file = Of(handle);
  file = {.base = {nullptr}, .below = nullptr, .database = nullptr};
  const int result = below->xOpen(below, name, opened.get(), flags, out_flags);
  // SQLite closes the file if it has methods, even when it could not be opened.
  if (opened->pMethods == nullptr) return result;
  file.base.pMethods = &kMethods;
  file.below = opened.release();
  file.database = DatabaseOf(name, flags);
  return result;
}

int Delete(sqlite3_vfs*, const char* name, int sync_folder) {
  return Below()->xDelete(Below(), name, sync_folder);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
  return Below()->xAccess(Below(), name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* full) {
  return Below()->xFullPathname(Below(), name, size, full);
}

// A file made at `path` with `text` and synced, as SQLite makes its log: its first sync also syncs
// the folder, though without telling whether that failed.
int MakeFile(const std::string& path, std::string_view text) {
  sqlite3_vfs* const below = Below();
  const BelowFile file = AllocateBelow(below);
  if (!file) return SQLITE_NOMEM;
  constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_JOURNAL;
  int result = below->xOpen(below, path.c_str(), file.get(), kFlags, nullptr);
  if (result == SQLITE_OK) {
    result = file->pMethods->xWrite(file.get(), text.data(), static_cast<int>(text.size()), 0);
  }
  if (result == SQLITE_OK) result = file->pMethods->xSync(file.get(), SQLITE_SYNC_NORMAL);
  if (file->pMethods != nullptr) file->pMethods->xClose(file.get());
  return result;
}

// Removes the file and syncs its folder, telling whether that failed.
int RemoveWithFolder(const std::string& path) {
  return Below()->xDelete(Below(), path.c_str(), /*dirSync=*/1);
}

int SyncFolder(const std::string& beside) {
  unsigned number = 0;
  sqlite3_randomness(sizeof number, &number);
  const std::string scratch = Concat(beside, "-sync", number);
  const int result = MakeFile(scratch, "");
  return result == SQLITE_OK ? RemoveWithFolder(scratch) : result;
}

[[noreturn]] void FailToAccess(int result) {
  FailWith(errors::kAccountSetIo, "无法访问账套文件。(", sqlite3_errstr(result), ")");
}

sqlite3_vfs MakeLayer() {
  sqlite3_vfs layer = *sqlite3_vfs_find("unix");  // For the methods that concern no file.
  layer.szOsFile = static_cast<int>(sizeof(MarkingFile));
  layer.pNext = nullptr;
  layer.zName = kLayerName;
  layer.pAppData = nullptr;
  layer.xOpen = Open;
  layer.xDelete = Delete;
  layer.xAccess = Access;
  layer.xFullPathname = FullPathname;
  return layer;
}

}  // namespace

const char* MarkingFileLayer() {
  static sqlite3_vfs layer = MakeLayer();
  [[maybe_unused]] static const int kRegistered = sqlite3_vfs_register(&layer, /*makeDflt=*/0);
  return layer.zName;
}

UnsyncedMark::UnsyncedMark(const std::string& database) : database_(database) {}

bool UnsyncedMark::Stands() const {
  const std::optional<Files> files = List();
  return !files || !files->empty();
}

std::optional<UnsyncedMark::Files> UnsyncedMark::List() const {
  const fs::path database(database_);
  const std::string prefix = Concat(database.filename().native(), kMarkSuffix);
  const fs::path folder = database.has_parent_path() ? database.parent_path() : fs::path(".");
  std::error_code error;
  Files files;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().native().starts_with(prefix)) files.push_back(entry->path());
  }
  if (error) return std::nullopt;
  return files;
}

void UnsyncedMark::Leave() const {
  std::array<char, 8> number{};  // Of this failure, among those of every process.
  sqlite3_randomness(number.size(), number.data());
  const std::string path =
      Concat(database_, kMarkSuffix, '_', ToHex({number.data(), number.size()}));
  if (MakeFile(path, kMarkText) == SQLITE_OK) SyncFolder(database_);
}

void UnsyncedMark::Remove(const Files& files) const {
  for (const std::string& file : files) {
    const int result = RemoveWithFolder(file);
    // Another run that folded the log has taken it away, and synced the folder.
    if (result != SQLITE_OK && result != SQLITE_IOERR_DELETE_NOENT) FailToAccess(result);
  }
}

void SyncFolderOf(const std::string& path) {
  if (const int result = SyncFolder(path); result != SQLITE_OK) FailToAccess(result);
}

}  // namespace tav::tsql
