#pragma once

#include <cstdint>

#include "adapters/excel/memory_sheet.h"

namespace tav::excel::xls {

// Where a shape lies. It has no size of its own: each corner is a point within a cell.
struct Anchor {
  struct Corner {
    std::uint16_t column = 0;
    std::uint16_t column_part = 0;  // In 1024ths.
    std::uint16_t row = 0;
    std::uint16_t row_part = 0;  // In 256ths.
  };

  Corner top_left;
  Corner bottom_right;
};

// Both take the rows to be of the default height.
Anchor AnchorBeside(Position cell, CommentSize size, const MemorySheet& sheet);
CommentSize SizeOf(const Anchor& anchor, const MemorySheet& sheet);

}  // namespace tav::excel::xls
