/*
 * Makes a uniquely named folder under the system's temporary directory and resolves the names of
 * its files against it.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tav::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() : path_(fs::temp_directory_path() / "tav-test-XXXXXX") {
  // mkdtemp writes the real name over the X's in place, so path_ is the folder's path from here
  // on.
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() {
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// An absolute name would replace path_ altogether, so names must be relative.
std::string TempFolder::Path(std::string_view name) const { return fs::path(path_) / name; }

std::string TempFolder::Write(std::string_view name, std::string_view bytes) const {
  const fs::path path = Path(name);
  fs::create_directories(path.parent_path());
  // The flush comes before the test of the stream, or a failure to write buffered bytes would show
  // only at closing, unnoticed.
  if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
    throw std::runtime_error("cannot write " + path.native());
  }
  return path;
}

std::string TempFolder::Read(std::string_view name) const {
  const std::ifstream file(Path(name), std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + Path(name));
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::string> TempFolder::List(std::string_view name) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Path(name))) {
    names.push_back(entry.path().filename());
  }
  // The iterator gives entries in no specified order.
  std::ranges::sort(names);
  return names;
}

}  // namespace tav::test
