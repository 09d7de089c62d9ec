/*
 * Converts between text, calendar fields and Date, a local time with no zone attached. ParseDate
 * runs a Scanner over the text to fill DateFields, checking only its shape, and leaves the ranges
 * to MakeDate. The way back goes through FieldsOf, from which the formatting functions build
 * padded text.
 */
#include "common/date.h"

#include <initializer_list>

#include "common/text.h"

namespace tav {
namespace {

namespace chrono = std::chrono;

// Consumes a view of the text from the front, so the text must outlive it. A failed Number may
// already have consumed digits; callers give up then and do not try another form.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  bool AtEnd() const { return rest_.empty(); }

  // Stops after max_digits and leaves the rest: with 4 and 4, "20240115" gives 2024 and leaves
  // "0115". The callers ask for at most 9 digits, which an int can hold.
  bool Number(int& number, std::size_t min_digits, std::size_t max_digits) {
    std::size_t digits = 0;
    for (number = 0; digits < max_digits && digits < rest_.size() && IsDigit(rest_[digits]);) {
      number = 10 * number + (rest_[digits++] - '0');
    }
    rest_.remove_prefix(digits);
    return digits >= min_digits;
  }

  // Takes at most one mark, the first that fits. Marks are strings because one like 年 is longer
  // than a char.
  bool Skip(std::initializer_list<std::string_view> marks) {
    for (const std::string_view mark : marks) {
      if (rest_.starts_with(mark)) {
        rest_.remove_prefix(mark.size());
        return true;
      }
    }
    return false;
  }

  bool SkipBlanks() {
    const std::size_t before = rest_.size();
    rest_ = Trim(rest_);
    return rest_.size() < before;
  }

 private:
  std::string_view rest_;
};

// The two separators need not agree, so "2024-1/5" passes.
bool ScanDay(Scanner& text, DateFields& fields) {
  return text.Number(fields.year, 4, 4) && text.Skip({"-", "/", ".", "年"}) &&
         text.Number(fields.month, 1, 2) && text.Skip({"-", "/", ".", "月"}) &&
         text.Number(fields.day, 1, 2);
}

// Seconds are optional, and a fraction is read but dropped: "8:05:09.75" gives 8, 5 and 9. A point
// with no digit after it fails.
bool ScanTime(Scanner& text, DateFields& fields) {
  if (!text.Number(fields.hour, 1, 2) || !text.Skip({":"}) || !text.Number(fields.minute, 1, 2)) {
    return false;
  }
  if (!text.Skip({":"})) return true;
  int fraction = 0;
  return text.Number(fields.second, 1, 2) && (!text.Skip({"."}) || text.Number(fraction, 1, 9));
}

void AppendPadded(std::string& text, int number, std::size_t digits) {
  const std::string plain = std::to_string(number);
  if (plain.size() < digits) text.append(digits - plain.size(), '0');
  text += plain;
}

}  // namespace

std::optional<Date> MakeDate(const DateFields& fields) {
  const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
  if (!within(fields.year, 100, 9999) || !within(fields.month, 1, 12) ||
      !within(fields.day, 1, 31) || !within(fields.hour, 0, 23) || !within(fields.minute, 0, 59) ||
      !within(fields.second, 0, 59)) {
    return std::nullopt;
  }
  // The ranges are checked first because chrono keeps months and days in a narrow type that cannot
  // hold every int. What is left for ok() is a day its month lacks, such as 30 February.
  const chrono::year_month_day day = chrono::year{fields.year} / fields.month / fields.day;
  if (!day.ok()) return std::nullopt;
  return chrono::local_days{day} + chrono::hours{fields.hour} + chrono::minutes{fields.minute} +
         chrono::seconds{fields.second};
}

DateFields FieldsOf(Date date) {
  // Rounds down, not towards zero, so the time of day is not negative before 1970: six hours
  // before the epoch gives 31 December 1969, 18:00.
  const auto midnight = chrono::floor<chrono::days>(date);
  const chrono::year_month_day day{midnight};
  const chrono::hh_mm_ss time{date - midnight};
  return {.year = static_cast<int>(day.year()),
          .month = static_cast<int>(static_cast<unsigned>(day.month())),
          .day = static_cast<int>(static_cast<unsigned>(day.day())),
          .hour = static_cast<int>(time.hours().count()),
          .minute = static_cast<int>(time.minutes().count()),
          .second = static_cast<int>(time.seconds().count())};
}

std::optional<Date> ParseDate(std::string_view text) {
  Scanner scanner(Trim(text));
  DateFields fields;
  if (!ScanDay(scanner, fields)) return std::nullopt;
  const bool day_mark = scanner.Skip({"日"});
  if (!scanner.AtEnd()) {
    // day_mark is tested last so that blanks after 日 are still consumed. It lets the time follow
    // at once, as in "2024年1月5日8:05". For "2024-1-155" the day is 15 and the "5" left over is
    // refused.
    const bool apart = scanner.Skip({"T"}) || scanner.SkipBlanks() || day_mark;
    if (!apart || !ScanTime(scanner, fields) || !scanner.AtEnd()) return std::nullopt;
  }
  return MakeDate(fields);
}

std::string FormatDateTime(Date date, char separator) {
  const DateFields fields = FieldsOf(date);
  std::string text;
  AppendPadded(text, fields.year, 4);
  // Each mark goes before its number, and the separator serves only the date.
  for (const auto& [mark, number] : {std::pair{separator, fields.month},
                                     {separator, fields.day},
                                     {' ', fields.hour},
                                     {':', fields.minute},
                                     {':', fields.second}}) {
    text += mark;
    AppendPadded(text, number, 2);
  }
  return text;
}

std::string DateToText(Date date) {
  std::string text = FormatDateTime(date);
  // At midnight exactly, the text is cut from its first space, which drops " 00:00:00".
  if (date == chrono::floor<chrono::days>(date)) text.erase(text.find(' '));
  return text;
}

}  // namespace tav
