#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <sys/types.h>

namespace tav::sys {

// A path of the platform interfaces as this system writes it.
std::filesystem::path NativePath(std::string_view path);

// Throws the Error that stands for an errno value.
[[noreturn]] void ThrowFileError(int error, const std::filesystem::path& path);

// A file descriptor. Every failure throws.
class OpenFile {
 public:
  OpenFile(std::filesystem::path path, int flags, mode_t mode = 0);
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  void ReadAll(const std::function<void(std::string_view)>& take);
  void Write(std::string_view bytes);
  void Sync();
  bool IsLockedElsewhere() const;

 private:
  std::filesystem::path path_;
  int descriptor_;
};

// A new file that takes the place of `target` only once it is complete. Until then it stands beside
// the target under a hidden name, and without Commit it is removed.
class Replacement {
 public:
  explicit Replacement(const std::filesystem::path& target);
  ~Replacement();
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;

  void Write(std::string_view bytes) { file_.Write(bytes); }
  void Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path draft_;
  OpenFile file_;
};

}  // namespace tav::sys
