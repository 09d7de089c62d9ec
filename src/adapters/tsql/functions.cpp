/*
 * Gives SQLite the text, arithmetic, catalog and conversion functions that let it compute results
 * as T-SQL does. DefineFunctions registers the collation and every entry of kFunctions, plain
 * functions that take their arguments as a span of values. It adds tsql_convert separately, since
 * that one also needs the code page. ConversionCall writes the SQL text of such a call and
 * ConvertCall takes its arguments apart again, so the two must agree on their number and order.
 * Bad arguments end in an Error thrown through Fail.
 */
#include "adapters/tsql/functions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "adapters/tsql/collation.h"
#include "adapters/tsql/failure.h"
#include "common/date.h"
#include "common/number.h"

namespace tav::tsql {
namespace {

using Arguments = std::span<const Value>;

constexpr std::size_t kMaxReplicatedBytes = 8000;

// Dates reach these functions as a whole count of seconds.
Date DateOf(const Value& seconds) { return Date{std::chrono::seconds{seconds.ToInt64()}}; }

std::size_t LengthOf(const Value& length) {
  if (length.ToInt64() < 0) Fail("传递给 LEFT、RIGHT 或 SUBSTRING 函数的长度参数无效。");
  return static_cast<std::size_t>(length.ToInt64());
}

// Counts in characters but cuts in bytes: the byte size of the first `count` characters is the
// offset at which the rest begins.
std::string_view AfterChars(std::string_view text, std::size_t count) {
  return text.substr(LeftChars(text, count).size());
}

Value Len(Arguments a) { return CharCount(WithoutTrailingBlanks(a[0].AsText())); }

Value Left(Arguments a) { return LeftChars(a[0].AsText(), LengthOf(a[1])); }

Value Right(Arguments a) {
  const std::size_t count = CharCount(a[0].AsText());
  // The minimum keeps the unsigned subtraction from wrapping. A length of 5 on "abc" skips 3 - 3 =
  // 0 characters and gives the whole text.
  return AfterChars(a[0].AsText(), count - std::min(count, LengthOf(a[1])));
}

// A start before the text counts toward the length.
Value Substring(Arguments a) {
  // Widened before the subtraction, so that the lowest int does not overflow here or in std::abs.
  const std::int64_t skipped = std::int64_t{a[1].ToInt()} - 1;
  const std::size_t length = LengthOf(a[2]);
  const auto distance = static_cast<std::size_t>(std::abs(skipped));
  if (skipped >= 0) return LeftChars(AfterChars(a[0].AsText(), distance), length);
  // SUBSTRING('abcdef', -1, 4) has skipped = -2, so 2 of the 4 characters fall before the text and
  // 'ab' is left. A length of 1 with the same start gives an empty text.
  return LeftChars(a[0].AsText(), length - std::min(length, distance));
}

Value LeftTrim(Arguments a) {
  const std::string_view text = a[0].AsText();
  // A text of blanks alone finds npos, which substr would reject with an exception; the minimum
  // turns it into an empty result.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

Value CharIndex(Arguments a) {
  const std::string_view part = a[0].AsText();
  const std::string_view text = a[1].AsText();
  const std::size_t at = FindNoCase(text, part);
  // The match is found by byte, but the result counts characters from 1: a match behind two
  // characters gives 3, however many bytes they take. 0 means not found, and is also the answer
  // for an empty part.
  return part.empty() || at == std::string_view::npos ? 0 : CharCount(text.substr(0, at)) + 1;
}

Value Replicate(Arguments a) {
  if (a[1].ToInt64() < 0) return Value::Null();
  // An empty text has no characters, so the divisor is raised to 1 to avoid dividing by zero.
  const std::size_t most = kMaxReplicatedBytes / std::max<std::size_t>(CharCount(a[0].AsText()), 1);
  std::string text;
  for (std::size_t n = std::min(LengthOf(a[1]), most); n > 0; --n) text += a[0].AsText();
  return text;
}

// The bytes between 128 and 255 only lead characters of two bytes.
Value Char(Arguments a) {
  const std::int64_t code = a[0].ToInt64();
  if (code < 0 || (code > 127 && code != 255)) return Value::Null();
  std::string text;
  AppendChar(text, code == 255 ? kByte255 : static_cast<char32_t>(code));
  return text;
}

// Looks at how the values are stored, not at what they amount to: 7 / 2 is 3, while 7 / 2.0 is
// 3.5.
bool BothWhole(Arguments a) {
  return a[0].GetType() == Value::Type::kInteger && a[1].GetType() == Value::Type::kInteger;
}

void CheckDivisor(const Value& divisor) {
  if (divisor.ToNumber() == 0) Fail("遇到以零作除数错误。");
}

// -1 is left to the fractions, since the lowest whole number divided by it overflows.
Value Divide(Arguments a) {
  CheckDivisor(a[1]);
  if (BothWhole(a) && a[1].ToInt64() != -1) return a[0].ToInt64() / a[1].ToInt64();
  const Value quotient = a[0].ToNumber() / a[1].ToNumber();
  // Two whole numbers must give a whole number even when a divisor of -1 has sent them through
  // fractions: -9 / -1 is 9, not 9.0.
  return BothWhole(a) ? Value(quotient.ToInt64()) : quotient;
}

Value Remainder(Arguments a) {
  CheckDivisor(a[1]);
  if (!BothWhole(a)) return std::fmod(a[0].ToNumber(), a[1].ToNumber());
  // Any whole number leaves 0 when divided by -1, and computing it for the lowest one would
  // overflow. Otherwise the sign follows the dividend: -7 % 3 is -1.
  return a[1].ToInt64() == -1 ? 0 : a[0].ToInt64() % a[1].ToInt64();
}

// The argument is a count: 0 and 1 pass and give true, 2 or more ends the statement with an error.
Value CheckSingle(Arguments a) {
  if (a[0].ToInt64() > 1) Fail("子查询返回的值不止一个。");
  return true;
}

// The name as the catalog lists it: without brackets and owner, "tempdb.." before a temporary one.
Value CatalogName(Arguments a) {
  const std::string name = RemoveChars(a[0].AsText(), "[]");
  // The parts are views into `name`, which must stay alive until Concat has copied the last of
  // them. "dbo.[Items]" gives "Items".
  const std::vector<std::string_view> parts = Split(name, ".");
  if (parts.empty()) return Value::Null();
  const bool temporary = parts.size() == 3 && EqualsNoCase(parts.front(), "tempdb");
  return Concat(temporary ? "tempdb.." : "", parts.back());
}

Value TypeOfProperty(Arguments a) {
  if (!EqualsNoCase(a[0].AsText(), "IsUserTable")) FailUnsupported("对象属性 ", a[0].AsText());
  return "U";
}

// The arguments are the value, the kind and scale it has, then the kind, length and scale it is to
// get.
Value ConvertCall(Arguments a, const CodePage& code_page) {
  const auto kind = [&](std::size_t i) { return static_cast<TypeKind>(a[i].ToInt()); };
  const Conversion conversion{.from = {.kind = kind(1), .scale = a[2].ToInt()},
                              .to = {kind(3), a[4].ToInt(), a[5].ToInt()}};
  // A date has to become a Date again first, or Convert would be handed a bare number of seconds.
  if (conversion.from.kind != TypeKind::kDateTime) return Convert(a[0], conversion, code_page);
  return Convert(DateOf(a[0]), conversion, code_page);
}

// The entries are plain function pointers, so a lambda here cannot capture anything.
constexpr auto kFunctions = std::to_array<std::pair<std::string_view, Value (*)(Arguments)>>({
    {"tsql_len", Len},
    {"tsql_left", Left},
    {"tsql_right", Right},
    {"tsql_substring", Substring},
    {"tsql_ltrim", LeftTrim},
    {"tsql_rtrim", [](Arguments a) -> Value { return WithoutTrailingBlanks(a[0].AsText()); }},
    {"tsql_charindex", CharIndex},
    {"tsql_replace",
     [](Arguments a) -> Value {
       return ReplaceAllNoCase(a[0].AsText(), a[1].AsText(), a[2].AsText());
     }},
    {"tsql_replicate", Replicate},
    {"tsql_char", Char},
    {"tsql_quotename",
     [](Arguments a) -> Value { return Concat('[', ReplaceAll(a[0].AsText(), "]", "]]"), ']'); }},
    {"tsql_like",
     [](Arguments a) -> Value { return MatchesPattern(a[0].AsText(), a[1].AsText()); }},
    {"tsql_year", [](Arguments a) -> Value { return FieldsOf(DateOf(a[0])).year; }},
    {"tsql_divide", Divide},
    {"tsql_remainder", Remainder},
    {"tsql_add",
     [](Arguments a) -> Value { return SumOfDecimals(a[0].ToNumber(), a[1].ToNumber()); }},
    {"tsql_exact", [](Arguments a) -> Value { return ToExactDigits(a[0].ToNumber()); }},
    {"tsql_check_single", CheckSingle},
    {"tsql_catalog_name", CatalogName},
    {"tsql_type_of_property", TypeOfProperty},
});

}  // namespace

// The code page is captured by reference and must outlive `sqlite`.
void DefineFunctions(Sqlite& sqlite, const CodePage& code_page) {
  sqlite.DefineCollation(kCollation, CompareTexts);
  for (const auto& [name, function] : kFunctions) sqlite.DefineFunction(name, function);
  sqlite.DefineFunction("tsql_convert",
                        [&code_page](Arguments a) { return ConvertCall(a, code_page); });
}

// `value` goes into the text unchanged, so it must already be a complete SQLite expression. The
// kinds are written as the numbers of their enumerators, which ConvertCall casts back.
std::string ConversionCall(std::string_view value, const SqlType& from, const SqlType& to) {
  return Concat("tsql_convert(", value, ',', static_cast<int>(from.kind), ',', from.scale, ',',
                static_cast<int>(to.kind), ',', to.length, ',', to.scale, ')');
}

}  // namespace tav::tsql
