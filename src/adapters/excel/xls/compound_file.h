#pragma once

// An .xls file is a compound file, a small file system, with the workbook as one of its streams.

#include <span>
#include <string>
#include <string_view>

#include "adapters/excel/disk.h"

namespace tav::excel::xls {

std::string ReadWorkbookStream(const std::string& path);

// The stream is the pieces, one after the other.
void WriteWorkbookStream(std::span<const std::string_view> pieces, PendingFile& file);

}  // namespace tav::excel::xls
