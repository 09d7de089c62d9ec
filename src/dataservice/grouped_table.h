#pragma once

#include <string_view>

#include "common/text.h"

namespace tav {

// A table whose records a workbook names by their own name and that of their group, as the parts
// FName and FGroupName of a reference.
struct GroupedTable {
  std::string_view name;
  std::string_view id;
  std::string_view group_table;
  std::string_view group_id;  // In both tables.
  // Where the export reads the group's name.
  std::string_view group_view;
  std::string_view group_view_id;
};

inline constexpr GroupedTable kMeasureUnits = {"t_MeasureUnit", "FMeasureUnitID", "t_UnitGroup",
                                               "FUnitGroupID",  "vwUnitGroup",    "FItemID"};
inline constexpr GroupedTable kStockPlaces = {
    "t_StockPlace", "FSPID", "t_StockPlaceGroup", "FSPGroupID", "t_StockPlaceGroup", "FSPGroupID"};

// Null for any other table.
inline const GroupedTable* FindGroupedTable(std::string_view name) {
  for (const GroupedTable* table : {&kMeasureUnits, &kStockPlaces}) {
    if (EqualsNoCase(table->name, name)) return table;
  }
  return nullptr;
}

}  // namespace tav
