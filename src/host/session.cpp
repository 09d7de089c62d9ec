/*
 * Keeps the login of one suite and lends out its database connections. A Lease takes an idle
 * connection, or opens one when none is idle, and gives it back when destroyed. Components pass
 * the property string made by LogOn to Connect, which checks it before lending.
 */
#include "host/session.h"

#include <random>
#include <utility>

#include "common/error.h"
#include "host/components/sql.h"

namespace tav::host {

Lease::Lease(Session& session) : session_(session) {
  // The pool grows only when leases overlap: two held at once need two connections, while two in
  // turn share one.
  if (session.idle_.empty()) {
    connection_ = session.database_.Connect();
  } else {
    connection_ = std::move(session.idle_.back());
    session.idle_.pop_back();
  }
}

Lease::~Lease() { session_.idle_.push_back(std::move(connection_)); }

Session::Session(Database& database, FileSystem& files, SuiteSettings settings)
    : settings_(std::move(settings)),
      files_(files),
      database_(database, TraceTo(settings_.sql_trace)) {
  // OBJECT_ID gives NULL for a table that does not exist, so a missing t_HostInfo marks a foreign
  // database. This only reads.
  if (!Scalar(*Lease(*this), "SELECT OBJECT_ID('t_HostInfo')").HasValue()) {
    throw Error(errors::kNoSuchTable, kSuiteName, "这不是由 tavhost init 建立的账套，不能使用");
  }
}

bool Session::LogOn() {
  // A repeated login keeps the first property string, so holders of that string still pass Check.
  if (!login_.PropsString.empty()) return true;
  // The lease ends with this statement; the rows are read after its connection has become idle
  // again.
  const Recordset user = Lease(*this)->Execute(
      Concat("SELECT FUserID, FName FROM t_User WHERE FName = ", Literal(settings_.user)));
  if (user.Eof()) return false;

  user_id_ = user["FUserID"].ToInt();
  const std::string id = Concat(std::random_device()());
  login_ = {.AcctID = "1",
            .PropsString = Concat("AcctID=1;UserID=", user_id_, ";Session=", id),
            .UserName = user["FName"].ToText(),
            .LogStatus = "1",
            .AcctName = settings_.account_set_name,
            .AcctType = "Trade",
            .SetupType = "Standard",
            .UUID = id};
  return true;
}

void Session::Check(std::string_view props) const {
  // Before a login the stored string is empty too, so without the first test an empty `props`
  // would match it.
  if (props.empty() || props != login_.PropsString) {
    throw Error(errors::kPermissionDenied, kSuiteName, "尚未登录，或会话已经失效");
  }
}

Lease Session::Connect(std::string_view props) {
  Check(props);
  return Lease(*this);
}

}  // namespace tav::host
