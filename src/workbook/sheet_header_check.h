#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/recordset.h"
#include "workbook/data_sheet.h"

namespace tav {

// One page of a data sheet, as its header describes it.
struct PageHeader {
  std::int32_t number = 0;
  std::int32_t first_column = 0;
  std::size_t column_count = 0;
  // The fields of its recordset: one per column, then those that the reader fills. On page 1 these
  // are the auto-fill fields of the class, on the others the number and the name of the record.
  std::vector<Column> fields;

  std::int32_t ColumnOf(std::size_t field) const {
    return first_column + static_cast<std::int32_t>(field);
  }
};

// Checks the colours, the order, the number and the captions of the columns, and reports every
// fault. Gives the pages of the class only when there is none.
std::optional<std::vector<PageHeader>> CheckHeader(const DataSheet& sheet);

}  // namespace tav
