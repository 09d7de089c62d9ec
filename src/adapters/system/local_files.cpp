/*
 * Implements the file system interface with std::filesystem and POSIX calls. Paths pass through
 * NativePath first, and system failures reach the caller as the Error that ThrowFileError makes of
 * an error code. WriteFile and CopyFile do not write into the old file: they ask CheckReplaceable,
 * fill a Replacement beside the target and commit it, so a failure halfway leaves the old
 * contents. AppendToFile writes in place.
 */
#include "adapters/system/local_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "adapters/system/open_file.h"

namespace tav::sys {
namespace {

namespace fs = std::filesystem;

void Check(const std::error_code& error, const fs::path& path) {
  if (error) ThrowFileError(error.value(), path);
}

// A path that cannot be examined counts as one at which nothing stands.
fs::file_status StatusOf(const fs::path& path) {
  std::error_code unknown;
  return fs::status(path, unknown);
}

bool IsReadOnly(const fs::file_status& status) {
  using fs::perms;
  // Mode 0444 is read-only, 0464 is not. The status of a missing file carries perms::unknown,
  // which has these bits set, so a missing file does not count as read-only.
  return (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) ==
         perms::none;
}

}  // namespace

bool LocalFiles::FileExists(std::string_view path) {
  return fs::is_regular_file(StatusOf(NativePath(path)));
}

bool LocalFiles::FolderExists(std::string_view path) {
  return fs::is_directory(StatusOf(NativePath(path)));
}

std::string LocalFiles::TempFolder() {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  // There is no path to report here, so the message names the environment variable instead.
  Check(error, "TMPDIR");
  return folder;
}

std::vector<FileInfo> LocalFiles::ListFiles(std::string_view folder) {
  const fs::path native = NativePath(folder);
  std::vector<FileInfo> files;
  try {
    for (const fs::directory_entry& entry : fs::directory_iterator(native)) {
      if (fs::is_regular_file(StatusOf(entry))) files.push_back({entry.path(), entry.file_size()});
    }
  } catch (const fs::filesystem_error& error) {
    ThrowFileError(error.code().value(), native);
  }
  // Directory iteration promises no order. strverscmp compares runs of digits as numbers, so part2
  // comes before part10.
  std::ranges::sort(files, [](const FileInfo& a, const FileInfo& b) {
    return strverscmp(a.path.c_str(), b.path.c_str()) < 0;
  });
  return files;
}

std::string LocalFiles::ReadFile(std::string_view path) {
  std::string bytes;
  OpenFile(NativePath(path), O_RDONLY).ReadAll([&](std::string_view piece) { bytes += piece; });
  return bytes;
}

void LocalFiles::CreateFolder(std::string_view path) {
  const fs::path native = NativePath(path);
  std::error_code error;
  // A folder that already exists is no error, but a missing parent is.
  fs::create_directory(native, error);
  Check(error, native);
}

void LocalFiles::ClearAttributes(std::string_view path) {
  const fs::path native = NativePath(path);
  if (!IsReadOnly(StatusOf(native))) return;
  std::error_code error;
  fs::permissions(native, fs::perms::owner_write, fs::perm_options::add, error);
  Check(error, native);
}

void LocalFiles::AppendToFile(std::string_view path, std::string_view bytes) {
  // Without O_CREAT, a file that does not exist is an error and is not created.
  OpenFile(NativePath(path), O_WRONLY | O_APPEND).Write(bytes);
}

void LocalFiles::DeleteFile(std::string_view path, bool force) {
  CheckReplaceable(path, force);
  const fs::path native = NativePath(path);
  // CheckReplaceable lets a missing file pass, so it is unlink that reports it.
  if (unlink(native.c_str()) != 0) ThrowFileError(errno, native);
}

void LocalFiles::CheckReplaceable(std::string_view path, bool force) {
  const fs::path native = NativePath(path);
  const fs::file_status status = StatusOf(native);
  if (!fs::exists(status)) return;
  // A rename would replace a device or a pipe just as readily as a file.
  if (!fs::is_regular_file(status) || (!force && IsReadOnly(status))) ThrowFileError(EPERM, native);
  // Renaming over a file or removing it changes its folder, so the folder must be writable. The
  // added dot turns an empty parent, as of a bare file name, into the current folder.
  if (access((native.parent_path() / ".").c_str(), W_OK) != 0) ThrowFileError(errno, native);
  if (OpenFile(native, O_RDONLY).IsLockedElsewhere()) ThrowFileError(EBUSY, native);
}

void LocalFiles::WriteFile(std::string_view path, std::string_view bytes) {
  CheckReplaceable(path, true);
  Replacement file(NativePath(path));
  file.Write(bytes);
  file.Commit();
}

void LocalFiles::CopyFile(std::string_view source, std::string_view target) {
  // Opened before the target is examined, so a missing source fails before anything is created.
  OpenFile original(NativePath(source), O_RDONLY);
  CheckReplaceable(target, true);
  Replacement copy(NativePath(target));
  original.ReadAll([&](std::string_view piece) { copy.Write(piece); });
  copy.Commit();
}

}  // namespace tav::sys
