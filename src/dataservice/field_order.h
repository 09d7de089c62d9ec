#pragma once

// The order in which a workbook shows the fields of a page, and what it says of each.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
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

struct SchemaFieldKey {
  std::string_view name;
  std::variant<std::string Field::*, std::int32_t Field::*> member;

  Value ValueIn(const Field& field) const {
    return std::visit([&](auto pointer) { return Value(field.*pointer); }, member);
  }
};

// The properties that every field has in a schema sheet.
constexpr std::array<SchemaFieldKey, 8> GetSchemaFieldKeys() {
  return {{{"FCaption", &Field::FCaption},
           {"FFieldName", &Field::FFieldName},
           {"FValueType", &Field::FValueType},
           {"FExpFieldName", &Field::FExpFieldName},
           {"FImpFieldName", &Field::FImpFieldName},
           {"FSrcTableName", &Field::FSrcTableName},
           {"FSrcFieldName", &Field::FSrcFieldName},
           {"FColIndex", &Field::FColIndex}}};
}

}  // namespace tav
