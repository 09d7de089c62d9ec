#pragma once

// Numbers to and from text, the same in every locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The shortest text that reads back as `number`: plain decimal (13800138000, 0.0001), or the form
// 1.5E+21 from 1E+21 up and below 1E-15.
std::string NumberToText(double number);

// The 15 significant digits that a double holds exactly, without the error that binary arithmetic
// has added after them: 1.1 * 3 is 3.3 again.
double ToExactDigits(double number);

// The number that the text begins with, blanks skipped wherever they stand; 0 when there is none
// or it lies beyond the range of a double.
double LeadingNumber(std::string_view text);

// The whole text as a number: blanks around it, a sign, a point and an exponent are allowed.
std::optional<double> ParseNumber(std::string_view text);

// The words True and False in any case, or a number, zero being false.
std::optional<bool> ParseBool(std::string_view text);

// The nearest integer, a half going to the even neighbour; none beyond 32 bits.
std::optional<std::int32_t> RoundToInt(double number);

// ParseNumber, then RoundToInt.
std::optional<std::int32_t> ParseInt(std::string_view text);

}  // namespace tav
