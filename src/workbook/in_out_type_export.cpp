/*
 * Writes the category sheet, either as a header alone or with a row per category. Both ways share
 * WriteHeaderRow, which puts the captions in order, formats the columns as text and returns their
 * number for FinishSheet. The categories are then written cell by cell: a failing cell is noted
 * and the next one follows, whereas an error in the sheet, the header or the query goes to the
 * caller.
 */
#include <algorithm>
#include <vector>

#include "common/error.h"
#include "session/progress.h"
#include "workbook/display_rule.h"
#include "workbook/export_failures.h"
#include "workbook/in_out_type.h"
#include "workbook/in_out_type_sheet.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

// The rows of the four data columns in their order, whatever the table's, and then any others.
std::vector<const WizardRow*> InColumnOrder(const WizardRows& wizard_rows) {
  // The pointers refer to rows held by wizard_rows, which must outlive the returned list.
  std::vector<const WizardRow*> ordered;
  for (const std::string_view field : kInOutTypeFields) {
    ordered.push_back(wizard_rows.OfField(field));
    if (!ordered.back()) {
      throw Error(errors::kNoCurrentRecord, "WriteHeaderRow",
                  Concat("t_ExpImpWizardInfo 中缺少字段 ", field, " 的列标题"));
    }
  }
  for (const WizardRow& row : wizard_rows.All()) {
    // Compares addresses, not contents, so a row already picked for a data column is not added a
    // second time.
    if (std::ranges::find(ordered, &row) == ordered.end()) ordered.push_back(&row);
  }
  return ordered;
}

// Returns the number of columns, which it also formats as text.
std::int32_t WriteHeaderRow(Worksheet& sheet, const WizardRows& wizard_rows) {
  std::int32_t column = 0;
  for (const WizardRow* row : InColumnOrder(wizard_rows)) {
    WriteHeaderCell(sheet, ++column, {.caption = row->FCaption, .comment = row->FDetail});
  }
  sheet.FormatColumnsAsText(column);
  return column;
}

void AddExcelValue(Worksheet& sheet, std::int32_t row, const Record& category,
                   const DisplayRule& kind_rule, ExportFailures& failures) {
  std::int32_t column = 0;
  // The order must match that of the header's data columns. The last cell shows the account's
  // number, not its ID, and the import looks the account up by that number.
  for (const std::string_view field : {"FNumber", "FName", "FParentID", "AcctNumber"}) {
    // The column is advanced before the step runs, and the step captures it by reference, so both
    // the cell written and the failure listed use the new column.
    failures.AttemptCell(row, ++column, [&] {
      const std::string text = category[field].ToText();
      WriteCell(sheet, row, column,
                field == "FParentID" ? kind_rule.GetCaseDefaultValue(text) : text);
    });
  }
}

}  // namespace

void clsInOutType::ExportTemplate(std::string_view sDsn, Workbook& xlBook,
                                  std::string_view sWizardName) {
  Worksheet& sheet = xlBook.AddSheet(sWizardName);
  const WaitCursor wait_cursor;
  FinishSheet(sheet, kHeaderRow, WriteHeaderRow(sheet, ReadInOutTypeWizardRows(sDsn)));
}

DataSheetResult clsInOutType::ExportDataToExcel(std::string_view sDsn, Workbook& xlBook,
                                                std::string_view sWizardName, bool bProhibit) {
  Worksheet& sheet = xlBook.AddSheet(sWizardName);
  const WaitCursor wait_cursor;
  const Recordset categories = clsImpAndExp().GetInOutTypeInfo(sDsn, bProhibit);
  if (categories.RecordCount() == 0) return {};

  InitProgress(0, categories.RecordCount());
  ShowProgressText(Concat("引出", sWizardName));
  const WizardRows wizard_rows = ReadInOutTypeWizardRows(sDsn);
  const std::int32_t last_column = WriteHeaderRow(sheet, wizard_rows);
  const DisplayRule kind_rule("FParentID", wizard_rows);

  ExportFailures failures;
  std::int32_t row = kHeaderRow;
  for (const Record category : categories) {
    // Here row is still the last row written, and the next line advances it. With the header in
    // row 1, the first category shows progress 1 and goes to row 2.
    SetProgressValue(row);
    AddExcelValue(sheet, ++row, category, kind_rule, failures);
  }
  FinishSheet(sheet, row, last_column);
  return {categories.RecordCount(), failures.Messages()};
}

}  // namespace tav
