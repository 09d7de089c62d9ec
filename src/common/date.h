#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// A calendar date and time of day, to the second, in no particular time zone.
using Date = std::chrono::local_seconds;

// What the database stores for an empty date.
inline constexpr Date kEmptyDate =
    std::chrono::local_days{std::chrono::year{1900} / std::chrono::January / 1};

struct DateFields {
  int year = 1900;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// None for a day or time that does not exist, and outside the years 100 to 9999.
std::optional<Date> MakeDate(const DateFields& fields);
DateFields FieldsOf(Date date);

// A date as people type it, the year first and in four digits: 2024-5-6, 2024/05/06 07:08:00,
// 2024.5.6 7:08, 2024年5月6日, 2024-05-06T07:08:00.000. Fractions of a second are dropped.
std::optional<Date> ParseDate(std::string_view text);

// "yyyy-mm-dd hh:mm:ss", with `separator` between the year, the month and the day.
std::string FormatDateTime(Date date, char separator = '-');

// "yyyy-mm-dd", followed by the time unless that is midnight.
std::string DateToText(Date date);

}  // namespace tav
