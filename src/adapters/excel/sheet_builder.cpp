/*
 * Builds a sheet from the cells, columns and comments that a reader finds, and throws on those
 * that do not fit. Each kind of cell ends in Add, which checks the position and counts the values,
 * after its style index has been looked up and its text stored in the sheet's arena. Finish weighs
 * that count against the used range and gives the sheet away, so it has to be the last call on a
 * builder.
 */
#include "adapters/excel/sheet_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "adapters/excel/failure.h"
#include "common/number.h"
#include "common/text.h"
#include "common/value.h"

namespace tav::excel {
namespace {

// A used range of any size may be this empty, and one of this many cells as empty as it likes.
constexpr std::int64_t kMaxCellsPerValue = 256;
constexpr std::int64_t kHarmlessCellCount = 1'000'000;

void CheckOnSheet(Position position) {
  if (!IsOnSheet(position)) ThrowDamaged("单元格超出了工作表的范围");
}

void CheckTextLength(Position position, std::string_view text) {
  if (!FitsCell(text)) ThrowDamaged(Concat("单元格", CellName(position), "的文本过长"));
}

}  // namespace

// A blank is a text cell with an empty text: it keeps its style but does not count as a value.
void SheetBuilder::AddBlank(FileCell cell) { AddSharedText(cell, {}); }

void SheetBuilder::AddText(FileCell cell, std::string_view text) {
  CheckTextLength(cell.position, text);
  AddSharedText(cell, sheet_->Store(text));
}

void SheetBuilder::AddSharedText(FileCell cell, StoredText text) {
  // The length is not checked here: AddText has done it, and so has SharedStrings for the texts of
  // its table. The text must outlive the sheet, which does not copy it into its own arena.
  Add(cell.position, ValueKind::kText, text, StyleAt(cell.style));
}

void SheetBuilder::AddNumber(FileCell cell, double number) {
  if (!std::isfinite(number)) return AddError(cell, "#NUM!");
  Style style = StyleAt(cell.style);
  if (style.number_format == NumberFormat::kDate) {
    // A number that is no date, such as -1, stays a number, and its format falls back to general
    // so that the cell does not claim to be a date.
    if (const auto date = DateOfSerial(number, date_system_)) return AddDate(cell, *date);
    style.number_format = NumberFormat::kGeneral;
  }
  // A formula's result is stored with more digits than its user sees. A whole number may be a code,
  // and keeps them all.
  if (number != std::trunc(number)) number = ToExactDigits(number);
  Add(cell.position, ValueKind::kNumber, sheet_->Store(NumberToText(number)), style);
}

void SheetBuilder::AddDate(FileCell cell, const DateText& date) {
  Style style = StyleAt(cell.style);
  // The file's style says only that this is some date. The format that came with the text shows
  // all of it, so a time of day is not shown as a bare date.
  style.number_format = date.format;
  Add(cell.position, ValueKind::kDate, sheet_->Store(date.text), style);
}

void SheetBuilder::AddBool(FileCell cell, bool flag) {
  Add(cell.position, ValueKind::kBool, sheet_->Store(Value(flag).ToText()), StyleAt(cell.style));
}

void SheetBuilder::AddError(FileCell cell, std::string_view name) {
  CheckTextLength(cell.position, name);
  Add(cell.position, ValueKind::kError, sheet_->Store(name), StyleAt(cell.style));
}

void SheetBuilder::AddColumns(std::int32_t first, std::int32_t last, double width,
                              std::size_t style) {
  const Column format = {StyleAt(style), width};
  // Columns beyond the sheet are dropped without an error, unlike cells, which are refused.
  for (std::int32_t column = std::max(first, 1); column <= std::min(last, kMaxColumns); ++column) {
    // The count runs over all calls, which bounds the work that many overlapping definitions could
    // cause while allowing some overlap.
    if (++column_count_ > std::int64_t{4} * kMaxColumns) ThrowDamaged("列的定义相互重叠");
    sheet_->SetColumn(column, format);
  }
}

void SheetBuilder::AddComment(Position position, std::string_view text,
                              std::optional<CommentSize> size) {
  CheckOnSheet(position);
  CheckTextLength(position, text);
  sheet_->AddComment(position.row, position.column, text, size);
}

std::unique_ptr<MemorySheet> SheetBuilder::Finish() {
  const Position last = {sheet_->UsedRows(), sheet_->UsedColumns()};
  const std::int64_t cell_count = std::int64_t{last.row} * last.column;
  // A used range of 2,000,000 cells needs at least 7,813 values, since 7,812 times 256 falls short
  // of it. Up to 1,000,000 cells the share of values does not matter.
  if (cell_count > kHarmlessCellCount && cell_count > kMaxCellsPerValue * value_count_) {
    ThrowUnreadable(Concat("工作表的使用区域延伸到", CellName(last),
                           "，其中几乎全是空单元格，请删除远离数据的多余内容"));
  }
  return std::move(sheet_);
}

Style SheetBuilder::StyleAt(std::size_t index) const {
  if (index < styles_.size()) return styles_[index];
  // Index 0 is accepted even if the file has no styles, as it is what a cell without a style
  // carries, and means the default style.
  if (index > 0) ThrowDamaged("单元格引用了不存在的格式");
  return {};
}

void SheetBuilder::Add(Position position, ValueKind kind, StoredText text, Style style) {
  CheckOnSheet(position);
  if (!text.IsEmpty()) ++value_count_;
  sheet_->SetCell(position, kind, text, style);
}

}  // namespace tav::excel
