#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "adapters/excel/cell.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/text_arena.h"

namespace tav::excel {

// A file's table of texts, read when a cell first asks for one. Cells point into it, so a text
// costs its bytes once however many of them show it.
class SharedStrings {
 public:
  class Table {
   public:
    void Add(std::string_view text) {
      if (!FitsCell(text)) ThrowDamaged("单元格的文本过长");
      texts_.push_back(arena_.Store(text));
    }

   private:
    friend class SharedStrings;

    TextArena arena_;
    std::vector<StoredText> texts_;
  };

  explicit SharedStrings(std::function<void(Table&)> read) : read_(std::move(read)) {}

  StoredText At(std::size_t index) {
    if (!table_) {
      auto table = std::make_unique<Table>();  // Kept only once it is whole.
      read_(*table);
      table_ = std::move(table);
    }
    if (index >= table_->texts_.size()) ThrowDamaged("单元格引用了不存在的文本");
    return table_->texts_[index];
  }

 private:
  std::function<void(Table&)> read_;
  std::unique_ptr<Table> table_;
};

}  // namespace tav::excel
