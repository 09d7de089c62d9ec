#pragma once

// An .xls file is a compound file, a small file system, with the workbook as one of its streams.

#include <span>
#include <string>
#include <string_view>

#include "adapters/excel/disk.h"

namespace tav::excel::xls {

inline constexpr char kWorkbookStream[] = "Workbook";

// `file` is the whole content. libgsf serves for writing only: its reader recurses through the
// directory, so a crafted file overflows the stack.
std::string ReadWorkbookStream(std::string_view file);

// The stream is the pieces, one after the other.
void WriteWorkbookStream(std::span<const std::string_view> pieces, PendingFile& file);

}  // namespace tav::excel::xls
