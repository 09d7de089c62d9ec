/*
 * Converts a Value to a SQL type as assignments and casts need it. Convert passes Null through and
 * picks a function by the family of the target type; that function then looks at the type the
 * value has now. Numbers and dates are checked against the range of the target, while texts and
 * bytes are cut or refused according to the conversion's Excess. Decimal values are held as
 * doubles, so RoundToScale is what brings them back to their decimal digits. Failures leave as
 * errors through the Fail functions.
 */
#include "adapters/tsql/conversion.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "adapters/tsql/failure.h"
#include "common/date.h"
#include "common/number.h"

namespace tav::tsql {
namespace {

using Type = Value::Type;

constexpr double kSecondsPerDay = 86400;
constexpr int kFirstYear = 1753;
constexpr std::int32_t kMaxScale = 38;

// Bytes are shown as 0x and hex digits in the message, other values as their text.
[[noreturn]] void FailConversion(const Value& value, const SqlType& to) {
  const bool bytes = value.GetType() == Type::kBytes;
  FailWith(kConversionFailed, "在将值 '", bytes ? "0x" + ToHex(value.AsBytes()) : value.ToText(),
           "' 转换成数据类型 ", TraitsOf(to.kind).name, " 时失败。");
}

[[noreturn]] void FailOverflow(const Value& value, const SqlType& to) {
  FailWith(errors::kValueTooLong, "将值 ", value.ToText(), " 转换为数据类型 ",
           TraitsOf(to.kind).name, " 时出现算术溢出错误。");
}

[[noreturn]] void FailTruncation() {
  FailWith(errors::kValueTooLong, "将截断字符串或二进制数据。");
}

// The table is computed at compile time and covers exponents 0 to 38. For any other, a negative
// one included, at() throws std::out_of_range.
double PowerOfTen(std::int32_t exponent) {
  static constexpr auto kPowers = [] {
    std::array<double, kMaxScale + 1> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = 10 * powers[i - 1];
    return powers;
  }();
  return kPowers.at(static_cast<std::size_t>(exponent));
}

// A half goes away from zero, judged by the decimal digits: 1.005 is a half.
double RoundToScale(double number, std::int32_t scale) {
  const double unit = PowerOfTen(scale);
  const double scaled = number * unit;
  // From 1e15 on a double has hardly any digits left for a fraction, and a number that already
  // fits the scale needs no rounding. Both come back unchanged.
  if (std::fabs(scaled) >= 1e15 || std::round(scaled) / unit == number) return number;
  // For 1.005 and scale 2 the product is 100.49999999999999, which round alone would take down to
  // 100. Its decimal digits give 100.5, so the result is 1.01.
  return std::round(ToExactDigits(scaled)) / unit;
}

std::int64_t ParseWhole(const Value& value, const SqlType& to) {
  std::string_view text = Trim(value.AsText());
  // from_chars does not accept a plus sign. In "+-5" the plus stays, so that the text is refused
  // and not read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  // Blank text counts as 0, and so does a lone plus sign.
  if (text.empty()) return 0;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // The whole text must be used up, so "12.5" fails. A number too large for 64 bits also fails
  // here, as a conversion and not as an overflow.
  if (error != std::errc{} || end != text.end()) FailConversion(value, to);
  return number;
}

std::int64_t WholeOfBytes(std::string_view bytes, const SqlType& to) {
  std::uint64_t number = 0;
  // The first byte is the highest. With more than eight bytes, the leading ones are shifted out.
  for (const char byte : bytes) number = number << 8 | static_cast<unsigned char>(byte);
  // Other types than bigint take the low 32 bits with their sign: FF FF FF FF becomes -1, but
  // 4294967295 as a bigint.
  return to.kind == TypeKind::kBigInt ? static_cast<std::int64_t>(number)
                                      : static_cast<std::int32_t>(number);
}

bool Holds(TypeKind kind, std::int64_t number) {
  if (kind == TypeKind::kTinyInt) return std::in_range<std::uint8_t>(number);
  if (kind == TypeKind::kSmallInt) return std::in_range<std::int16_t>(number);
  return kind == TypeKind::kBigInt || std::in_range<std::int32_t>(number);
}

std::int64_t WholeOf(const Value& value, const SqlType& to) {
  switch (value.GetType()) {
    case Type::kText:
      return ParseWhole(value, to);
    case Type::kBytes:
      return WholeOfBytes(value.AsBytes(), to);
    case Type::kDouble:
      // The cast below is only defined within the 64-bit range. Written as a negation, the test
      // refuses NaN as well.
      if (!(std::fabs(value.ToNumber()) < 0x1p63)) FailOverflow(value, to);
      // The fraction is cut off, not rounded: 2.9 becomes 2 and -2.9 becomes -2.
      return static_cast<std::int64_t>(value.ToNumber());
    case Type::kDate:
      FailConversion(value, to);
    default:
      return value.ToInt64();
  }
}

Value ToBit(const Value& value, const SqlType& to) {
  // Handled apart, because WholeOf would cut 0.5 down to 0.
  if (value.GetType() == Type::kDouble) return value.ToBool();
  if (value.GetType() == Type::kText) {
    if (EqualsNoCase(Trim(value.AsText()), "true")) return true;
    if (EqualsNoCase(Trim(value.AsText()), "false")) return false;
  }
  return WholeOf(value, to) != 0;
}

Value ToWhole(const Value& value, const SqlType& to) {
  if (to.kind == TypeKind::kBit) return ToBit(value, to);
  const std::int64_t number = WholeOf(value, to);
  // The message shows the whole number that did not fit: 300.7 for a tinyint is reported as 300.
  if (!Holds(to.kind, number)) FailOverflow(number, to);
  return number;
}

double FractionOf(const Value& value, const SqlType& to) {
  const Type type = value.GetType();
  if (type == Type::kBytes || type == Type::kDate) FailConversion(value, to);
  if (type != Type::kText) return value.ToNumber();
  // Blank text is 0 for float and money. For a decimal it is left to ParseNumber like any other
  // text.
  if (to.kind != TypeKind::kDecimal && IsBlank(value.AsText())) return 0;
  const std::optional<double> number = ParseNumber(value.AsText());
  if (!number) FailConversion(value, to);
  return *number;
}

Value ToFraction(const Value& value, const SqlType& to) {
  const double number = FractionOf(value, to);
  if (!std::isfinite(number)) FailOverflow(value, to);
  if (to.length == SqlType::kAny || to.scale == SqlType::kAny) return number;
  const double rounded = RoundToScale(number, to.scale);
  // Checked after rounding, which may add a digit. A decimal(5,2) must stay below 1000: 999.994
  // becomes 999.99 and fits, while 999.996 becomes 1000 and overflows.
  if (std::fabs(rounded) >= PowerOfTen(to.length - to.scale)) FailOverflow(value, to);
  return rounded;
}

std::optional<Date> DateOfText(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return kEmptyDate;
  // Eight digits are a date without separators: 20240131 is parsed as 2024-01-31.
  if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
    return ParseDate(Concat(text.substr(0, 4), '-', text.substr(4, 2), '-', text.substr(6)));
  }
  return ParseDate(text);
}

std::optional<Date> DateOfDays(double days) {
  if (!(std::fabs(days) < 2958464)) return std::nullopt;  // The days up to the year 10000.
  // Days count from kEmptyDate and are rounded to whole seconds: 1.5 is 129600 seconds after it.
  return kEmptyDate + std::chrono::seconds{std::llround(days * kSecondsPerDay)};
}

Value ToDateTime(const Value& value, const SqlType& to) {
  if (value.GetType() == Type::kDate) return value;
  const std::optional<Date> date = value.GetType() == Type::kText
                                       ? DateOfText(value.AsText())
                                       : DateOfDays(FractionOf(value, to));
  // Text that is no date, a number out of range and a year before 1753 all give the same error. A
  // value that is already a date has returned above without this check.
  if (!date || FieldsOf(*date).year < kFirstYear) FailConversion(value, to);
  return *date;
}

std::string TextOf(const Value& value, const Conversion& conversion) {
  switch (value.GetType()) {
    case Type::kBytes:
      FailConversion(value, conversion.to);
    case Type::kDate:
      FailUnsupported("将日期转换为文本");
    case Type::kDouble: {
      const SqlType& from = conversion.from;
      if (from.scale == SqlType::kAny) return value.ToText();
      const int decimals = from.kind == TypeKind::kMoney ? 2 : from.scale;
      std::string text = NumberToText(RoundToScale(value.ToNumber(), decimals));
      if (decimals == 0 || Contains(text, "E")) return text;
      if (!Contains(text, ".")) text += '.';
      // Fills up with zeros to the scale of the source type: with two decimals, 3.5 becomes 3.50,
      // and 3 first gets its point and then becomes 3.00.
      text.resize(text.find('.') + 1 + static_cast<std::size_t>(decimals), '0');
      return text;
    }
    default:
      return std::to_string(value.ToInt64());
  }
}

// A national text is measured in UTF-16 units, any other in the bytes of the code page.
std::size_t WidthOf(std::string_view text, const SqlType& type, const CodePage& code_page) {
  // A character beyond the Basic Multilingual Plane counts as two in a national text.
  return IsNational(type) ? ToUtf16(text).size() : code_page.Width(text);
}

std::string LeftOf(std::string_view text, const SqlType& type, const CodePage& code_page) {
  const auto length = static_cast<std::size_t>(type.length);
  if (!IsNational(type)) return std::string(code_page.Left(text, length));
  return FromUtf16(ToUtf16(text).substr(0, length));
}

Value FitText(const Value& value, const SqlType& to, Excess excess, const CodePage& code_page) {
  const std::string_view text = value.AsText();
  const auto length = static_cast<std::size_t>(to.length);
  const bool padded = to.kind == TypeKind::kChar || to.kind == TypeKind::kNChar;
  // Neither measure exceeds the size in UTF-8.
  if (to.length == SqlType::kAny || (!padded && text.size() <= length)) return value;

  std::string kept = LeftOf(text, to, code_page);
  // Losing nothing but blanks is no truncation: "abc  " fits a varchar(3) even under kRefuse,
  // while "abcd" fails there and is otherwise cut to "abc".
  const bool whole = text.starts_with(kept) && IsBlank(text.substr(kept.size()));
  if (!whole && excess == Excess::kRefuse) FailTruncation();
  // The fixed-width types are filled with blanks in the measure of their own type: "ab" in a
  // char(5) gets three.
  if (padded) kept.append(length - WidthOf(kept, to, code_page), ' ');
  return kept;
}

Value ToText(const Value& value, const Conversion& conversion, const CodePage& code_page) {
  if (value.GetType() == Type::kText) {
    return FitText(value, conversion.to, conversion.excess, code_page);
  }
  // Digits are never dropped from a number.
  return FitText(TextOf(value, conversion), conversion.to, Excess::kRefuse, code_page);
}

std::string BytesOfText(std::string_view text, const CodePage& code_page) {
  std::string bytes;
  while (!text.empty()) {
    // Must come before TakeChar, which removes the character from the text.
    const std::string_view character = LeftChars(text, 1);
    // kByte255 stands for the single byte FF and does not go through the code page.
    bytes += TakeChar(text) == kByte255 ? "\xFF" : code_page.Encode(character);
  }
  return bytes;
}

// A number keeps to the right: it is padded and cut on the left.
std::string BytesOfWhole(std::int64_t number, const Conversion& conversion) {
  const SqlType& to = conversion.to;
  const std::int32_t natural = conversion.from.kind == TypeKind::kBigInt ? 8 : 4;
  const bool natural_fits = to.length == SqlType::kAny || to.length > natural;
  // A varbinary with room to spare takes the natural size, so an int in a varbinary(10) has 4
  // bytes. Otherwise the declared length holds: 1 in a binary(8) is seven zero bytes and 01, and
  // 65537 in a binary(2) is 00 01.
  const std::int32_t size = to.kind == TypeKind::kVarBinary && natural_fits ? natural : to.length;
  std::string bytes(static_cast<std::size_t>(size == SqlType::kAny ? natural : size), '\0');
  // Widening to 64 bits first keeps the sign: -1 in a binary(8) is eight bytes FF.
  auto rest = static_cast<std::uint64_t>(number);
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte, rest >>= 8) {
    *byte = static_cast<char>(rest & 0xFF);
  }
  return bytes;
}

Value ToBytes(const Value& value, const Conversion& conversion, const CodePage& code_page) {
  const SqlType& to = conversion.to;
  const Type type = value.GetType();
  if (type == Type::kDouble || type == Type::kDate) FailConversion(value, to);
  if (type != Type::kText && type != Type::kBytes) {
    return Value::Bytes(BytesOfWhole(value.ToInt64(), conversion));
  }
  if (type == Type::kBytes && to.length == SqlType::kAny) return value;

  std::string bytes =
      type == Type::kText ? BytesOfText(value.AsText(), code_page) : std::string(value.AsBytes());
  if (to.length != SqlType::kAny) {
    const auto length = static_cast<std::size_t>(to.length);
    if (bytes.size() > length && conversion.excess == Excess::kRefuse) FailTruncation();
    // Unlike numbers, texts and bytes keep to the left: 01 02 in a binary(4) becomes 01 02 00 00.
    // A varbinary is cut when too long, but not padded.
    if (bytes.size() > length || to.kind != TypeKind::kVarBinary) bytes.resize(length);
  }
  return Value::Bytes(std::move(bytes));
}

}  // namespace

Value Convert(const Value& value, const Conversion& conversion, const CodePage& code_page) {
  // Null stays Null for every target, so the functions above can count on a value.
  if (!value.HasValue()) return Value::Null();
  switch (FamilyOf(conversion.to)) {
    case Family::kBytes:
      return ToBytes(value, conversion, code_page);
    case Family::kText:
      return ToText(value, conversion, code_page);
    case Family::kWhole:
      return ToWhole(value, conversion.to);
    case Family::kFraction:
      return ToFraction(value, conversion.to);
    case Family::kDateTime:
      return ToDateTime(value, conversion.to);
    default:
      return value;
  }
}

// Adds without the noise of binary fractions: the sum is rounded to the smallest scale that holds
// both numbers exactly. For 0.1 and 0.2 that scale is 1, so 0.30000000000000004 becomes 0.3.
double SumOfDecimals(double a, double b) {
  std::int32_t scale = 0;
  while (scale < kMaxScale && (RoundToScale(a, scale) != a || RoundToScale(b, scale) != b)) ++scale;
  return RoundToScale(a + b, scale);
}

}  // namespace tav::tsql
