/*
 * Puts a test inside a logged-on suite that works on an embedded account set. The test's own
 * queries use a separate connection, while the suite works through the observed database, whose
 * batches reach Observe to be recorded and perhaps failed. SwitchTo makes the account set and
 * LogOnAs builds the suite on it, then installs the suite's objects as the current platform. That
 * platform is taken down with Install({}) before a suite that it points into is destroyed.
 */
#include "support/suite_fixture.h"

#include <optional>
#include <utility>

#include "adapters/excel/application.h"
#include "adapters/tsql/embedded_database.h"
#include "common/text.h"
#include "host/account_set.h"
#include "host/observed_database.h"
#include "host/suite.h"

namespace tav::test {

struct SuiteFixture::AccountSet {
  AccountSet(const std::string& file, const CodePage& code_page,
             std::chrono::milliseconds lock_timeout, host::ObservedDatabase::Observer observer)
      : path(file),
        database(tsql::EmbeddedDatabase::Open(file, code_page, lock_timeout)),
        own_connection(database->Connect()),
        observed(*database, std::move(observer)) {}

  // The order of the members counts: the connection and the observed database are made from the
  // database, and the suite from the observed one. Destruction runs the other way, so the suite
  // ends first.
  std::string path;
  std::unique_ptr<Database> database;
  std::unique_ptr<Connection> own_connection;
  host::ObservedDatabase observed;
  std::optional<host::Suite> suite;
};

SuiteFixture::SuiteFixture(Books books, std::chrono::milliseconds lock_timeout)
    : lock_timeout_(lock_timeout), excel_(std::make_unique<excel::Application>()) {
  SwitchTo(books);
}

SuiteFixture::~SuiteFixture() { Install({}); }  // The component's state ends before the suite.

void SuiteFixture::SwitchTo(Books books, std::int32_t materials) {
  // The count gives each account set a file of its own, books1.db, then books2.db, so a switch
  // never writes over an earlier one.
  const std::string path = account_sets_.Path(Concat("books", ++account_set_count_, ".db"));
  host::InitAccountSetFile(path, code_page,
                           {.sample = books == Books::kSample, .materials = materials});
  // The assignment below destroys the old account set with its suite, so the platform must let go
  // of them first.
  Install({});
  account_set_ = std::make_unique<AccountSet>(path, code_page, lock_timeout_,
                                              std::bind_front(&SuiteFixture::Observe, this));
  LogOnAs("Manager");
}

void SuiteFixture::LogOnAs(std::string_view user) {
  user_ = user;
  Install({});
  // A fault left from the session before would otherwise hit the batches of this log-on.
  StopFailing();
  host::Suite& suite = account_set_->suite.emplace(
      account_set_->observed, files,
      host::SuiteSettings{
          .user = user_,
          .account_set_name = "测试账套",
          .upload_folder = UploadFolder(),
          .show_help = [this](std::string_view title, std::string_view) { help_title = title; }});
  suite.LogOn(machine.ProcessID());  // An unknown user stays without a session.
  Install({&suite.Objects(), &suite.DataAccess(), excel_.get(), other_desktop_});
  // Drops the batches of the log-on itself, so a test sees just those that follow it.
  batches.clear();
}

void SuiteFixture::UseDesktop(Desktop& other) {
  other_desktop_ = &other;
  // Passes a copy, since LogOnAs takes a view and assigns it to user_ itself.
  LogOnAs(std::string(user_));
}

const std::string& SuiteFixture::Props() const { return account_set_->suite->PropsString(); }

const std::string& SuiteFixture::AccountSetPath() const { return account_set_->path; }

Recordset SuiteFixture::Query(std::string_view sql) {
  return account_set_->own_connection->Execute(sql);
}

Value SuiteFixture::Scalar(std::string_view sql) {
  const Recordset rows = Query(sql);
  return rows.Eof() ? Value() : rows[0];
}

std::vector<std::string> SuiteFixture::Rows(std::string_view sql) {
  std::vector<std::string> rows;
  for (const Record record : Query(sql)) {
    std::vector<std::string> texts;
    for (const Value& value : record.Values()) {
      const bool bytes = value.GetType() == Value::Type::kBytes;
      texts.push_back(value.IsNull() ? "NULL" : bytes ? ToHex(value.AsBytes()) : value.ToText());
    }
    rows.push_back(Join(texts, "|"));
  }
  return rows;
}

AccountSetDump SuiteFixture::Dump() { return AccountSetDump::Of(*account_set_->own_connection); }

std::vector<std::string> SuiteFixture::TracedSteps(std::string_view lead,
                                                   const std::function<void()>& work) {
  constexpr std::string_view kLog = "Advance/TavDebug.log";
  // Starts from an empty log, so that steps traced by earlier work are not counted.
  folder.Write(kLog, "");
  work();
  const std::string log = folder.Read(kLog);
  std::vector<std::string> steps;
  for (const std::string_view line : Split(log, kCrLf)) {
    if (line.starts_with(lead)) steps.emplace_back(line.substr(lead.size()));
  }
  return steps;
}

void SuiteFixture::FailBatchesWith(std::string_view text) {
  // The text is copied because the fault is tested later, when the caller's view may have ended.
  fails_ = [part = std::string(text)](std::string_view sql) { return ContainsNoCase(sql, part); };
}

void SuiteFixture::FailBatchNumber(std::int32_t number) {
  // The lambda keeps its own countdown: from 3, the batches see 2, 1 and 0, and the third fails.
  // After that the number is negative and matches no more.
  fails_ = [number](std::string_view) mutable { return --number == 0; };
}

void SuiteFixture::Observe(Connection& connection, std::string_view sql) {
  // Recorded before the fault is tested, so that failed batches are listed too.
  batches.emplace_back(sql);
  if (!fails_ || !fails_(sql)) return;
  // The condition matters because a rollback without an open transaction is an error of its own,
  // which would hide kFault.
  connection.Execute("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
  throw Error(errors::kStatementFailed, "SuiteFixture", std::string(kFault));
}

}  // namespace tav::test
