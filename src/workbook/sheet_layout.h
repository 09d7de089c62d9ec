#pragma once

// The columns of a class's data sheet. They are worked out once, and both the header and the cells
// are written from them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/schema.h"
#include "dataservice/wizard_rows.h"
#include "workbook/sheet_format.h"

namespace tav {

// Where a value comes from: a field of the schema, and its column in the page's recordset.
struct ValueSource {
  const Field* field = nullptr;
  std::string name;  // FFieldName, or FFieldName_part for a part of a reference.
};

struct LayoutColumn {
  std::int32_t number = 0;  // On the sheet.
  HeaderCell header;
  ValueSource source;
};

struct PageLayout {
  std::int32_t number = 0;
  std::vector<LayoutColumn> columns;
  // What ties sub-rows to their record: on page 1 the record key, on the others the field that
  // repeats it.
  std::optional<ValueSource> key;
  // Why the page stops before its last field.
  std::optional<Error> failure;
};

// Points into the schema that it was made from.
struct SheetLayout {
  std::vector<PageLayout> pages;
  std::int32_t last_column = 0;
};

SheetLayout LayOutSheet(const Schema& schema, const WizardRows& wizard_rows, bool isMoblieCust);

}  // namespace tav
