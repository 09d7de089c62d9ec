#pragma once

#include <memory>
#include <string>

#include "adapters/excel/workbook_file.h"

namespace tav::excel::xls {

// Reads the list of sheets and the styles of a workbook stream, and keeps the stream for the rest.
std::unique_ptr<WorkbookReader> Open(std::string stream);

}  // namespace tav::excel::xls
