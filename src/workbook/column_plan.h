#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/recordset.h"
#include "workbook/data_sheet.h"
#include "workbook/display_rule.h"
#include "workbook/sheet_header_check.h"

namespace tav {

// What the reader does with a page-1 column beyond checking and storing it.
enum class ColumnRole {
  kPlain,
  kNumber,
  kName,
  kHelpCode,      // Made from the name when it is left empty.
  kDetail,        // Tells a detail record from a group.
  kBatchManager,  // Switched on by the costing method three columns to its right.
  kAccount,       // Must name an account that can be booked to.
  kUnitGroupId,   // A whole number, though its field is a text.
  kBaseUnit,      // Taken as it is: the import uses the standard unit of the group anyway.
  kMobileNumber,  // Of an employee: kept for its rules as typed, the word Null included.
};

// All that the cells of a page-1 column have in common.
struct ColumnPlan {
  std::int32_t number = 0;  // On the sheet.
  AdoType type = AdoType::kVarWChar;
  ColumnRole role = ColumnRole::kPlain;
  DisplayRule rule;
  bool required = false;

  std::optional<std::size_t> width;  // In bytes.
  std::int32_t precision = 0;        // The width as a message states it; 0 when it does not.

  // On the row of a service: the value whatever the cell holds, and whether it may be left empty.
  std::optional<std::string_view> service_value;
  bool optional_for_service = false;
};

// Throws when a display rule is malformed, or the width of a text field is no number.
std::vector<ColumnPlan> PlanColumns(const DataSheet& sheet, const PageHeader& page);

}  // namespace tav
