#include "common/number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "common/text.h"

namespace tav {
namespace {

// Takes the number that `text` begins with off it.
std::optional<double> TakeNumber(std::string_view& text) {
  std::string_view rest = text;
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) rest.remove_prefix(1);
  // from_chars would also take a second sign, "inf" and "nan".
  if (rest.empty() || !(IsDigit(rest.front()) || rest.front() == '.')) return std::nullopt;

  double number = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  if (error != std::errc{}) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return negative ? -number : number;
}

}  // namespace

std::string NumberToText(double number) {
  if (number == 0) return "0";  // Also for a negative zero.
  const double size = std::fabs(number);
  const bool plain = size >= 1e-15 && size < 1e21;
  std::array<char, 64> buffer;
  char* end = std::to_chars(buffer.begin(), buffer.end(), number,
                            plain ? std::chars_format::fixed : std::chars_format::scientific)
                  .ptr;
  return ToUpper(std::string_view(buffer.begin(), end));
}

double ToExactDigits(double number) {
  constexpr int kDecimals = std::numeric_limits<double>::digits10 - 1;
  std::array<char, 32> buffer;
  char* end =
      std::to_chars(buffer.begin(), buffer.end(), number, std::chars_format::scientific, kDecimals)
          .ptr;
  return ParseNumber({buffer.begin(), end}).value_or(number);
}

double LeadingNumber(std::string_view text) {
  const std::string packed = RemoveChars(text, " \t\r\n");
  std::string_view rest = packed;
  return TakeNumber(rest).value_or(0);
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  const std::optional<double> number = TakeNumber(text);
  return text.empty() ? number : std::nullopt;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = Trim(text);
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  if (const auto number = ParseNumber(text)) return *number != 0;
  return std::nullopt;
}

std::optional<std::int32_t> RoundToInt(double number) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double rounded = std::nearbyint(number);  // The default rounding mode is half to even.
  if (rounded >= Limits::min() && rounded <= Limits::max()) {
    return static_cast<std::int32_t>(rounded);
  }
  return std::nullopt;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
  const std::optional<double> number = ParseNumber(text);
  return number ? RoundToInt(*number) : std::nullopt;
}

}  // namespace tav
