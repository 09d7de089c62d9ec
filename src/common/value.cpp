/*
 * Backs a database field or dictionary entry with one variant: the constructors choose the
 * alternative and GetType maps it to a public type. The conversions lean on each other: ToInt
 * narrows ToInt64, which rounds ToNumber, and what is neither number nor flag ends in AsText. That
 * accessor is also the type check, giving "" for Empty and Null and throwing for whatever is not
 * text. Equality and stream output branch on GetType as well.
 */
#include "common/value.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <utility>

#include "common/error.h"
#include "common/number.h"

namespace tav {
namespace {

static_assert(sizeof(Value) <= 24, "a large export holds millions of these");

[[noreturn]] void ThrowMismatch() { throw Error(errors::kTypeMismatch, "Value", "类型不匹配"); }
[[noreturn]] void ThrowOverflow() { throw Error(errors::kOverflow, "Value", "溢出"); }

// Turns a parser's empty result into kTypeMismatch, so the parsers themselves need not throw for
// text they reject.
template <class T>
T Converted(const std::optional<T>& result) {
  if (!result) ThrowMismatch();
  return *result;
}

}  // namespace

Value Value::Null() {
  Value value;
  value.data_ = NullTag{};
  return value;
}

Value Value::Bytes(std::string bytes) {
  Value value;
  value.data_ = Blob{std::make_shared<const std::string>(std::move(bytes))};
  return value;
}

Value::Value(std::string_view text) {
  // Up to 15 bytes stay inside the object; 16 or more go to a shared string. The size counts UTF-8
  // bytes, so five three-byte characters still fit.
  if (text.size() > sizeof(ShortText::bytes)) {
    data_ = std::make_shared<const std::string>(text);
    return;
  }
  auto& short_text = data_.emplace<ShortText>();
  std::ranges::copy(text, short_text.bytes.begin());
  short_text.size = static_cast<std::uint8_t>(text.size());
}

Value::Value(List list) : data_(std::make_shared<const List>(std::move(list))) {}

Value::Type Value::GetType() const {
  using enum Type;
  // The order must follow the alternatives of data_, because index() picks the entry. kText stands
  // twice, for ShortText and LongText, which hides the storage from callers.
  static constexpr std::array<Type, std::variant_size_v<decltype(data_)>> kByAlternative = {
      kEmpty, kNull, kBool, kInteger, kDouble, kDate, kText, kText, kBytes, kList};
  return kByAlternative[data_.index()];
}

std::string Value::ToText() const {
  switch (GetType()) {
    case Type::kBool:
      return std::get<bool>(data_) ? "True" : "False";
    case Type::kInteger:
      return std::to_string(std::get<std::int64_t>(data_));
    case Type::kDouble:
      return NumberToText(std::get<double>(data_));
    case Type::kDate:
      return DateToText(std::get<Date>(data_));
    default:
      return std::string(AsText());
  }
}

double Value::ToNumber() const {
  switch (GetType()) {
    case Type::kEmpty:
    case Type::kNull:
      return 0;
    case Type::kBool:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::kInteger:
      return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::kDouble:
      return std::get<double>(data_);
    default:
      // A date also lands here and throws in AsText, so it has no number.
      return Converted(ParseNumber(AsText()));
  }
}

std::int32_t Value::ToInt() const {
  const std::int64_t number = ToInt64();
  if (!std::in_range<std::int32_t>(number)) ThrowOverflow();
  return static_cast<std::int32_t>(number);
}

std::int64_t Value::ToInt64() const {
  // Integers skip the detour through double, which is exact only up to 2^53: 9007199254740993
  // would come back as 9007199254740992.
  if (const auto* number = std::get_if<std::int64_t>(&data_)) return *number;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double rounded = std::nearbyint(ToNumber());
  // Casting a double outside the target range is undefined, so NaN and magnitudes from 2^63 on
  // must throw before the cast.
  if (std::isnan(rounded) || std::fabs(rounded) >= 0x1p63) ThrowOverflow();
  return static_cast<std::int64_t>(rounded);
}

bool Value::ToBool() const {
  return GetType() == Type::kText ? Converted(ParseBool(AsText())) : ToNumber() != 0;
}

Date Value::ToDate() const {
  if (const auto* date = std::get_if<Date>(&data_)) return *date;
  return Converted(ParseDate(AsText()));
}

std::string_view Value::AsText() const {
  if (const auto* text = std::get_if<ShortText>(&data_)) return {text->bytes.data(), text->size};
  if (const auto* text = std::get_if<LongText>(&data_)) return **text;
  if (HasValue()) ThrowMismatch();
  return "";
}

std::string_view Value::AsBytes() const {
  if (const auto* blob = std::get_if<Blob>(&data_)) return *blob->bytes;
  if (HasValue()) ThrowMismatch();
  return "";
}

const List& Value::AsList() const {
  if (const auto* list = std::get_if<SharedList>(&data_)) return **list;
  if (HasValue()) ThrowMismatch();
  // Static, because the caller gets a reference that has to outlive this call.
  static const List kNone;
  return kNone;
}

bool operator==(const Value& a, const Value& b) {
  if (a.GetType() != b.GetType()) return false;
  switch (a.GetType()) {
    case Value::Type::kInteger:
      return a.ToInt64() == b.ToInt64();
    case Value::Type::kDate:
      return a.ToDate() == b.ToDate();
    case Value::Type::kText:
      return a.AsText() == b.AsText();
    case Value::Type::kBytes:
      return a.AsBytes() == b.AsBytes();
    case Value::Type::kList:
      // Copies share one list object, so comparing addresses tells copies from lists that merely
      // look alike.
      return &a.AsList() == &b.AsList();
    default:
      // Empty and Null both convert to 0 and so equal themselves; the type check above keeps them
      // from equalling each other.
      return a.ToNumber() == b.ToNumber();
  }
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  switch (value.GetType()) {
    case Value::Type::kEmpty:
      return out << "Empty";
    case Value::Type::kNull:
      return out << "Null";
    case Value::Type::kText:
      return out << '"' << value.AsText() << '"';
    case Value::Type::kBytes:
      return out << "0x" << ToHex(value.AsBytes());
    case Value::Type::kList:
      return out << "a list of " << value.AsList().size();
    default:
      return out << value.ToText();
  }
}

}  // namespace tav
