#include "adapters/odbc/odbc_database.h"

#include <utility>
#include <vector>

#include "adapters/odbc/handle.h"
#include "adapters/odbc/result_reader.h"
#include "common/error.h"
#include "common/text.h"

namespace tav::odbc {
namespace {

// A failure ends its batch, long values come whole, and a date reads year first in any language.
constexpr std::string_view kSessionOptions =
    "SET XACT_ABORT ON SET TEXTSIZE 2147483647 SET DATEFORMAT ymd";

// The value that `text` begins with: in braces, where "}}" stands for one, or up to a semicolon.
std::string_view LeadingValue(std::string_view text) {
  if (!text.starts_with('{')) return Trim(text.substr(0, text.find(';')));
  std::size_t end = text.find('}');
  while (end != std::string_view::npos && text.substr(end).starts_with("}}")) {
    end = text.find('}', end + 2);
  }
  return text.substr(1, end == std::string_view::npos ? end : end - 1);
}

// The passwords of a connection text. They are looked for anywhere, since it is a mistyped text
// that the driver manager quotes back.
std::vector<std::string> PasswordsOf(std::string_view connection_text) {
  std::vector<std::string> passwords;
  for (std::size_t at = 0; at < connection_text.size(); ++at) {
    if (connection_text[at] != '=') continue;
    const std::string before = ToUpper(Trim(connection_text.substr(0, at)));
    if (!before.ends_with("PWD") && !before.ends_with("PASSWORD")) continue;
    const std::string_view value = LeadingValue(Trim(connection_text.substr(at + 1)));
    passwords.emplace_back(value);
    passwords.push_back(ReplaceAll(value, "}}", "}"));
  }
  return passwords;
}

class OdbcConnection final : public Connection {
 public:
  explicit OdbcConnection(std::string_view connection_text)
      : passwords_(PasswordsOf(connection_text)) {
    try {
      std::u16string text = ToUtf16(connection_text);
      connection_.Check(SQLDriverConnectW(connection_.Get(), nullptr, Wide(text), SQL_NTS, nullptr,
                                          0, nullptr, SQL_DRIVER_NOPROMPT));
      sql_server_ = Contains(ServerProduct(), "SQL Server");
      if (sql_server_) Run(kSessionOptions);
    } catch (const Error& error) {
      throw Error(errors::kUnspecified, error.Source(), "无法连接数据库：" + Censored(error));
    }
  }

  Recordset Execute(std::string_view sql) override {
    if (IsBlank(sql)) throw Error(errors::kStatementFailed, "ODBC", "没有要执行的语句");
    try {
      return Run(sql);
    } catch (const Error& error) {
      RollBack();
      throw Error(error.Number(), error.Source(), Censored(error));
    }
  }

  // The server hardens a transaction's log before it confirms the commit.
  void MakeDurable() override {}

 private:
  // Every result is read, since the error of a statement comes only in its turn.
  Recordset Run(std::string_view sql) {
    const Handle statement(SQL_HANDLE_STMT, connection_);
    std::u16string text = ToUtf16(sql);
    statement.Check(
        SQLExecDirectW(statement.Get(), Wide(text), static_cast<SQLINTEGER>(text.size())));
    Recordset first;
    do {
      Recordset result = ReadResult(statement);
      if (first.Fields().empty()) first = std::move(result);
    } while (statement.Check(SQLMoreResults(statement.Get())));
    return first;
  }

  // XACT_ABORT leaves the transaction open after a compile error and after RAISERROR.
  void RollBack() {
    try {
      if (sql_server_) Run("IF @@TRANCOUNT>0 ROLLBACK TRANSACTION");
    } catch (const Error&) {
      // The session is lost, and the server has rolled back; the first error is the one to tell.
    }
  }

  std::string ServerProduct() const {
    std::u16string name(128, u'\0');
    const auto bytes = static_cast<SQLSMALLINT>(name.size() * sizeof(char16_t));
    connection_.Check(SQLGetInfoW(connection_.Get(), SQL_DBMS_NAME, Wide(name), bytes, nullptr));
    return FromUtf16(name.c_str());
  }

  std::string Censored(const Error& error) const {
    std::string text = error.Description();
    for (const std::string& password : passwords_) text = ReplaceAll(text, password, "***");
    return text;
  }

  std::vector<std::string> passwords_;
  Handle environment_;
  Handle connection_{SQL_HANDLE_DBC, environment_};
  bool sql_server_ = false;
};

}  // namespace

OdbcDatabase::OdbcDatabase(std::string connection_text)
    : connection_text_(std::move(connection_text)) {}

std::unique_ptr<Connection> OdbcDatabase::Connect() {
  return std::make_unique<OdbcConnection>(connection_text_);
}

}  // namespace tav::odbc
