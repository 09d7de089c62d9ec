/*
 * Maps ADO type numbers to SQL column types, and turns stored values into cell texts and SQL
 * literals. The two halves meet in FValueType: GetFieldSqlType builds such a type text, and
 * KindOfValueType reads one by substring to choose how a value is written. FieldValueToSql builds
 * on FieldValueToCell, so a cell and a literal carry the same text and differ in quoting alone.
 */
#include "dataservice/sql_types.h"

#include <algorithm>

#include "common/number.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// Serves both as cell text and as the bare SQL keyword, so FieldValueToSql compares against it to
// leave it unquoted.
constexpr std::string_view kNoDate = "Null";

std::string NumberText(const Value& value) {
  const bool is_number = value.GetType() == Value::Type::kDouble;
  return NumberToText(is_number ? value.ToNumber() : LeadingNumber(value.ToText()));
}

std::string BitText(std::string_view text) {
  return text == "1" || ContainsNoCase(text, "True") ? "1" : "0";
}

std::string DateTimeText(const Value& value) {
  if (value.GetType() == Value::Type::kDate) return FormatDateTime(value.ToDate(), '/');
  const std::string text = value.ToText();
  if (IsBlank(text)) return std::string(kNoDate);
  const std::optional<Date> date = ParseDate(Trim(text));
  // Text that does not parse as a date is passed on trimmed, not dropped; FieldValueToSql then
  // quotes it.
  return date ? FormatDateTime(*date, '/') : std::string(Trim(text));
}

}  // namespace

XType AdoTypeToXType(std::int32_t ado_type) {
  switch (static_cast<AdoType>(ado_type)) {
    case AdoType::kInteger:
    case AdoType::kDouble:
    case AdoType::kCurrency:
      return XType::kDecimal;
    case AdoType::kDate:
    case AdoType::kDBTimeStamp:
      return XType::kDateTime;
    case AdoType::kBoolean:
      return XType::kBit;
    case AdoType::kVarWChar:
      return XType::kNVarChar;
    default:
      return XType::kVarChar;
  }
}

std::string GetFieldSqlType(XType type, std::int32_t precision) {
  switch (type) {
    case XType::kVarChar:
    case XType::kNVarChar:
      // A precision of 4 gives " Varchar(10) ", one of 50 gives " Varchar(50) ".
      return Concat(" Varchar(", std::max(precision, 10), ") ");
    case XType::kDateTime:
      return " DateTime";
    case XType::kBit:
      return " bit ";
    case XType::kDecimal:
      return " Decimal(28,10) ";
    case XType::kUniqueIdentifier:
      return "Varchar(100)";
  }
  // Reached when the number cast to XType matches none of its enumerators.
  return "";
}

std::string AdoTypeToSqlType(std::int32_t ado_type, std::int32_t size) {
  switch (static_cast<AdoType>(ado_type)) {
    case AdoType::kInteger:
      return "int";
    case AdoType::kDouble:
      return "decimal(18,2)";
    case AdoType::kCurrency:
      return "money";
    case AdoType::kDate:
    case AdoType::kDBTimeStamp:
      return "datetime";
    case AdoType::kBoolean:
      return "bit";
    case AdoType::kChar:
    case AdoType::kWChar:
      return Concat("char(", size, ')');
    case AdoType::kVarChar:
      return Concat("varchar(", size, ')');
    default:
      return "varchar(255)";
  }
}

// Substring tests cope with the padding and lengths in the type text: " Decimal(28,10) " is
// kDecimal. "Varchar(100)" and "int" match no test and count as text.
ValueKind KindOfValueType(std::string_view FValueType) {
  if (ContainsNoCase(FValueType, "Decimal")) return ValueKind::kDecimal;
  if (ContainsNoCase(FValueType, "bit")) return ValueKind::kBit;
  if (ContainsNoCase(FValueType, "Datetime")) return ValueKind::kDateTime;
  return ValueKind::kText;
}

std::string FieldValueToCell(ValueKind kind, const Value& value) {
  switch (kind) {
    case ValueKind::kDecimal:
      return NumberText(value);
    case ValueKind::kBit:
      return BitText(value.ToText());
    case ValueKind::kDateTime:
      return DateTimeText(value);
    case ValueKind::kText:
      break;
  }
  return value.GetType() == Value::Type::kText ? std::string(Trim(value.AsText())) : value.ToText();
}

std::string FieldValueToSql(const Field& field, const Value& value) {
  const ValueKind kind = KindOfValueType(field.FValueType);
  const std::string text = FieldValueToCell(kind, value);
  // A missing date must stay bare, since 'Null' in quotes would be a string and not the SQL null.
  const bool quoted = kind == ValueKind::kText || (kind == ValueKind::kDateTime && text != kNoDate);
  return quoted ? SqlValue(text) : text;
}

std::string SqlIdentifier(std::string_view name) {
  return IsPlainIdentifier(name) ? std::string(name) : SqlName(name);
}

}  // namespace tav
