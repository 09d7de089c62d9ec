#include "adapters/system/open_file.h"

#include <cerrno>
#include <random>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "common/error.h"
#include "common/text.h"

namespace tav::sys {
namespace {

namespace fs = std::filesystem;

std::pair<std::int32_t, std::string> Describe(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return {errors::kFileNotFound, "文件或路径未找到"};
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case EISDIR:
      return {errors::kPermissionDenied, "拒绝的权限"};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {errors::kDiskFull, "磁盘已满"};
    default:
      return {errors::kDeviceFailure,
              Concat("文件读写错误(", std::generic_category().message(error), ")")};
  }
}

// A symbolic link stays a link: what is replaced is the file that it points to.
fs::path Resolved(const fs::path& path) {
  std::error_code missing;
  fs::path resolved = fs::canonical(path, missing);
  return missing ? path : resolved;
}

fs::path DraftBeside(const fs::path& target) {
  return target.parent_path() / Concat(".tav-", getpid(), '-', std::random_device{}(), ".tmp");
}

}  // namespace

fs::path NativePath(std::string_view path) {
  // The system would read such a path only up to that character, and so name another file.
  if (path.find('\0') != std::string_view::npos) return {};
  return ReplaceAll(path, "\\", "/");
}

void ThrowFileError(int error, const fs::path& path) {
  const auto [number, reason] = Describe(error);
  throw Error(number, "FileSystem", Concat(reason, "：", path.native()));
}

OpenFile::OpenFile(fs::path path, int flags, mode_t mode)
    : path_(std::move(path)), descriptor_(open(path_.c_str(), flags | O_CLOEXEC, mode)) {
  if (descriptor_ < 0) ThrowFileError(errno, path_);
}

OpenFile::~OpenFile() { close(descriptor_); }

void OpenFile::ReadAll(const std::function<void(std::string_view)>& take) {
  std::vector<char> buffer(1 << 16);
  while (const ssize_t count = read(descriptor_, buffer.data(), buffer.size())) {
    if (count > 0) {
      take({buffer.data(), static_cast<std::size_t>(count)});
    } else if (errno != EINTR) {
      ThrowFileError(errno, path_);
    }
  }
}

void OpenFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      ThrowFileError(errno, path_);
    }
  }
}

void OpenFile::Sync() {
  if (fsync(descriptor_) != 0) ThrowFileError(errno, path_);
}

// Programs use either of the two kinds of lock, which do not see each other.
bool OpenFile::IsLockedElsewhere() const {
  struct flock whole_file = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
  if (fcntl(descriptor_, F_OFD_GETLK, &whole_file) == 0 && whole_file.l_type != F_UNLCK) {
    return true;
  }
  return flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

Replacement::Replacement(const fs::path& target)
    : target_(Resolved(target)),
      draft_(DraftBeside(target_)),
      file_(draft_, O_WRONLY | O_CREAT | O_EXCL, 0666) {
  // Who may read the old file may read the new one, and nobody else. Not every file system keeps
  // permissions, so a failure here does not stop the write.
  std::error_code error;
  const fs::file_status old = fs::status(target_, error);
  if (!error) fs::permissions(draft_, old.permissions() | fs::perms::owner_write, error);
}

Replacement::~Replacement() {
  if (!draft_.empty()) unlink(draft_.c_str());
}

void Replacement::Commit() {
  file_.Sync();
  if (rename(draft_.c_str(), target_.c_str()) != 0) ThrowFileError(errno, target_);
  draft_.clear();
}

}  // namespace tav::sys
