#pragma once

#include <memory>
#include <string_view>

#include "session/files.h"

namespace tav {

inline constexpr std::string_view kCannotOpenWorkbook = "打开Excel文件失败！";

// A temporary copy of the user's workbook for the readers to open, converted to .xls where they
// could not open it as it is. Throws when no copy can be made.
std::unique_ptr<TempFile> CopyForReading(std::string_view source);

}  // namespace tav
