#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tav::excel {

// The path as the operating system takes it.
std::string NativePath(std::string_view path);

// The bytes of a regular file, at most the first `limit`. Anything else is unreadable.
std::string ReadBytes(const std::string& path, std::size_t limit = std::string::npos);

// A new file beside a target. It becomes the target on Commit, and otherwise vanishes with this
// object. A library may write it by its path.
class PendingFile {
 public:
  explicit PendingFile(std::string target);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  const std::string& Path() const { return path_; }
  void Append(std::string_view bytes);
  void Commit();

 private:
  std::string target_;
  std::string path_;
  int descriptor_ = -1;
  bool committed_ = false;
};

// Writes all of `bytes`; false, with the reason in errno, when that fails.
bool WriteAll(int descriptor, std::string_view bytes);

}  // namespace tav::excel
