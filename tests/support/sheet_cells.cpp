/*
 * Both searches walk back from the end of the used range, so the last of several matches wins, and
 * a failed search stops at 0 or 1.
 */
#include "support/sheet_cells.h"

namespace tav::test {

std::int32_t LastColumnOf(const Worksheet& sheet, std::string_view header) {
  std::int32_t column = sheet.UsedColumns();
  while (column > 0 && sheet.Text(1, column) != header) --column;
  return column;
}

std::int32_t LastRowOf(const Worksheet& sheet, std::string_view header, std::string_view text) {
  const std::int32_t column = LastColumnOf(sheet, header);
  std::int32_t row = sheet.UsedRows();
  while (row > 1 && sheet.Text(row, column) != text) --row;
  return row;
}

}  // namespace tav::test
