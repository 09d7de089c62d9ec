#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/excel/cell.h"
#include "adapters/excel/text_arena.h"
#include "common/platform/excel.h"

namespace tav::excel {

// Widths count digits of the default font, the cell's margins included.
inline constexpr double kPixelsPerDigit = 7;
inline constexpr double kPointsPerPixel = 0.75;
inline constexpr double kDefaultColumnWidth = 64 / kPixelsPerDigit;
inline constexpr double kMaxColumnWidth = 255;
inline constexpr CommentSize kDefaultCommentSize = {.width = 96, .height = 55.5};

struct Column {
  Style style;  // Of the cells that the sheet does not hold.
  double width = kDefaultColumnWidth;

  friend bool operator==(const Column&, const Column&) = default;
};

struct Comment {
  std::string text;
  CommentSize size = kDefaultCommentSize;
};

// A worksheet as rows of the cells that have a value or a style of their own.
class MemorySheet final : public Worksheet {
 public:
  using Row = std::vector<Cell>;  // By ascending column.

  std::int32_t UsedRows() const override { return LastUsed().row; }
  std::int32_t UsedColumns() const override { return LastUsed().column; }
  std::string_view Text(std::int32_t row, std::int32_t column) const override;
  bool IsError(std::int32_t row, std::int32_t column) const override;
  std::int32_t ColorIndex(std::int32_t row, std::int32_t column) const override;

  void SetText(std::int32_t row, std::int32_t column, std::string_view text) override;
  void SetColorIndex(std::int32_t row, std::int32_t column, std::int32_t index) override;
  void AddComment(std::int32_t row, std::int32_t column, std::string_view text,
                  std::optional<CommentSize> size) override;
  void SetFontSize(const CellRange& range, double points) override;
  void SetBorders(const CellRange& range) override;
  void FormatColumnsAsText(std::int32_t last_column) override;
  void AutoFit(std::int32_t last_column) override;

  // For readers. The text of a cell must outlive the sheet, as one from Store does.
  StoredText Store(std::string_view text) { return arena_.Store(text); }
  void SetCell(Position position, ValueKind kind, StoredText text, Style style);
  void SetColumn(std::int32_t column, const Column& format);

  // For writers. Rows and columns begin with the first; those after the last have nothing set.
  std::span<const Row> Rows() const { return rows_; }
  std::span<const Column> Columns() const { return columns_; }
  Column ColumnAt(std::int32_t column) const;
  const std::map<Position, Comment>& Comments() const { return comments_; }

 private:
  Position LastUsed() const;
  const Cell* Find(Position position) const;
  Row& RowAt(std::int32_t row);
  Cell& CellAt(Position position);
  Cell BlankCell(std::int32_t column) const;
  std::span<Cell> CellsAt(std::int32_t row, std::int32_t first_column, std::int32_t last_column);
  template <class Change>
  void Restyle(const CellRange& range, Change change);

  TextArena arena_;
  std::vector<Row> rows_;
  std::vector<Column> columns_;
  std::map<Position, Comment> comments_;
  mutable std::optional<Position> last_used_;  // Worked out on demand, forgotten on a change.
};

}  // namespace tav::excel
