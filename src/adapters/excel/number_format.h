#pragma once

// Files hold a date as a number of days, and only the cell's number format tells it from a number.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/excel/cell.h"
#include "common/date.h"

namespace tav::excel {

inline constexpr std::uint16_t kTextFormatId = 49;

enum class DateSystem { k1900, k1904 };

// The number formats of a file by their ids: the built-in ones and those that it defines.
class NumberFormats {
 public:
  void Define(std::uint32_t id, std::string_view code);
  // kText, kDate for any format that shows a date or a time of day, else kGeneral.
  NumberFormat Find(std::uint32_t id) const;

 private:
  std::map<std::uint32_t, NumberFormat> defined_;
};

// Such as "@" or "yyyy-mm-dd".
const char* FormatCode(NumberFormat format);

struct DateText {
  std::string text;     // As DateToText writes it; "hh:mm:ss" for a time without a day.
  NumberFormat format;  // The one that shows all of it.
};

DateText DateTextOf(Date date);
// None for a number that is no date in Excel: a negative one, or one beyond the year 9999.
std::optional<DateText> DateOfSerial(double serial, DateSystem system);

// The number of the 1900 system that a cell of the kind kNumber, kDate or kBool stands for.
double NumberOf(const Cell& cell);

}  // namespace tav::excel
