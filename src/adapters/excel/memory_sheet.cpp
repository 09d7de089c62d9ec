#include "adapters/excel/memory_sheet.h"

#include <algorithm>
#include <iterator>

#include "adapters/excel/failure.h"
#include "adapters/excel/palette.h"
#include "common/text.h"

namespace tav::excel {
namespace {

constexpr double kMaxCommentSide = 4096;

void CheckPosition(Position position) {
  if (!IsOnSheet(position)) {
    ThrowRefused(Concat("第", position.row, "行第", position.column, "列超出了工作表的范围"));
  }
}

void CheckLength(Position position, std::string_view text) {
  if (!FitsCell(text)) {
    ThrowRefused(Concat("单元格", CellName(position), "的文本超过了", kMaxCellLength, "个字符"));
  }
}

// The first cell in or after `column`. Most rows have no gaps, and most are filled from the left.
template <class Row>
auto LowerBound(Row& row, std::int32_t column) {
  if (row.empty() || row.back().column < column) return row.end();
  if (column <= std::ssize(row) && row[column - 1].column == column) {
    return row.begin() + (column - 1);
  }
  return std::ranges::lower_bound(row, column, {}, &Cell::column);
}

// Of the longest line, an East Asian character counting twice.
int DisplayWidth(std::string_view text) {
  int widest = 0;
  for (int width = 0; !text.empty();) {
    const char32_t c = TakeChar(text);
    const bool wide = c >= 0x2E80 && (c < 0xFF61 || c > 0xFFDC);
    width = c == '\n' ? 0 : width + (wide ? 2 : 1);
    widest = std::max(widest, width);
  }
  return widest;
}

double FittingWidth(const Cell& cell) {
  constexpr double kTwipsOfUnitWidth = 10 * kTwipsPerPoint;  // Leaves room for the wider letters.
  constexpr double kMargins = 2;
  const double text = DisplayWidth(cell.text.View()) * cell.style.font_twips / kTwipsOfUnitWidth;
  return std::min(text + kMargins, kMaxColumnWidth);
}

}  // namespace

std::string_view MemorySheet::Text(std::int32_t row, std::int32_t column) const {
  const Cell* cell = Find({row, column});
  return cell ? cell->text.View() : "";
}

bool MemorySheet::IsError(std::int32_t row, std::int32_t column) const {
  const Cell* cell = Find({row, column});
  return cell && cell->kind == ValueKind::kError;
}

std::int32_t MemorySheet::ColorIndex(std::int32_t row, std::int32_t column) const {
  const Cell* cell = Find({row, column});
  const Style style = cell ? cell->style : ColumnAt(column).style;
  return style.color_index == kNoFill ? kNoColorIndex : style.color_index;
}

void MemorySheet::SetText(std::int32_t row, std::int32_t column, std::string_view text) {
  CheckLength({row, column}, text);
  if (text.empty() && !Find({row, column})) return;
  Cell& cell = CellAt({row, column});
  cell.kind = ValueKind::kText;
  cell.text = Store(text);
}

void MemorySheet::SetColorIndex(std::int32_t row, std::int32_t column, std::int32_t index) {
  if (index != kNoColorIndex && (index < 1 || index > std::ssize(kDefaultPalette))) {
    ThrowRefused(Concat("颜色索引", index, "无效"));
  }
  CellAt({row, column}).style.color_index =
      index == kNoColorIndex ? kNoFill : static_cast<std::uint8_t>(index);
}

void MemorySheet::AddComment(std::int32_t row, std::int32_t column, std::string_view text,
                             std::optional<CommentSize> size) {
  CheckPosition({row, column});
  CheckLength({row, column}, text);
  const auto [width, height] = size.value_or(kDefaultCommentSize);
  comments_[{row, column}] = {
      std::string(text),
      {std::clamp(width, 1.0, kMaxCommentSide), std::clamp(height, 1.0, kMaxCommentSide)}};
}

template <class Change>
void MemorySheet::Restyle(const CellRange& range, Change change) {
  CheckPosition({range.first_row, range.first_column});
  CheckPosition({range.last_row, range.last_column});
  const auto [top, bottom] = std::minmax(range.first_row, range.last_row);
  const auto [left, right] = std::minmax(range.first_column, range.last_column);
  for (std::int32_t row = top; row <= bottom; ++row) {
    for (Cell& cell : CellsAt(row, left, right)) change(cell.style);
  }
}

void MemorySheet::SetFontSize(const CellRange& range, double points) {
  Restyle(range, [twips = FontTwips(points)](Style& style) { style.font_twips = twips; });
}

void MemorySheet::SetBorders(const CellRange& range) {
  Restyle(range, [](Style& style) { style.bordered = true; });
}

void MemorySheet::FormatColumnsAsText(std::int32_t last_column) {
  for (std::int32_t column = 1; column <= last_column; ++column) {
    Column format = ColumnAt(column);
    format.style.number_format = NumberFormat::kText;
    SetColumn(column, format);
  }
  for (Row& row : rows_) {
    for (Cell& cell : row) {
      // A date would turn into its number of days.
      if (cell.column <= last_column && cell.kind != ValueKind::kDate) {
        cell.style.number_format = NumberFormat::kText;
      }
    }
  }
}

void MemorySheet::AutoFit(std::int32_t last_column) {
  std::vector<double> widths(std::clamp(last_column, 0, kMaxColumns) + 1);
  for (const Row& row : rows_) {
    for (const Cell& cell : row) {
      if (cell.column > last_column || cell.text.IsEmpty()) continue;
      widths[cell.column] = std::max(widths[cell.column], FittingWidth(cell));
    }
  }
  for (std::int32_t column = 1; column < std::ssize(widths); ++column) {
    if (widths[column] > 0) SetColumn(column, {ColumnAt(column).style, widths[column]});
  }
}

void MemorySheet::SetCell(Position position, ValueKind kind, StoredText text, Style style) {
  Cell& cell = CellAt(position);
  cell = {.text = text, .style = style, .column = cell.column, .kind = kind};
}

void MemorySheet::SetColumn(std::int32_t column, const Column& format) {
  CheckPosition({1, column});
  if (column > std::ssize(columns_)) columns_.resize(column);
  columns_[column - 1] = {format.style, std::clamp(format.width, 0.0, kMaxColumnWidth)};
}

Column MemorySheet::ColumnAt(std::int32_t column) const {
  return column <= std::ssize(columns_) ? columns_[column - 1] : Column{};
}

Position MemorySheet::LastUsed() const {
  if (last_used_) return *last_used_;
  Position last;
  for (std::int32_t row = 1; row <= std::ssize(rows_); ++row) {
    const Row& cells = rows_[row - 1];
    const auto value =
        std::find_if(cells.rbegin(), cells.rend(), [](const Cell& c) { return !c.text.IsEmpty(); });
    if (value != cells.rend()) last = {row, std::max<std::int32_t>(last.column, value->column)};
  }
  return last_used_.emplace(last);
}

const Cell* MemorySheet::Find(Position position) const {
  CheckPosition(position);
  if (position.row > std::ssize(rows_)) return nullptr;
  const Row& row = rows_[position.row - 1];
  const auto cell = LowerBound(row, position.column);
  return cell != row.end() && cell->column == position.column ? &*cell : nullptr;
}

MemorySheet::Row& MemorySheet::RowAt(std::int32_t row) {
  if (row > std::ssize(rows_)) {
    // Rows tend to be alike, and a row that grew by doubling would waste up to half its memory.
    const std::size_t usual_size = rows_.empty() ? 0 : rows_.back().size();
    rows_.resize(row);
    rows_.back().reserve(usual_size);
  }
  return rows_[row - 1];
}

Cell& MemorySheet::CellAt(Position position) {
  CheckPosition(position);
  last_used_.reset();
  Row& row = RowAt(position.row);
  const auto cell = LowerBound(row, position.column);
  if (cell != row.end() && cell->column == position.column) return *cell;
  return *row.insert(cell, BlankCell(position.column));
}

Cell MemorySheet::BlankCell(std::int32_t column) const {
  return {.style = ColumnAt(column).style, .column = static_cast<std::uint16_t>(column)};
}

std::span<Cell> MemorySheet::CellsAt(std::int32_t row, std::int32_t first_column,
                                     std::int32_t last_column) {
  Row& cells = RowAt(row);
  auto next = LowerBound(cells, first_column);
  const std::ptrdiff_t start = next - cells.begin();
  const std::ptrdiff_t count = last_column - first_column + 1;
  if (const std::ptrdiff_t missing = count - (LowerBound(cells, last_column + 1) - next)) {
    Row filled;
    filled.reserve(cells.size() + missing);
    filled.assign(cells.begin(), next);
    for (std::int32_t column = first_column; column <= last_column; ++column) {
      filled.push_back(next != cells.end() && next->column == column ? *next++ : BlankCell(column));
    }
    filled.insert(filled.end(), next, cells.end());
    cells = std::move(filled);
  }
  return std::span(cells).subspan(start, count);
}

}  // namespace tav::excel
