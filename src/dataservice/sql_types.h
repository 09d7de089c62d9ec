#pragma once

// The types of fields: from ADO data types to SQL column types, and values as texts of those types.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/schema.h"
#include "common/value.h"

namespace tav {

// SQL Server's system type numbers.
enum class XType : std::int32_t {
  kUniqueIdentifier = 36,
  kDateTime = 61,
  kBit = 104,
  kDecimal = 106,
  kVarChar = 167,
  kNVarChar = 231,
};

XType AdoTypeToXType(std::int32_t ado_type);

// The FValueType of a plain field. A text column is at least 10 long.
std::string GetFieldSqlType(XType type, std::int32_t precision);

// The type of a column in a custom class's table.
std::string AdoTypeToSqlType(std::int32_t ado_type, std::int32_t size);

// How the values of a field are written, by its FValueType.
enum class ValueKind { kDecimal, kBit, kDateTime, kText };
ValueKind KindOfValueType(std::string_view FValueType);

// A stored value as the text of its cell: the number that it begins with; "1" or "0";
// "yyyy/mm/dd hh:mm:ss", or "Null" for no date; the trimmed text.
std::string FieldValueToCell(ValueKind kind, const Value& value);

// That text as an SQL literal.
std::string FieldValueToSql(const Field& field, const Value& value);

// A table or column name from the account set's metadata: in brackets, unless it is a plain one.
std::string SqlIdentifier(std::string_view name);

}  // namespace tav
