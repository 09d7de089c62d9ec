#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adapters/excel/text_arena.h"

namespace tav::excel {

inline constexpr std::int32_t kMaxRows = 1'048'576;
inline constexpr std::int32_t kMaxColumns = 16'384;
inline constexpr std::size_t kMaxCellLength = 32'767;

inline constexpr int kTwipsPerPoint = 20;
inline constexpr double kMaxFontSize = 409;
inline constexpr std::uint8_t kNoFill = 0;

struct Position {  // From 1.
  std::int32_t row = 1;
  std::int32_t column = 1;

  friend auto operator<=>(const Position&, const Position&) = default;
};

constexpr bool IsOnSheet(Position position) {
  return position.row >= 1 && position.row <= kMaxRows && position.column >= 1 &&
         position.column <= kMaxColumns;
}

enum class NumberFormat : std::uint8_t { kGeneral, kText, kDate, kDateTime, kTime };

struct Style {
  std::uint16_t font_twips : 15 = 11 * kTwipsPerPoint;
  bool bordered : 1 = false;
  std::uint8_t color_index = kNoFill;
  NumberFormat number_format = NumberFormat::kGeneral;

  friend auto operator<=>(const Style&, const Style&) = default;
};

enum class ValueKind : std::uint8_t { kText, kNumber, kDate, kBool, kError };

// Every value is kept as the text that it reads as; the kind tells a writer what to make of it.
// Without a text the cell is blank, and there for its style.
struct Cell {
  StoredText text;
  Style style;
  std::uint16_t column = 0;
  ValueKind kind = ValueKind::kText;
};
static_assert(sizeof(Cell) <= 16, "a large sheet holds millions of these");

// Whether the text is within Excel's limit, which counts UTF-16 code units.
bool FitsCell(std::string_view text);

// The font size within Excel's limits.
std::uint16_t FontTwips(double points);

// Such as "AB12".
std::string CellName(Position position);

}  // namespace tav::excel
