#pragma once

#include <string>

#include <sql.h>
#include <sqlext.h>

namespace tav::odbc {

// An ODBC handle of the environment, a connection or a statement.
class Handle {
 public:
  Handle();  // The environment.
  Handle(SQLSMALLINT type, const Handle& parent);
  ~Handle();
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  SQLHANDLE Get() const { return handle_; }

  // Takes what a call on this handle returned: throws the driver's error for a failure, and gives
  // false when the call had no more data.
  bool Check(SQLRETURN result) const;

 private:
  SQLSMALLINT type_;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

inline SQLWCHAR* Wide(std::u16string& text) {
  static_assert(sizeof(SQLWCHAR) == sizeof(char16_t));
  return reinterpret_cast<SQLWCHAR*>(text.data());
}

}  // namespace tav::odbc
