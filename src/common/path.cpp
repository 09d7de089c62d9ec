#include "common/path.h"

#include <algorithm>

#include "common/text.h"

namespace tav::path {
namespace {

constexpr std::string_view kSeparators = "/\\";
constexpr auto npos = std::string_view::npos;

std::string_view WithoutTrailingSeparators(std::string_view path) {
  return path.substr(0, path.find_last_not_of(kSeparators) + 1);
}

}  // namespace

std::string_view FileName(std::string_view path) {
  path = WithoutTrailingSeparators(path);
  return path.substr(path.find_last_of(kSeparators) + 1);
}

std::string_view BaseName(std::string_view path) {
  const std::string_view name = FileName(path);
  return name.substr(0, name.rfind('.'));
}

std::string_view Extension(std::string_view path) {
  const std::string_view name = FileName(path);
  const std::size_t dot = name.rfind('.');
  return dot == npos ? "" : name.substr(dot + 1);
}

std::string_view Parent(std::string_view path) {
  path = WithoutTrailingSeparators(path);
  const std::size_t separator = path.find_last_of(kSeparators);
  if (separator == npos) return "";
  const std::string_view parent = WithoutTrailingSeparators(path.substr(0, separator));
  return parent.empty() ? path.substr(0, 1) : parent;
}

std::string Join(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  name.remove_prefix(std::min(name.find_first_not_of(kSeparators), name.size()));
  // The folder's own kind of separator, so that a message shows a path in one style.
  const char separator = Contains(folder, "\\") && !Contains(folder, "/") ? '\\' : '/';
  return Concat(WithoutTrailingSeparators(folder), separator, name);
}

bool IsSafeComponent(std::string_view name) {
  const auto is_control = [](unsigned char c) { return c < ' '; };
  // A colon names a drive or a stream, and Windows reads ".. " as "..".
  return name.find_first_not_of(". ") != npos && name.find_first_of("/\\:") == npos &&
         std::ranges::none_of(name, is_control);
}

}  // namespace tav::path
