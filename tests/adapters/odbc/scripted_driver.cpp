// An ODBC driver for the failures that only a server has: errors late in a batch, and a lost
// connection. A batch is a script with one word per result:
//
//   count        a row count
//   fail:STATE   an error with that SQLSTATE; after 08S01 the connection stays lost
//   info:STATE   the same diagnostic, but returned as a remark on a success
//   history      an error whose text lists the batches that came before
//
// Any other word is a row count too. Each diagnostic comes twice, as some do from real drivers.

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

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
};

Object& Get(SQLHANDLE handle) { return *static_cast<Object*>(handle); }

void Put(const std::string& text, void* buffer, std::size_t size) {
  std::strncpy(static_cast<char*>(buffer), text.c_str(), size - 1)[size - 1] = '\0';
}

SQLRETURN NextResult(Object& statement) {
  Object& connection = *statement.connection;
  statement.state.clear();
  std::string word = "fail:08S01";
  if (!connection.lost && !(statement.script >> word)) return SQL_NO_DATA;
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

SQLRETURN SQLNumResultCols(SQLHSTMT, SQLSMALLINT* count) {
  *count = 0;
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
