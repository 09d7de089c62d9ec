#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/recordset.h"
#include "common/schema.h"
#include "workbook/data_sheet.h"

namespace tav {

// The field of the page's recordset that a header caption stands for, named FFieldName or
// FFieldName_part and typed as the workbook's schema says. None when the caption is unknown, or its
// field has a type that no cell can hold.
std::optional<Column> FieldOfCaption(const DataSheet& sheet, std::int32_t page_number,
                                     const WorkbookPage& page, std::string_view caption);

// The workbook's name for a custom property, whose key differs from one account set to the next:
// that of the field with this caption, or else of the one that refers to a list of this name. ""
// when there is none.
std::string GetFieldNameByCaption(std::string_view caption, const WorkbookPage& page);

}  // namespace tav
