#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/date.h"
#include "common/dictionary.h"

namespace tav {

class Value;

// One record, as column name to value. An absent key reads as Empty.
using Dictionary = BasicDictionary<Value>;
using List = std::vector<Dictionary>;

// A value of a database field or a dictionary entry. It takes 24 bytes, short texts included;
// long texts, bytes and lists are immutable and shared, so a copy is always cheap.
class Value {
 public:
  enum class Type { kEmpty, kNull, kBool, kInteger, kDouble, kDate, kText, kBytes, kList };

  Value() = default;  // Empty: nothing was ever set.
  static Value Null();
  static Value Bytes(std::string bytes);

  template <std::same_as<bool> Bool>  // A template, so that no pointer converts to it.
  Value(Bool flag) : data_(flag) {}
  template <std::integral Integer>
  requires(!std::same_as<Integer, bool>) Value(Integer number)
      : data_(static_cast<std::int64_t>(number)) {}
  Value(double number) : data_(number) {}
  Value(Date date) : data_(date) {}
  Value(std::string_view text);
  Value(const std::string& text) : Value(std::string_view(text)) {}
  Value(const char* text) : Value(std::string_view(text)) {}
  Value(List list);

  Type GetType() const;
  bool IsEmpty() const { return std::holds_alternative<std::monostate>(data_); }
  bool IsNull() const { return std::holds_alternative<NullTag>(data_); }
  bool HasValue() const { return !IsEmpty() && !IsNull(); }

  // Conversions. Empty and Null give "", 0 and false, but no date. A Boolean is "True" or "False",
  // and 1 or 0. Texts convert strictly (see number.h and date.h). What does not convert throws
  // kTypeMismatch, or kOverflow.
  std::string ToText() const;
  double ToNumber() const;
  std::int32_t ToInt() const;
  std::int64_t ToInt64() const;
  bool ToBool() const;
  Date ToDate() const;

  // The content of a value of that very type, valid while this object lives unchanged. Empty and
  // Null give an empty one; any other type throws kTypeMismatch.
  std::string_view AsText() const;
  std::string_view AsBytes() const;
  const List& AsList() const;

  // The same type and content; two lists are equal only as copies of one value.
  friend bool operator==(const Value& a, const Value& b);
  friend std::ostream& operator<<(std::ostream& out, const Value& value);

 private:
  struct NullTag {};
  struct ShortText {
    std::array<char, 15> bytes;
    std::uint8_t size;
  };
  using LongText = std::shared_ptr<const std::string>;
  struct Blob {
    std::shared_ptr<const std::string> bytes;
  };
  using SharedList = std::shared_ptr<const List>;

  std::variant<std::monostate, NullTag, bool, std::int64_t, double, Date, ShortText, LongText, Blob,
               SharedList>
      data_;
};

// The value, or `fallback` when it is Null.
inline Value IfNull(const Value& value, const Value& fallback) {
  return value.IsNull() ? fallback : value;
}

}  // namespace tav
