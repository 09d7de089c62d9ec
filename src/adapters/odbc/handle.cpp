#include "adapters/odbc/handle.h"

#include <algorithm>
#include <vector>

#include "common/error.h"
#include "common/text.h"

namespace tav::odbc {
namespace {

constexpr const char* kSource = "ODBC";

struct Diagnostic {
  std::string state;
  SQLINTEGER native = 0;
  std::string text;

  // Classes 00 and 01 are printed messages and warnings; IM006 is the driver manager's warning.
  bool IsError() const {
    return !state.starts_with("00") && !state.starts_with("01") && state != "IM006";
  }
};

std::vector<Diagnostic> ReadDiagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  constexpr SQLSMALLINT kMaxRecords = 1000;
  constexpr SQLSMALLINT kMaxLength = 2048;
  std::vector<Diagnostic> diagnostics;
  std::u16string state(SQL_SQLSTATE_SIZE + 1, u'\0');
  std::u16string text(kMaxLength, u'\0');
  for (SQLSMALLINT record = 1; record <= kMaxRecords; ++record) {
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, record, Wide(state), &native, Wide(text),
                                      kMaxLength, &length))) {
      break;
    }
    diagnostics.push_back({FromUtf16(state.c_str()), native, FromUtf16(text.c_str())});
  }
  return diagnostics;
}

// Each layer puts its name in brackets before a message: "[FreeTDS][SQL Server]Invalid ...".
std::string_view WithoutLayerNames(std::string_view text) {
  while (text.starts_with('[') && Contains(text, "]")) text.remove_prefix(text.find(']') + 1);
  return Trim(text);
}

std::int32_t NumberOf(const Diagnostic& diagnostic) {
  // "String or binary data would be truncated", before and since SQL Server 2019.
  if (diagnostic.state == "22001" || diagnostic.native == 8152 || diagnostic.native == 2628) {
    return errors::kValueTooLong;
  }
  if (diagnostic.state == "42S02") return errors::kNoSuchTable;
  const bool connection = diagnostic.state.starts_with("08") || diagnostic.state.starts_with("IM");
  return connection ? errors::kUnspecified : errors::kStatementFailed;
}

[[noreturn]] void Throw(const std::vector<Diagnostic>& diagnostics) {
  if (diagnostics.empty()) {
    throw Error(errors::kUnspecified, kSource, "ODBC 驱动程序未说明失败原因");
  }
  std::vector<std::string_view> texts;
  for (const Diagnostic& diagnostic : diagnostics) {
    // A driver repeats itself for each protocol version that it tries.
    const std::string_view text = WithoutLayerNames(diagnostic.text);
    if (std::ranges::find(texts, text) == texts.end()) texts.push_back(text);
  }
  throw Error(NumberOf(diagnostics.front()), kSource, Join(texts, "；"));
}

}  // namespace

Handle::Handle() : type_(SQL_HANDLE_ENV) {
  if (!SQL_SUCCEEDED(SQLAllocHandle(type_, SQL_NULL_HANDLE, &handle_))) Throw({});
  SQLSetEnvAttr(handle_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

Handle::Handle(SQLSMALLINT type, const Handle& parent) : type_(type) {
  parent.Check(SQLAllocHandle(type_, parent.handle_, &handle_));
}

Handle::~Handle() {
  if (type_ == SQL_HANDLE_DBC) SQLDisconnect(handle_);
  SQLFreeHandle(type_, handle_);
}

bool Handle::Check(SQLRETURN result) const {
  if (result == SQL_SUCCESS) return true;
  std::vector<Diagnostic> diagnostics = ReadDiagnostics(type_, handle_);
  // A driver may report a statement that failed in the middle of a batch as a mere remark.
  if (std::ranges::any_of(diagnostics, &Diagnostic::IsError)) {
    std::erase_if(diagnostics, [](const Diagnostic& each) { return !each.IsError(); });
    Throw(diagnostics);
  }
  if (result != SQL_SUCCESS_WITH_INFO && result != SQL_NO_DATA) Throw(diagnostics);
  return result != SQL_NO_DATA;
}

}  // namespace tav::odbc
