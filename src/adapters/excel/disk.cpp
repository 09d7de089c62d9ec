#include "adapters/excel/disk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "adapters/excel/failure.h"
#include "common/path.h"
#include "common/text.h"

namespace tav::excel {

std::string NativePath(std::string_view path) { return ReplaceAll(path, "\\", "/"); }

std::string ReadBytes(const std::string& path, std::size_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) ThrowUnreadable(Concat("找不到文件", path));
  std::string bytes(std::min<std::uintmax_t>(size, limit), '\0');
  std::ifstream file(path, std::ios::binary);
  if (!file.read(bytes.data(), std::ssize(bytes))) ThrowUnreadable(Concat("打不开文件", path));
  return bytes;
}

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {
  std::random_device random;
  do {
    path_ = path::Join(path::Parent(target_), Concat("~tav", random(), ".tmp"));
    descriptor_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (descriptor_ < 0 && errno == EEXIST);
  if (descriptor_ < 0) ThrowWriteFailed(errno);
}

PendingFile::~PendingFile() {
  close(descriptor_);
  if (!committed_) unlink(path_.c_str());
}

void PendingFile::Append(std::string_view bytes) {
  if (!WriteAll(descriptor_, bytes)) ThrowWriteFailed(errno);
}

void PendingFile::Commit() {
  // A private workbook stays private. A file system without permissions refuses, harmlessly.
  if (struct stat old; stat(target_.c_str(), &old) == 0) fchmod(descriptor_, old.st_mode & 0777);
  if (fsync(descriptor_) != 0 || std::rename(path_.c_str(), target_.c_str()) != 0) {
    ThrowWriteFailed(errno);
  }
  committed_ = true;
}

bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return false;
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace tav::excel
