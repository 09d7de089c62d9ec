#pragma once

#include <string>
#include <string_view>

#include "adapters/excel/shared_strings.h"
#include "adapters/excel/sheet_builder.h"
#include "adapters/excel/xlsx/archive.h"

namespace tav::excel::xlsx {

// The position that a reference such as "AB12" names; anything else is damage.
Position ParseReference(std::string_view reference);

// The columns and the cells of the worksheet `part`.
void ReadCells(const Archive& archive, const std::string& part, SharedStrings& strings,
               SheetBuilder& builder);

}  // namespace tav::excel::xlsx
