// An ODBC driver for the failures that only a server has: errors late in a batch, a lost
// connection, and a decimal that the driver turns into a double other than the nearest one. A
// batch is a script with one word per result:
//
//   count           a row count
//   fail:STATE      an error with that SQLSTATE; after 08S01 the connection stays lost
//   info:STATE      the same diagnostic, but returned as a remark on a success
//   history         an error whose text lists the batches that came before
//   decimal:DIGITS  one row of a decimal column "n"
//
// Any other word is a row count too. Each diagnostic comes twice, as some do from real drivers.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>

#include <sql.h>
#include <sqlext.h>

namespace {

struct Object {
  Object* connection = nullptr;
  std::istringstream script;
  std::string state;
  std::string message;
  std::string history;
  bool lost = false;
  std::string decimal;  // Of the current result, which has a row when this is not empty.
  bool fetched = false;
};

Object& Get(SQLHANDLE handle) { return *static_cast<Object*>(handle); }

void Put(const std::string& text, void* buffer, std::size_t size) {
  std::strncpy(static_cast<char*>(buffer), text.c_str(), size - 1)[size - 1] = '\0';
}

SQLRETURN NextResult(Object& statement) {
  Object& connection = *statement.connection;
  statement.state.clear();
  statement.decimal.clear();
  std::string word = "fail:08S01";
  if (!connection.lost && !(statement.script >> word)) return SQL_NO_DATA;
  if (word.starts_with("decimal:")) {
    statement.decimal = word.substr(8);
    statement.fetched = false;
    return SQL_SUCCESS;
  }
  const bool history = word == "history";
  if (!history && word.find(':') == std::string::npos) return SQL_SUCCESS;

  statement.state = history ? "42000" : word.substr(5);
  statement.message = "[Driver][SQL Server]" + (history ? connection.history : "scripted " + word);
  connection.lost = statement.state == "08S01";
  return word.starts_with("info:") ? SQL_SUCCESS_WITH_INFO : SQL_ERROR;
}

}  // namespace

SQLRETURN SQLAllocHandle(SQLSMALLINT, SQLHANDLE parent, SQLHANDLE* handle) {
  *handle = new Object{.connection = static_cast<Object*>(parent)};
  return SQL_SUCCESS;
}

SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle) {
  delete &Get(handle);
  return SQL_SUCCESS;
}

SQLRETURN SQLDriverConnect(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                           SQLSMALLINT*, SQLUSMALLINT) {
  return SQL_SUCCESS;
}

SQLRETURN SQLDisconnect(SQLHDBC) { return SQL_SUCCESS; }

SQLRETURN SQLGetInfo(SQLHDBC, SQLUSMALLINT kind, SQLPOINTER value, SQLSMALLINT size,
                     SQLSMALLINT* length) {
  if (kind != SQL_DBMS_NAME) return SQL_ERROR;
  const std::string name = "Scripted SQL Server";
  Put(name, value, static_cast<std::size_t>(size));
  if (length != nullptr) *length = static_cast<SQLSMALLINT>(name.size());
  return SQL_SUCCESS;
}

SQLRETURN SQLExecDirect(SQLHSTMT handle, SQLCHAR* text, SQLINTEGER length) {
  Object& statement = Get(handle);
  const std::string batch(text, text + length);
  statement.script.str(batch);
  const SQLRETURN result = NextResult(statement);
  statement.connection->history += batch + "|";
  return result;
}

SQLRETURN SQLMoreResults(SQLHSTMT handle) { return NextResult(Get(handle)); }

SQLRETURN SQLNumResultCols(SQLHSTMT handle, SQLSMALLINT* count) {
  *count = Get(handle).decimal.empty() ? 0 : 1;
  return SQL_SUCCESS;
}

SQLRETURN SQLDescribeCol(SQLHSTMT, SQLUSMALLINT, SQLCHAR* name, SQLSMALLINT size,
                         SQLSMALLINT* length, SQLSMALLINT* type, SQLULEN* column_size,
                         SQLSMALLINT* digits, SQLSMALLINT* nullable) {
  Put("n", name, static_cast<std::size_t>(size));
  if (length != nullptr) *length = 1;
  *type = SQL_DECIMAL;
  if (column_size != nullptr) *column_size = 28;
  if (digits != nullptr) *digits = 10;
  if (nullable != nullptr) *nullable = SQL_NULLABLE;
  return SQL_SUCCESS;
}

SQLRETURN SQLFetch(SQLHSTMT handle) {
  Object& statement = Get(handle);
  if (statement.decimal.empty() || std::exchange(statement.fetched, true)) return SQL_NO_DATA;
  return SQL_SUCCESS;
}

// The digits as they stand, or a double one step above the nearest.
SQLRETURN SQLGetData(SQLHSTMT handle, SQLUSMALLINT, SQLSMALLINT c_type, SQLPOINTER target,
                     SQLLEN size, SQLLEN* length) {
  const std::string& digits = Get(handle).decimal;
  if (c_type == SQL_C_WCHAR) {
    const std::u16string text(digits.begin(), digits.end());
    std::memcpy(target, text.c_str(),
                std::min(static_cast<std::size_t>(size), (text.size() + 1) * 2));
    *length = static_cast<SQLLEN>(text.size() * 2);
    return SQL_SUCCESS;
  }
  if (c_type != SQL_C_DOUBLE) return SQL_ERROR;
  const double near = std::nextafter(std::strtod(digits.c_str(), nullptr), INFINITY);
  std::memcpy(target, &near, sizeof near);
  *length = sizeof near;
  return SQL_SUCCESS;
}

SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state,
                        SQLINTEGER* native, SQLCHAR* text, SQLSMALLINT size, SQLSMALLINT* length) {
  const Object& object = Get(handle);
  if (record > 2 || object.state.empty()) return SQL_NO_DATA;
  Put(object.state, state, SQL_SQLSTATE_SIZE + 1);
  Put(object.message, text, static_cast<std::size_t>(size));
  *native = 0;
  *length = static_cast<SQLSMALLINT>(std::min<std::size_t>(object.message.size(), size - 1));
  return SQL_SUCCESS;
}

// The driver manager reads diagnostics only from a driver that has this too.
SQLRETURN SQLGetDiagField(SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLSMALLINT, SQLPOINTER, SQLSMALLINT,
                          SQLSMALLINT*) {
  return SQL_NO_DATA;
}
