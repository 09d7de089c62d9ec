#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "adapters/excel/memory_sheet.h"
#include "adapters/excel/number_format.h"

namespace tav::excel {

// A cell as a file places it: not yet known to lie on the sheet, its style an index.
struct FileCell {
  Position position;
  std::size_t style = 0;
};

// Turns what a reader of either format finds into a sheet, and refuses what no sheet can hold.
class SheetBuilder {
 public:
  SheetBuilder(std::span<const Style> styles, DateSystem date_system)
      : styles_(styles), date_system_(date_system) {}

  void AddBlank(FileCell cell);
  void AddText(FileCell cell, std::string_view text);
  void AddSharedText(FileCell cell, StoredText text);
  void AddNumber(FileCell cell, double number);  // A date, if the cell's style says so.
  void AddDate(FileCell cell, const DateText& date);
  void AddBool(FileCell cell, bool flag);
  void AddError(FileCell cell, std::string_view name);
  void AddColumns(std::int32_t first, std::int32_t last, double width, std::size_t style);
  void AddComment(Position position, std::string_view text, std::optional<CommentSize> size);

  const MemorySheet& Sheet() const { return *sheet_; }

  // Refuses a sheet whose used range a stray value has blown up: its readers visit every cell.
  std::unique_ptr<MemorySheet> Finish();

 private:
  Style StyleAt(std::size_t index) const;
  void Add(Position position, ValueKind kind, StoredText text, Style style);

  std::span<const Style> styles_;
  DateSystem date_system_;
  std::unique_ptr<MemorySheet> sheet_ = std::make_unique<MemorySheet>();
  std::int64_t value_count_ = 0;
  std::int64_t column_count_ = 0;
};

}  // namespace tav::excel
