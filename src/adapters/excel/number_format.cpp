/*
 * Converts between the day numbers that files hold and the date texts that cells hold, and decides
 * from a number format whether a number is a date. DateOfSerial and SerialOf are the two
 * directions and share the same day zeros, so a change to one needs its match in the other.
 * NumberFormats answers for a format id, with the file's own definitions ahead of the built-in
 * ones.
 */
#include "adapters/excel/number_format.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "common/number.h"
#include "common/text.h"

namespace tav::excel {
namespace {

namespace chrono = std::chrono;

constexpr double kSecondsPerDay = 86'400;

constexpr Date Day(int year, int month, int day) {
  return chrono::local_days{chrono::year{year} / month / day};
}

// The 1900 system counts a 29 February 1900, so the days before it have a day zero of their own.
constexpr Date kDayZero = Day(1899, 12, 30);
// Serial 1 is 1 January 1900 counted from here, and serial 61 is 1 March 1900 counted from
// kDayZero. Serials 59 and 60 both come out as 28 February, as the false leap day has no real
// date.
constexpr Date kEarlyDayZero = Day(1899, 12, 31);
constexpr double kFalseLeapDay = 60;
constexpr Date kDayZero1904 = Day(1904, 1, 1);
constexpr Date kEndOfDates = Day(10'000, 1, 1);

// 27 to 36 and 50 to 58 are the East Asian ones; 46 is a duration.
bool IsBuiltInDate(std::uint32_t id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || id == 45 || id == 47 ||
         (id >= 50 && id <= 58);
}

// Takes everything up to and including `end` off `code`, and gives what stood before it.
std::string_view TakeThrough(std::string_view& code, char end) {
  const std::string_view inside = code.substr(0, code.find(end));
  // Without an `end` the rest of the code is taken, and the minimum keeps the removal within its
  // length.
  code.remove_prefix(std::min(inside.size() + 1, code.size()));
  return inside;
}

// The h of [h]:mm, as against a colour, a condition or a locale in brackets.
bool IsElapsedUnit(std::string_view text) {
  return !text.empty() && text.find_first_not_of("hmsHMS") == std::string_view::npos;
}

bool ShowsDate(std::string_view code) {
  while (!code.empty()) {
    const char32_t c = TakeChar(code);
    if (c == ';') return false;  // The later sections are for negative numbers, zero and text.
    // Quoted text is shown as it stands, so the d in 0"days" does not make a date.
    if (c == '"') TakeThrough(code, '"');
    // A duration such as [h]:mm stays a number. Other brackets are skipped whole, or the d of
    // [Red] would pass for a day.
    if (c == '[' && IsElapsedUnit(TakeThrough(code, ']'))) return false;
    // Each of these signs applies to the character after it, which is therefore no date letter
    // either.
    if ((c == '\\' || c == '_' || c == '*') && !code.empty()) TakeChar(code);
    if (std::u32string_view(U"ymdhsYMDHS").find(c) != std::u32string_view::npos) return true;
  }
  return false;
}

double SerialOf(std::string_view text) {
  std::optional<Date> date = ParseDate(text);
  // A time without a day does not parse alone, so it gets the early day zero in front: "12:00:00"
  // becomes noon of that day and gives 0.5. A text that still does not parse gives 0.
  if (!date) date = ParseDate(Concat(DateToText(kEarlyDayZero), ' ', text));
  const Date moment = date.value_or(kEarlyDayZero);
  const Date zero = moment < Day(1900, 3, 1) ? kEarlyDayZero : kDayZero;
  return static_cast<double>((moment - zero).count()) / kSecondsPerDay;
}

}  // namespace

void NumberFormats::Define(std::uint32_t id, std::string_view code) {
  using enum NumberFormat;
  defined_[id] = code == "@" ? kText : ShowsDate(code) ? kDate : kGeneral;
}

NumberFormat NumberFormats::Find(std::uint32_t id) const {
  using enum NumberFormat;
  // A file may define an id that is also built in, and its own definition wins.
  if (const auto found = defined_.find(id); found != defined_.end()) return found->second;
  return id == kTextFormatId ? kText : IsBuiltInDate(id) ? kDate : kGeneral;
}

const char* FormatCode(NumberFormat format) {
  constexpr const char* kCodes[] = {"General", "@", "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss",
                                    "hh:mm:ss"};
  // The value of the format is the index, so the codes must stand in the order of the enumeration.
  return kCodes[static_cast<std::size_t>(format)];
}

DateText DateTextOf(Date date) {
  const bool midnight = date == chrono::floor<chrono::days>(date);
  return DateText{DateToText(date), midnight ? NumberFormat::kDate : NumberFormat::kDateTime};
}

std::optional<DateText> DateOfSerial(double serial, DateSystem system) {
  const Date zero = system == DateSystem::k1904 ? kDayZero1904
                    : serial < kFalseLeapDay    ? kEarlyDayZero
                                                : kDayZero;
  // Rounding to whole seconds comes before the choice between time and date. In the 1900 system
  // 0.999999 is 86399.9 seconds, rounds up to a full day and gives 1 January 1900 instead of a
  // time.
  const double seconds = std::round(serial * kSecondsPerDay);
  if (serial < 0 || seconds >= static_cast<double>((kEndOfDates - zero).count())) {
    return std::nullopt;
  }
  const Date date = zero + chrono::seconds(static_cast<std::int64_t>(seconds));
  // Less than a day is a time of day alone, in both date systems, and only the part after the
  // space is kept: 0.5 gives "12:00:00".
  if (seconds < kSecondsPerDay) {
    const std::string text = FormatDateTime(date);
    return DateText{text.substr(text.find(' ') + 1), NumberFormat::kTime};
  }
  return DateTextOf(date);
}

double NumberOf(const Cell& cell) {
  const std::string_view text = cell.text.View();
  // The cell keeps only the text of its date, so the result is in the 1900 system even if the file
  // counted from 1904.
  if (cell.kind == ValueKind::kDate) return SerialOf(text);
  if (cell.kind == ValueKind::kBool) return ParseBool(text).value_or(false) ? 1 : 0;
  return ParseNumber(text).value_or(0);
}

}  // namespace tav::excel
