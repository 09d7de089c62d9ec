#pragma once

#include <vector>

#include "adapters/excel/cell.h"
#include "adapters/excel/xlsx/archive.h"
#include "adapters/excel/xlsx/relationships.h"

namespace tav::excel::xlsx {

// The cell styles by their index; none when the workbook has no such part.
std::vector<Style> ReadStyles(const Archive& archive, const Relationships& workbook);

}  // namespace tav::excel::xlsx
