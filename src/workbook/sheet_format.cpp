/*
 * Holds the look of a data sheet: the format of each page, and the steps that write a header cell
 * and finish the block.
 */
#include "workbook/sheet_format.h"

namespace tav {

const PageFormat& FormatOfPage(std::int32_t page) {
  static constexpr std::array<PageFormat, kMaxPages> kFormats = {
      {{6, "", 0}, {35, "(1)", 3}, {37, "(2)", 4}, {40, "(3)", 5}}};
  // A page outside 1 to 4 makes at() throw; page 0 turns into a huge unsigned index.
  return kFormats.at(PageIndex(page));
}

void WriteHeaderCell(Worksheet& sheet, std::int32_t column, const HeaderCell& cell) {
  WriteCell(sheet, kHeaderRow, column, cell.caption);
  if (cell.comment) sheet.AddComment(kHeaderRow, column, *cell.comment, cell.comment_size);
  // Set even when the caption is empty, as the header check tells pages apart by it.
  sheet.SetColorIndex(kHeaderRow, column, cell.color_index);
}

void FinishSheet(Worksheet& sheet, std::int32_t last_row, std::int32_t last_column) {
  const CellRange block{.last_row = last_row, .last_column = last_column};
  // The font comes before AutoFit, so that the widths suit the final text size.
  sheet.SetFontSize(block, kFontSize);
  sheet.SetBorders(block);
  sheet.AutoFit(last_column);
}

}  // namespace tav
