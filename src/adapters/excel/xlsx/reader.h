#pragma once

#include <memory>
#include <string>

#include "adapters/excel/workbook_file.h"

namespace tav::excel::xlsx {

// Reads the list of sheets, and keeps the file open for the rest.
std::unique_ptr<WorkbookReader> Open(const std::string& path);

}  // namespace tav::excel::xlsx
