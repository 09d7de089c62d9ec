#pragma once

#include <cstdint>
#include <vector>

#include "adapters/excel/memory_sheet.h"
#include "adapters/excel/xls/record_writer.h"

namespace tav::excel::xls {

// Comments are text boxes of the drawing layer. Every sheet with comments has a drawing, and the
// workbook keeps account of the shape ids that its drawings use.
class CommentWriter {
 public:
  void AddComments(const MemorySheet& sheet, RecordWriter& records);
  // For the workbook's own records, after the comments of every sheet were added.
  void AddDrawingGroup(RecordWriter& records) const;

 private:
  // Ids are handed out in clusters, each to one drawing.
  struct Cluster {
    std::uint32_t drawing = 0;
    std::uint32_t used = 0;
  };

  std::uint32_t ReserveIds(std::uint32_t count);

  std::vector<Cluster> clusters_;
  std::uint32_t drawing_count_ = 0;
  std::uint32_t shape_count_ = 0;
};

}  // namespace tav::excel::xls
