/*
 * Answers questions about SQL types from one constant table, whose position for a row is the
 * number of its TypeKind. Searches by name or xtype cast the position they find back to a
 * TypeKind, so the table and the enum must change together. CommonType rests on the enum's order
 * as well, taking the later kind as the one that wins.
 */
#include "adapters/tsql/sql_type.h"

#include <algorithm>
#include <array>
#include <utility>

#include "common/text.h"

namespace tav::tsql {
namespace {

// In the order of TypeKind.
constexpr auto kTraits = std::to_array<TypeTraits>({
    {"NULL", Family::kUnknown, AdoType::kVariant, 0},
    {"binary", Family::kBytes, AdoType::kBinary, 173},
    {"varbinary", Family::kBytes, AdoType::kBinary, 165},
    {"char", Family::kText, AdoType::kChar, 175},
    {"varchar", Family::kText, AdoType::kVarChar, 167},
    {"nchar", Family::kText, AdoType::kWChar, 239},
    {"nvarchar", Family::kText, AdoType::kVarWChar, 231},
    {"timestamp", Family::kBytes, AdoType::kBinary, 189},
    {"bit", Family::kWhole, AdoType::kBoolean, 104},
    {"tinyint", Family::kWhole, AdoType::kSmallInt, 48},
    {"smallint", Family::kWhole, AdoType::kSmallInt, 52},
    {"int", Family::kWhole, AdoType::kInteger, 56},
    {"bigint", Family::kWhole, AdoType::kBigInt, 127},
    {"money", Family::kFraction, AdoType::kCurrency, 60},
    {"decimal", Family::kFraction, AdoType::kNumeric, 106},
    {"float", Family::kFraction, AdoType::kDouble, 62},
    {"datetime", Family::kDateTime, AdoType::kDBTimeStamp, 61},
});

// These lead one way only: `numeric` becomes kDecimal, which TraitsOf then names decimal.
constexpr auto kSynonyms = std::to_array<std::pair<std::string_view, TypeKind>>({
    {"integer", TypeKind::kInt},
    {"numeric", TypeKind::kDecimal},
    {"rowversion", TypeKind::kRowVersion},
    {"image", TypeKind::kVarBinary},
    {"text", TypeKind::kVarChar},
    {"ntext", TypeKind::kNVarChar},
});

// Money has a fixed precision of 19 with 4 decimals, and a rowversion fixed 8 bytes. Other kinds
// keep kAny in both fields.
SqlType TypeOfKind(TypeKind kind) {
  if (kind == TypeKind::kMoney) return {.kind = kind, .length = 19, .scale = 4};
  if (kind == TypeKind::kRowVersion) return {.kind = kind, .length = 8};
  return {.kind = kind};
}

}  // namespace

// The index is not checked, so each TypeKind needs its row. The reference stays valid for the
// whole run.
const TypeTraits& TraitsOf(TypeKind kind) { return kTraits[static_cast<std::size_t>(kind)]; }

bool IsNumber(const SqlType& type) {
  return FamilyOf(type) == Family::kWhole || FamilyOf(type) == Family::kFraction;
}

bool IsNational(const SqlType& type) {
  return type.kind == TypeKind::kNChar || type.kind == TypeKind::kNVarChar;
}

std::optional<SqlType> TypeNamed(std::string_view name) {
  // Starts at 1 to pass over the row of kUnknown, so that NULL is not taken for a type's name.
  for (std::size_t i = 1; i < kTraits.size(); ++i) {
    if (EqualsNoCase(kTraits[i].name, name)) return TypeOfKind(static_cast<TypeKind>(i));
  }
  for (const auto& [synonym, kind] : kSynonyms) {
    if (EqualsNoCase(synonym, name)) return TypeOfKind(kind);
  }
  return std::nullopt;
}

TypeKind KindOfXtype(std::int32_t xtype) {
  const auto* found = std::ranges::find(kTraits, xtype, &TypeTraits::xtype);
  // An xtype without a row gives kUnknown; 167 is found at position 4, which is kVarChar.
  return static_cast<TypeKind>(found == kTraits.end() ? 0 : found - kTraits.begin());
}

TypeKind KindOfLiteral(const Value& literal) {
  switch (literal.GetType()) {
    case Value::Type::kInteger:
      // 2147483647 is still an int, 2147483648 a bigint.
      return std::in_range<std::int32_t>(literal.ToInt64()) ? TypeKind::kInt : TypeKind::kBigInt;
    case Value::Type::kDouble:
      return TypeKind::kDecimal;
    case Value::Type::kText:
      return TypeKind::kVarChar;
    case Value::Type::kBytes:
      return TypeKind::kVarBinary;
    default:
      return TypeKind::kUnknown;
  }
}

SqlType CommonType(const SqlType& a, const SqlType& b) {
  SqlType common = a.kind < b.kind ? b : a;
  // Across families the winner keeps its own length and scale: int with money stays money of 19
  // and 4, and a bare NULL with varchar(10) stays varchar(10).
  if (FamilyOf(a) != FamilyOf(b)) return common;
  // Within a family, a length that differs is left open: varchar(10) with nvarchar(20) gives
  // nvarchar of any length, and decimal(10,2) with decimal(12,2) keeps only the scale of 2.
  if (a.length != b.length) common.length = SqlType::kAny;
  if (a.scale != b.scale) common.scale = SqlType::kAny;
  return common;
}

}  // namespace tav::tsql
