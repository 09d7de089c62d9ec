#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "adapters/excel/application.h"
#include "adapters/system/gbk.h"
#include "common/platform/database.h"
#include "end_to_end/process.h"
#include "support/account_set_dump.h"
#include "support/temp_folder.h"

namespace tav::test {

// Each matches a Finished.
MATCHER_P(Exits, status, "") { return arg.status == status; }

template <class Out, class Err>
auto Exits(int status, const Out& out, const Err& err) {
  return testing::AllOf(Exits(status), testing::Field("out", &Finished::out, out),
                        testing::Field("err", &Finished::err, err));
}

// A test of the real tavhost, which runs in `folder`.
//
// The account set is a file there. With TAVHOST_ODBC set it is that server's database instead,
// which the tests then take in turn and empty, but only if `init` made what it holds.
class ProgramFixture : public testing::Test {
 protected:
  ProgramFixture();
  ~ProgramFixture() override;

  // Replaces the account set by a new one; throws when that fails.
  void Init(const Arguments& options = {"--sample"});

  // On the account set. See Process for `prelude`.
  std::unique_ptr<Process> Start(const Arguments& arguments, std::string_view prelude = "") const;
  Finished Tavhost(const Arguments& arguments, std::string_view prelude = "") const {
    return Start(arguments, prelude)->Wait();
  }
  // With these arguments alone, and without TAVHOST_ODBC.
  Finished BareTavhost(const Arguments& arguments, std::string_view prelude = "") const;

  // The test's own way into the account set. Each row as the texts of its values joined by "|".
  std::vector<std::string> Rows(std::string_view sql) const;
  // Every table whole; see Changes.
  AccountSetDump Dump() const;

  bool OnServer() const { return !odbc_.empty(); }
  static constexpr const char* kAccountSet = "books.db";  // In `folder`, unless OnServer.

  TempFolder folder;
  TempFolder temp;  // The program's temporary folder.
  excel::Application excel;

 private:
  std::string Prelude(std::string_view more) const;
  std::unique_ptr<Database> OpenDatabase() const;
  void RemoveAccountSet() const;

  sys::Gbk code_page_;
  std::string odbc_;
  int server_lock_ = -1;
};

// Drops every table, view and procedure. Throws, and drops nothing, when there are tables that
// `init` did not make.
void EmptyDatabase(Database& database);

}  // namespace tav::test
