#pragma once

// What the writers and the readers of a data sheet agree on. Row 1 holds the captions and every
// further row one record. The pages of a class lie side by side, told apart by the fill of their
// header cells.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/excel.h"

namespace tav {

inline constexpr std::int32_t kHeaderRow = 1;
inline constexpr std::int32_t kFirstDataRow = 2;
inline constexpr double kFontSize = 9;

inline constexpr std::int32_t kMaxPages = 4;
inline constexpr std::int32_t kRecordPage = 1;
inline constexpr std::int32_t kContactPage = 3;  // Of the customers who have contacts.
inline constexpr std::int32_t kPicturePage = 4;

// Pages count from 1; this is a page's place in a list of them.
constexpr std::size_t PageIndex(std::int32_t page) { return static_cast<std::size_t>(page - 1); }

// Stands between the sub-rows of a record, in each of its cells on pages 2 and 3.
inline constexpr std::string_view kSubRowSeparator = ",";

struct PageFormat {
  std::int32_t color_index = 0;
  std::string_view mark;         // Leads the captions that no wizard row provides.
  std::int32_t FMustSelect = 0;  // That of the page's wizard rows; pages 2 to 4 only.
};

// `page` is 1 to kMaxPages.
const PageFormat& FormatOfPage(std::int32_t page);

// A part of a reference that no wizard row names is captioned: field, "_", word.
struct PartWord {
  std::string_view part;
  std::string_view word;
};
inline constexpr std::array<PartWord, 3> kPartWords = {
    {{"FName", "名称"}, {"FNumber", "编号"}, {"FID", "编码"}}};

struct HeaderCell {
  std::string caption;
  std::optional<std::string> comment;
  std::optional<CommentSize> comment_size;
  std::int32_t color_index = FormatOfPage(kRecordPage).color_index;
};

void WriteHeaderCell(Worksheet& sheet, std::int32_t column, const HeaderCell& cell);

// An empty text leaves the cell untouched.
inline void WriteCell(Worksheet& sheet, std::int32_t row, std::int32_t column,
                      std::string_view text) {
  if (!text.empty()) sheet.SetText(row, column, text);
}

// Gives the written block, from A1, its font, borders and column widths.
void FinishSheet(Worksheet& sheet, std::int32_t last_row, std::int32_t last_column);

}  // namespace tav
