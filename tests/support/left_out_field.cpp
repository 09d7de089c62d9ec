/*
 * Makes a workbook look as if a field had been left out of it: the field's type is blanked in the
 * schema sheet, and the columns with the given captions are removed from the data sheet.
 */
#include "support/left_out_field.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/sheet_cells.h"

namespace tav::test {
namespace {

// Each cell from `removed` on takes the text and colour of its right neighbour, and the last used
// column takes those of the column beyond it.
void RemoveColumn(Worksheet& sheet, std::int32_t removed) {
  const std::int32_t last = sheet.UsedColumns();
  for (std::int32_t row = 1; row <= sheet.UsedRows(); ++row) {
    for (std::int32_t column = removed; column <= last; ++column) {
      sheet.SetText(row, column, std::string(sheet.Text(row, column + 1)));
      sheet.SetColorIndex(row, column, sheet.ColorIndex(row, column + 1));
    }
  }
}

}  // namespace

void LeaveOutField(Workbook& book, std::string_view sheet_name, std::string_view key,
                   const std::vector<std::string_view>& captions) {
  Worksheet& schema = book.Sheet(Concat(sheet_name, "_Schema"));
  const std::int32_t key_column = LastColumnOf(schema, "FKey");
  const std::int32_t page_column = LastColumnOf(schema, "FPage");
  std::int32_t found = 0;
  for (std::int32_t line = schema.UsedRows(); line > 1; --line) {
    if (schema.Text(line, key_column) != key) continue;
    found = line;
    if (schema.Text(line, page_column) == "1") break;
  }
  ASSERT_GT(found, 0) << key;
  schema.SetText(found, LastColumnOf(schema, "FType"), "");

  Worksheet& sheet = book.Sheet(sheet_name);
  for (const std::string_view caption : captions) {
    // Looked up afresh for each caption, because every removal shifts the columns to its right.
    const std::int32_t column = LastColumnOf(sheet, caption);
    ASSERT_GT(column, 0) << caption;
    RemoveColumn(sheet, column);
  }
}

}  // namespace tav::test
