#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/recordset.h"

namespace tav::tsql {

// In rising precedence: where two types meet, the earlier is converted to the later.
enum class TypeKind : std::uint8_t {
  kUnknown,  // Of a bare NULL, and of a value that is taken as it comes.
  kBinary,
  kVarBinary,
  kChar,
  kVarChar,
  kNChar,
  kNVarChar,
  kRowVersion,
  kBit,
  kTinyInt,
  kSmallInt,
  kInt,
  kBigInt,
  kMoney,
  kDecimal,
  kFloat,
  kDateTime,
};

// The kinds of one family are stored alike, and compare without a conversion.
enum class Family { kUnknown, kBytes, kText, kWhole, kFraction, kDateTime };

struct SqlType {
  static constexpr std::int32_t kAny = -1;

  TypeKind kind = TypeKind::kUnknown;
  std::int32_t length = kAny;  // Or the precision of a decimal.
  std::int32_t scale = kAny;
};

struct TypeTraits {
  std::string_view name;
  Family family;
  AdoType ado_type;
  std::int32_t xtype;  // Its number in syscolumns.
};

const TypeTraits& TraitsOf(TypeKind kind);
inline Family FamilyOf(const SqlType& type) { return TraitsOf(type.kind).family; }
bool IsNumber(const SqlType& type);
bool IsNational(const SqlType& type);

// The type that a name stands for. Only a type that takes no length comes with one set.
std::optional<SqlType> TypeNamed(std::string_view name);
TypeKind KindOfXtype(std::int32_t xtype);
TypeKind KindOfLiteral(const Value& literal);

// The type that can hold the values of both.
SqlType CommonType(const SqlType& a, const SqlType& b);

}  // namespace tav::tsql
