#pragma once

#include <span>
#include <string>

#include "adapters/excel/workbook_file.h"

namespace tav::excel::xlsx {

// Its temporary files have no name, and take up room in the folder of `path` while it runs.
void Write(std::span<const SheetToWrite> sheets, const std::string& path);

}  // namespace tav::excel::xlsx
