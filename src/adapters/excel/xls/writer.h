#pragma once

#include <span>

#include "adapters/excel/disk.h"
#include "adapters/excel/workbook_file.h"

namespace tav::excel::xls {

// Refuses a sheet with a value or a comment beyond the format's 65,536 rows and 256 columns. Mere
// formatting ends there.
void Write(std::span<const SheetToWrite> sheets, PendingFile& file);

}  // namespace tav::excel::xls
