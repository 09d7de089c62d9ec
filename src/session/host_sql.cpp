/*
 * Builds short Select statements and runs SQL through the host's components, in two layers. The
 * OrThrow functions do the work and let the host's Error pass. OpenQuery and ExecuteSql wrap them
 * and turn an Error into an empty optional or false, while GetFieldValue and RecordExists reach
 * OpenQuery by way of ReadFirstValue. Nothing is kept between calls: a host object is created for
 * each statement.
 */
#include "session/host_sql.h"

#include <string>

#include "common/platform/host_services.h"
#include "common/text.h"
#include "session/login.h"
#include "session/messages.h"

namespace tav {
namespace {

// The result can still be "", since GetSharedPropsString swallows its errors. ExecuteSqlOrThrow
// relies on that to choose its route.
std::string SessionOf(std::string_view props) {
  return props.empty() ? GetSharedPropsString() : std::string(props);
}

// Table T, field F and condition "A=5" give "Select top 1 F From T Where A=5". There is no Order
// By, so a condition that fits several rows leaves open which of them is read.
std::string FieldQuery(std::string_view table, std::string_view field, std::string_view where) {
  return Concat("Select top 1 ", field, " From ", table, where.empty() ? "" : " Where ", where);
}

// The Case yields one row holding 1 or 0 even for an empty table, so RecordExistsOrThrow can read
// the first column without testing for the end.
std::string ExistsQuery(std::string_view table, std::string_view where) {
  return Concat("Select Case When Exists(Select 1 from ", table, where.empty() ? "" : " where ",
                where, ") Then 1 Else 0 End");
}

// The first value of a query, or Empty after a failure. A failed query is shown twice: with its
// own reason, and as the value that could not be read.
Value ReadFirstValue(const std::string& sql, const Value& fallback, std::string_view props,
                     bool showErr) {
  if (const auto result = OpenQuery(sql, props, showErr)) return FirstValue(*result, fallback);
  if (showErr) ShowWarning(Concat("查询没有返回结果\r执行语句:\r", sql));
  return {};
}

}  // namespace

Recordset OpenQueryOrThrow(std::string_view sql, std::string_view props) {
  const std::string session = SessionOf(props);
  return CreateObject<ClassInfo>()->GetData(session, sql);
}

void ExecuteSqlOrThrow(std::string_view sql, std::string_view props) {
  // A session goes through the update component; without one the statement runs on the
  // application's own connection.
  if (const std::string session = SessionOf(props); !session.empty()) {
    CreateObject<ClassUpdate>()->SaveItem(session, sql);
  } else {
    CreateObject<AppConnection>()->Execute(sql);
  }
}

Value GetFieldValueOrThrow(std::string_view table, std::string_view field, std::string_view where,
                           const Value& fallback, std::string_view props) {
  return FirstValue(OpenQueryOrThrow(FieldQuery(table, field, where), props), fallback);
}

bool RecordExistsOrThrow(std::string_view table, std::string_view where, std::string_view props) {
  return OpenQueryOrThrow(ExistsQuery(table, where), props)[0].ToInt() == 1;
}

void ShowSqlFailure(const Error& error, std::string_view sql) {
  ShowWarning(Concat(error.Description(), kCrLf, sql));
}

std::optional<Recordset> OpenQuery(std::string_view sql, std::string_view props, bool showErr) {
  if (IsBlank(sql)) return std::nullopt;
  try {
    return OpenQueryOrThrow(sql, props);
  } catch (const Error& error) {
    if (showErr) ShowSqlFailure(error, sql);
    return std::nullopt;
  }
}

bool ExecuteSql(std::string_view sql, std::string_view props, bool showErr) {
  if (IsBlank(sql)) return false;
  try {
    ExecuteSqlOrThrow(sql, props);
    return true;
  } catch (const Error& error) {
    if (showErr) ShowSqlFailure(error, sql);
    return false;
  }
}

Value GetFieldValue(std::string_view table, std::string_view field, std::string_view where,
                    const Value& fallback, std::string_view props, bool showErr) {
  return ReadFirstValue(FieldQuery(table, field, where), fallback, props, showErr);
}

bool RecordExists(std::string_view table, std::string_view where, std::string_view props,
                  bool showErr) {
  // An empty table name must be caught here, because the statement built around it would not be
  // blank and would pass OpenQuery's test.
  return !table.empty() &&
         ReadFirstValue(ExistsQuery(table, where), 0, props, showErr).ToInt() == 1;
}

}  // namespace tav
