#pragma once

#include <string>
#include <string_view>

namespace tav {

// The path with "\" at its end; an empty path stays empty.
inline std::string AddBackslash(std::string_view path) {
  std::string folder(path);
  if (!folder.empty() && !folder.ends_with('\\')) folder += '\\';
  return folder;
}

}  // namespace tav
