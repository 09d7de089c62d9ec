#pragma once

// The workbook's tables of texts and styles, which fill up as the cells of its sheets are written.

#include <cstdint>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "adapters/excel/cell.h"
#include "adapters/excel/xls/record_writer.h"

namespace tav::excel::xls {

class StringTable {
 public:
  // The text must outlive the table.
  std::uint32_t IndexOf(std::string_view text);
  void AddTo(RecordWriter& records) const;

 private:
  std::unordered_map<std::string_view, std::uint32_t> indexes_;
  std::vector<std::string_view> texts_;
  std::uint32_t use_count_ = 0;
};

class StyleTable {
 public:
  StyleTable() { IndexOf({}); }

  std::uint16_t IndexOf(Style style);
  void AddTo(RecordWriter& records) const;

 private:
  std::map<Style, std::uint16_t> indexes_;
  std::vector<Style> styles_;
};

}  // namespace tav::excel::xls
