#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tav::test {

// A new folder, removed with all that it holds at the end of its life.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Path(std::string_view name) const;

  // Writes a file, with the folders that lead to it, and gives its path.
  std::string Write(std::string_view name, std::string_view bytes) const;
  std::string Read(std::string_view name) const;
  // The names in this folder or one below it, hidden ones included, sorted.
  std::vector<std::string> List(std::string_view name = "") const;

 private:
  std::string path_;
};

}  // namespace tav::test
