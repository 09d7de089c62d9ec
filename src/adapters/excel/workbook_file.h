#pragma once

// What the readers give and what the writers take.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "adapters/excel/memory_sheet.h"

namespace tav::excel {

struct SheetTab {
  std::string name;
  bool hidden = false;
  bool active = false;
};

// An open file of either format. Chart and macro sheets are passed over.
class WorkbookReader {
 public:
  virtual ~WorkbookReader() = default;

  virtual std::vector<SheetTab> Tabs() const = 0;
  // The sheet of that tab. It points into the reader's texts, so it must not outlive the reader.
  virtual std::unique_ptr<MemorySheet> ReadSheet(std::size_t index) = 0;
};

// Of the sheets given to a writer exactly one is active, and that one is visible.
struct SheetToWrite {
  SheetTab tab;
  const MemorySheet* content = nullptr;
};

}  // namespace tav::excel
