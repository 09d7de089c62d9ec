#pragma once

// Paths as text. Both "/" and "\" separate folders; nothing here touches the disk.

#include <string>
#include <string_view>

namespace tav::path {

std::string_view FileName(std::string_view path);
std::string_view BaseName(std::string_view path);   // The file name without its extension.
std::string_view Extension(std::string_view path);  // Without the dot; "" when there is none.
std::string_view Parent(std::string_view path);     // "" for a bare name and for the root.

// Exactly one separator between the two; an empty folder gives the name alone.
std::string Join(std::string_view folder, std::string_view name);

// Whether `name`, joined to a folder, names an entry of that very folder on every system.
bool IsSafeComponent(std::string_view name);

}  // namespace tav::path
