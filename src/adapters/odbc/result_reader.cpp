/*
 * Turns the current result of an executed statement into a Recordset. The columns are described
 * first, and the type found for each then decides in which C type Cell asks SQLGetData for its
 * values, row after row. Handle::Check stands around the ODBC calls: it throws on errors, and its
 * false ends the loops over rows and pieces. Moving on to a further result is left to the caller.
 */
#include "adapters/odbc/result_reader.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/text.h"

namespace tav::odbc {
namespace {

AdoType AdoTypeOf(SQLSMALLINT sql_type) {
  switch (sql_type) {
    case SQL_BIT:
      return AdoType::kBoolean;
    case SQL_TINYINT:
    case SQL_SMALLINT:
      return AdoType::kSmallInt;
    case SQL_INTEGER:
      return AdoType::kInteger;
    case SQL_BIGINT:
      return AdoType::kBigInt;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
      return AdoType::kNumeric;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return AdoType::kDouble;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
      return AdoType::kDBTimeStamp;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return AdoType::kBinary;
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
      return AdoType::kVarChar;
    // Wide text lands here, and so does any type not listed, such as a GUID or a time; Cell then
    // reads it as text.
    default:
      return AdoType::kVarWChar;
  }
}

Column Describe(const Handle& statement, SQLUSMALLINT number) {
  // Counted in characters with the terminator, so a name can have up to 255. The buffer starts as
  // zeros, and c_str() cuts it at the first one.
  constexpr SQLSMALLINT kMaxName = 256;
  std::u16string name(kMaxName, u'\0');
  SQLSMALLINT type = 0;
  statement.Check(SQLDescribeColW(statement.Get(), number, Wide(name), kMaxName, nullptr, &type,
                                  nullptr, nullptr, nullptr));
  return {FromUtf16(name.c_str()), AdoTypeOf(type)};
}

// One column of the current row.
class Cell {
 public:
  Cell(const Handle& statement, SQLUSMALLINT number) : statement_(statement), number_(number) {}

  Value Read(AdoType type) const {
    switch (type) {
      using enum AdoType;
      case kBoolean:
        return Make(Fixed<unsigned char>(SQL_C_BIT), [](auto bit) { return bit != 0; });
      case kSmallInt:
      case kInteger:
      case kBigInt:
        // The three integer types share one 64-bit read, so the driver widens the smaller ones.
        return Make(Fixed<std::int64_t>(SQL_C_SBIGINT), std::identity{});
      case kDouble:
        return Make(Fixed<double>(SQL_C_DOUBLE), std::identity{});
      case kNumeric:  // Through its digits, so that it becomes the nearest double on any driver.
        return Make(Long<char16_t>(SQL_C_WCHAR),
                    [](const auto& digits) { return Value(FromUtf16(digits)).ToNumber(); });
      case kDBTimeStamp:
        return Make(Fixed<SQL_TIMESTAMP_STRUCT>(SQL_C_TYPE_TIMESTAMP), ToDate);
      case kBinary:
        return Make(Long<char>(SQL_C_BINARY), Value::Bytes);
      default:
        return Make(Long<char16_t>(SQL_C_WCHAR), FromUtf16);
    }
  }

 private:
  template <class T, class Convert>
  static Value Make(std::optional<T> data, Convert convert) {
    // SQL NULL arrives as an empty optional and skips `convert`, so no converter has to deal with
    // it.
    return data ? Value(convert(std::move(*data))) : Value::Null();
  }

  static Date ToDate(const SQL_TIMESTAMP_STRUCT& t) {
    // The fraction of a second is not passed on: 10:00:00.997 becomes 10:00:00. A column of type
    // date comes here too, with its time set to zero by the driver.
    if (const auto date = MakeDate({t.year, t.month, t.day, t.hour, t.minute, t.second})) {
      return *date;
    }
    throw Error(errors::kOverflow, "ODBC", "日期超出范围");
  }

  template <class T>
  std::optional<T> Fixed(SQLSMALLINT c_type) const {
    T data{};
    SQLLEN length = 0;
    statement_.Check(SQLGetData(statement_.Get(), number_, c_type, &data, sizeof data, &length));
    return length == SQL_NULL_DATA ? std::nullopt : std::optional(data);
  }

  // A value of any length comes in pieces; each piece of a text ends in a terminator.
  template <class Unit>
  std::optional<std::basic_string<Unit>> Long(SQLSMALLINT c_type) const {
    std::array<Unit, 8192> piece;
    // The driver ends each piece of text with a terminator, which must not get into the data: 8191
    // of the 8192 units are text. Binary data has none and fills the whole piece.
    const std::size_t room = piece.size() - (c_type == SQL_C_BINARY ? 0 : 1);
    std::basic_string<Unit> data;
    SQLLEN bytes_left = 0;
    // A cut piece comes back as SQL_SUCCESS_WITH_INFO with a warning of class 01, which Check lets
    // pass as true.
    while (statement_.Check(
        SQLGetData(statement_.Get(), number_, c_type, piece.data(), sizeof piece, &bytes_left))) {
      // Must precede the division, since the NULL mark is a negative number and no length.
      if (bytes_left == SQL_NULL_DATA) return std::nullopt;
      const std::size_t left = static_cast<std::size_t>(bytes_left) / sizeof(Unit);
      // The driver reports what was left before this call, not what it copied. A text of 10000
      // characters first reports 20000 bytes, so 8191 characters are taken; the next call reports
      // 3618 bytes, and the remaining 1809 end the loop. SQL_NO_TOTAL means that the rest is
      // unknown, so the piece counts as full.
      const bool last = bytes_left != SQL_NO_TOTAL && left <= room;
      data.append(piece.data(), last ? left : room);
      if (last) break;
    }
    return data;
  }

  const Handle& statement_;
  SQLUSMALLINT number_;
};

}  // namespace

Recordset ReadResult(const Handle& statement) {
  SQLSMALLINT count = 0;
  statement.Check(SQLNumResultCols(statement.Get(), &count));
  std::vector<Column> columns;
  for (SQLUSMALLINT number = 1; number <= count; ++number) {
    columns.push_back(Describe(statement, number));
  }
  Recordset result(columns);
  // A statement without a result set has no cursor, and SQLFetch would fail on it; hence the test
  // of `count` first.
  while (count > 0 && statement.Check(SQLFetch(statement.Get()))) {
    std::vector<Value> row;
    row.reserve(columns.size());
    // Left to right, as many drivers allow SQLGetData only in rising column order. ODBC counts
    // columns from 1, the vector from 0.
    for (SQLUSMALLINT number = 1; number <= count; ++number) {
      row.push_back(Cell(statement, number).Read(columns[number - 1].type));
    }
    result.AddRecord(std::move(row));
  }
  return result;
}

}  // namespace tav::odbc
