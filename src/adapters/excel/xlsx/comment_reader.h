#pragma once

#include <string>

#include "adapters/excel/sheet_builder.h"
#include "adapters/excel/xlsx/archive.h"

namespace tav::excel::xlsx {

// The comments of the worksheet `part`.
void ReadComments(const Archive& archive, const std::string& part, SheetBuilder& builder);

}  // namespace tav::excel::xlsx
