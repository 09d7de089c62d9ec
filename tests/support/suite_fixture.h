#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/recordset.h"
#include "support/account_set_dump.h"
#include "support/test_platform.h"

namespace tav::test {

enum class Books { kBlank, kSample };

// A test inside the stand-in suite: the current platform has a real embedded account set, the real
// components and workbook files, and Manager's session published. What the account sets hold is in
// src/host/account_set/*.sql.
class SuiteFixture : public testing::Test, public TestPlatform {
 protected:
  // How long the account set waits for a lock that another writer holds, unless the test says:
  // short, so that a test that would wait for itself fails soon.
  static constexpr std::chrono::seconds kLockTimeout{5};

  explicit SuiteFixture(Books books = Books::kSample,
                        std::chrono::milliseconds lock_timeout = kLockTimeout);
  ~SuiteFixture() override;

  // Each of these three starts a new session on a new platform scope, so no component or context
  // may be held across them. The files and what the desktop has recorded stay.
  void SwitchTo(Books books, std::int32_t materials = 0);  // A new account set, as Manager.
  void LogOnAs(std::string_view user);
  void UseDesktop(Desktop& other);  // In place of the scripted one.

  const std::string& Props() const;
  const std::string& AccountSetPath() const;
  std::string UploadFolder() const { return AccountSetPath() + ".uploads"; }

  // The test's own way into the account set, on a connection that no fault or record touches.
  Recordset Query(std::string_view sql);
  Value Scalar(std::string_view sql);  // Empty when no row comes.
  void Run(std::string_view sql) { Query(sql); }
  // Each row as the texts of its values joined by "|", Null as "NULL".
  std::vector<std::string> Rows(std::string_view sql);
  // Every table whole; see Changes.
  AccountSetDump Dump();
  // Every change to the account set since `before`, but the times at which rows were written.
  std::vector<std::string> ChangesSince(const AccountSetDump& before) {
    return Changes(before, Dump(), {"FModifyTime"});
  }

  // Runs `work` with the debug log switched on, and gives the steps that it traced under `lead`, in
  // order, each without the lead.
  std::vector<std::string> TracedSteps(std::string_view lead, const std::function<void()>& work);

  // Each replaces the fault set before. A batch that fails is not run, rolls an open transaction
  // back and throws kStatementFailed with the description kFault.
  static constexpr std::string_view kFault = "数据库故障";
  void FailBatchesWith(std::string_view text);  // Without regard to case.
  void FailBatchNumber(std::int32_t number);    // Once; the next batch is number 1.
  // Calls `watch` with each batch before it runs; the batch fails where it answers true.
  void WatchBatches(std::function<bool(std::string_view sql)> watch) { fails_ = std::move(watch); }
  void StopFailing() { fails_ = nullptr; }

  // What the component and the suite have sent since the session began, failed batches included.
  std::vector<std::string> batches;
  std::string help_title;  // Of the last help page shown.

 private:
  struct AccountSet;

  void Observe(Connection& connection, std::string_view sql);

  std::chrono::milliseconds lock_timeout_;
  TempFolder account_sets_;
  std::int32_t account_set_count_ = 0;
  std::unique_ptr<Excel> excel_;
  std::unique_ptr<AccountSet> account_set_;
  std::string user_;
  Desktop* other_desktop_ = nullptr;
  std::function<bool(std::string_view sql)> fails_;
};

class BlankSuiteFixture : public SuiteFixture {
 protected:
  BlankSuiteFixture() : SuiteFixture(Books::kBlank) {}
};

}  // namespace tav::test
