#pragma once

// What the three imports share in going through their staged rows.

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/error.h"
#include "common/recordset.h"
#include "common/schema.h"

namespace tav {

// Whether the workbook that is imported lacks the page's field. Staging reads such a field as Null,
// so that a record keeps its stored value, and a rule that reads the field must see that value,
// not a default. The reader has named each field after the workbook, and "" where it has none.
bool WorkbookLacks(const Page& page, std::string_view key);

// Whether the reader fills the page-1 field itself, with a constant or a copy of another field,
// since no sheet has a column for it. The value describes a new record: one that exists keeps its
// own, as it keeps a field that the workbook lacks.
bool IsFilledByReader(const Schema& schema, std::string_view key);

// False for what an empty cell is staged as: Null, "" and 1900-01-01, as a date or as text.
bool CarriesValue(const Value& value);

// The columns that carry a value, with FDeleted and FDelete as 1 or 0. Lets the message loop run.
Dictionary PackValue(const Record& record);

// The line of the data sheet that a staged record came from.
std::int32_t SheetRow(const Record& record);

// Another cursor on the page, counted from 1; it has no rows when the sheet lacks the page.
Recordset StagedPage(const PageData& staged, std::int32_t number);

// Calls `visit(record, count)` for each record, counting from 1, with the progress panel showing
// `caption` and the count.
void VisitWithProgress(const Recordset& page, std::string_view caption,
                       const std::function<void(const Record&, std::int32_t)>& visit);

// The line with which the full log announces a record of base data or a goods auxiliary property.
void LogRecordCount(std::int32_t count);

// Shows and logs the failure that keeps the rest of a sheet from being imported.
void ReportEarlyEnd(std::string_view sheet_name, const Error& error);

}  // namespace tav
