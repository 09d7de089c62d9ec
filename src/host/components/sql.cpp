#include "host/components/sql.h"

#include "common/date.h"
#include "common/text.h"

namespace tav::host {

std::string Literal(const Value& value) {
  switch (value.GetType()) {
    using enum Value::Type;
    case kEmpty:
    case kNull:
      return "NULL";
    case kBool:
      return value.ToBool() ? "1" : "0";
    case kInteger:
    case kDouble:
      return value.ToText();
    case kDate:  // With the "T", the server reads it the same in every language.
      return Concat('\'', ReplaceAll(FormatDateTime(value.ToDate()), " ", "T"), '\'');
    case kBytes:
      return Concat("0x", ToHex(value.AsBytes()));
    default:
      return Concat("N'", ReplaceAll(value.AsText(), "'", "''"), '\'');
  }
}

Value Scalar(Connection& connection, std::string_view sql) {
  const Recordset rows = connection.Execute(sql);
  return rows.Eof() ? Value() : rows[0];
}

bool Exists(Connection& connection, std::string_view table, std::string_view condition) {
  return !connection.Execute(Concat("SELECT TOP 1 1 FROM ", table, " WHERE ", condition)).Eof();
}

Write::Write(Connection& connection) : Transaction(connection) {
  connection.Execute("EXEC sp_getapplock @Resource = 'tavhost.write', @LockMode = 'Exclusive'");
}

}  // namespace tav::host
