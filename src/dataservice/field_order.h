#pragma once

// The order in which a workbook shows the fields of a page, and what it says of each.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/schema.h"

namespace tav {

struct SortEntry {
  std::int32_t position = 0;
  std::int32_t key = 0;
};

// Ascending; entries with equal keys keep their order.
void QuickSortByKey(std::span<SortEntry> entries);

// The page's fields by FColIndex.
std::vector<const Field*> FieldsInColumnOrder(const Page& page);

// The properties that every field has in a schema sheet.
constexpr std::array<std::string_view, 8> GetSchemaFieldKeys() {
  return {"FCaption",      "FFieldName",    "FValueType",    "FExpFieldName",
          "FImpFieldName", "FSrcTableName", "FSrcFieldName", "FColIndex"};
}

}  // namespace tav
