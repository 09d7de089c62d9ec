/*
 * Builds what the component needs around it for one call, and makes new account sets. The
 * constructor opens the database, puts the suite on it, installs the platform and logs the user
 * on, in that order. An empty account_set means a server reached through ODBC; otherwise it names
 * an embedded file.
 */
#include "host/program/surroundings.h"

#include <utility>

#include "adapters/odbc/odbc_database.h"
#include "adapters/tsql/embedded_database.h"
#include "common/path.h"
#include "common/text.h"
#include "host/account_set.h"

namespace tav::host {
namespace {

std::unique_ptr<Database> OpenDatabase(const Invocation& call, const CodePage& code_page) {
  if (call.account_set.empty()) return std::make_unique<odbc::OdbcDatabase>(call.odbc);
  return tsql::EmbeddedDatabase::Open(call.account_set, code_page, call.lock_timeout);
}

SuiteSettings SettingsOf(const Invocation& call, std::ostream* sql_trace,
                         Surroundings::ShowHelp show_help) {
  const bool on_server = call.account_set.empty();
  // An embedded set keeps its uploads beside its file: /data/a.db gets /data/a.db.uploads. A
  // server has no such file, so its uploads go under the install folder.
  return {.user = call.user,
          .account_set_name = std::string(on_server ? "ODBC" : path::BaseName(call.account_set)),
          .upload_folder =
              on_server ? path::Join(call.install_dir, "uploads") : call.account_set + ".uploads",
          .sql_trace = sql_trace,
          .show_help = std::move(show_help)};
}

}  // namespace

// Members are built in the order of their declaration, each from earlier ones, and destroyed in
// reverse. So the platform scope goes first, and the suite goes before the database it refers to.
// Keep that order when adding a member.
Surroundings::Surroundings(const Invocation& call, Desktop& desktop, std::ostream* sql_trace,
                           ShowHelp show_help)
    : machine_(call.install_dir),
      database_(OpenDatabase(call, code_page_)),
      suite_(*database_, files_, SettingsOf(call, sql_trace, std::move(show_help))),
      scope_({.objects = suite_.Objects(),
              .data_access = suite_.DataAccess(),
              .excel = excel_,
              .files = files_,
              .machine = machine_,
              .code_page = code_page_,
              .desktop = desktop}) {
  // A throw here still destroys the members, all of which are complete by now, so the platform
  // scope does not outlast a refused login.
  if (!suite_.LogOn(machine_.ProcessID())) {
    throw Error(errors::kPermissionDenied, "tavhost",
                Concat("登录被拒绝：账套中没有用户【", call.user, "】"));
  }
}

void MakeAccountSet(const Invocation& call, std::ostream* sql_trace) {
  // A copy, because the call is const and the trace stream is known only here.
  AccountSetOptions options = call.init;
  options.sql_trace = sql_trace;
  if (call.account_set.empty()) {
    odbc::OdbcDatabase database(call.odbc);
    InitAccountSet(database, options);
  } else {
    InitAccountSetFile(call.account_set, sys::Gbk(), options);
  }
}

}  // namespace tav::host
