/*
 * Converts between a comment's size in points and the pair of cell corners that marks its place.
 * PointOf turns a corner into a distance from the sheet's corner by adding up column widths, and
 * CornerAt goes the other way by using them up. Columns and rows count from 0 here but from 1 in a
 * Position, and rows are all taken to be 15 points high.
 */
#include "adapters/excel/xls/anchor.h"

#include <algorithm>

#include "adapters/excel/xls/biff.h"

namespace tav::excel::xls {
namespace {

constexpr double kRowHeight = 15;
constexpr double kColumnParts = 1024;
constexpr double kRowParts = 256;
constexpr double kGap = 10;  // Between a cell and its comment.

// In points, from the corner of the sheet.
struct Point {
  double x = 0;
  double y = 0;
};

double WidthOf(std::int32_t column_index, const MemorySheet& sheet) {
  // ColumnAt counts from 1, hence the shift. A default column gives 64 pixels, or 48 points.
  return sheet.ColumnAt(column_index + 1).width * kPixelsPerDigit * kPointsPerPixel;
}

Point PointOf(Anchor::Corner corner, const MemorySheet& sheet) {
  // The limit itself is allowed, as it stands for the right edge of the last column.
  const std::int32_t column = std::min<std::int32_t>(corner.column, kColumnLimit);
  double x = WidthOf(column, sheet) * corner.column_part / kColumnParts;
  for (std::int32_t i = 0; i < column; ++i) x += WidthOf(i, sheet);
  return {x, (corner.row + corner.row_part / kRowParts) * kRowHeight};
}

Anchor::Corner CornerAt(Point point, const MemorySheet& sheet) {
  std::uint16_t column = 0;
  // Stops at the last column, so a point beyond the sheet ends up inside it. With default widths
  // an x of 60 passes one column of 48, and the 12 left over are a quarter of the next, or 256
  // parts.
  for (; column < kColumnLimit - 1 && point.x >= WidthOf(column, sheet); ++column) {
    point.x -= WidthOf(column, sheet);
  }
  // A column of width 0 must not cause a division by zero.
  const double share = point.x / std::max(WidthOf(column, sheet), 1.0);
  const double rows = std::min(point.y / kRowHeight, kRowLimit - 1.0);
  const auto row = static_cast<std::uint16_t>(rows);
  // A full share would be 1024 parts, one more than a corner within the column can have.
  return {column, static_cast<std::uint16_t>(std::min(share * kColumnParts, kColumnParts - 1)), row,
          static_cast<std::uint16_t>((rows - row) * kRowParts)};
}

}  // namespace

Anchor AnchorBeside(Position cell, CommentSize size, const MemorySheet& sheet) {
  // The cell's column number, counted from 1, is the index from 0 of the column after it, whose
  // left edge is the cell's right edge.
  const Point right_edge = PointOf({.column = static_cast<std::uint16_t>(cell.column),
                                    .row = static_cast<std::uint16_t>(cell.row - 1)},
                                   sheet);
  const Point end = PointOf({.column = kColumnLimit, .row = kRowLimit - 1}, sheet);
  // Near the right or lower end of the sheet the comment moves left or up so that its whole size
  // fits, even if it then covers the cell.
  const Point start = {std::max(std::min(right_edge.x + kGap, end.x - size.width), 0.0),
                       std::min(right_edge.y, end.y - size.height)};
  return {CornerAt(start, sheet), CornerAt({start.x + size.width, start.y + size.height}, sheet)};
}

// Parts are cut to whole numbers when a corner is made, so a size that went through AnchorBeside
// can come back slightly different.
CommentSize SizeOf(const Anchor& anchor, const MemorySheet& sheet) {
  const Point start = PointOf(anchor.top_left, sheet);
  const Point end = PointOf(anchor.bottom_right, sheet);
  return {end.x - start.x, end.y - start.y};
}

}  // namespace tav::excel::xls
