#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "adapters/tsql/embedded_database.h"
#include "support/held_read.h"
#include "support/long_log.h"
#include "support/power_cut.h"
#include "support/sheet_cells.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;
using std::chrono::steady_clock;

// Why a run that wrote fails while a failed write or sync is remembered beside the account set.
constexpr std::string_view kNotDurable =
    "账套最近的更改未能确保写入磁盘，请关闭其他打开该账套的程序，确认磁盘正常后重新执行本操作。";

// Each run of the window, and the upload, on an account set whose files are watched for what a
// power cut would lose.
class DurabilityTest : public WatchedDisk, public WizardFixture {
 protected:
  struct Button {
    std::string_view name;
    std::function<bool()> click;
  };
  struct Reader {
    std::string_view name;
    std::optional<HeldRead::Holder> holder;  // None for nobody.
  };

  // Long, so that a run that waited for a reader or a writer cannot pass for one that did not.
  static constexpr std::chrono::seconds kPatientLockTimeout{60};

  DurabilityTest() : WizardFixture(Books::kSample, kPatientLockTimeout) {
    EXPECT_TRUE(Export({"币别"}));
    desktop.import_log.appending = desktop.export_log.appending = [this](std::string_view more) {
      if (Contains(more, "完毕：")) unsynced_at_end = power_cut.Unsynced();
    };
    window.tip_showing = [this](std::string_view tip) {
      if (tip == "上传完成!") unsynced_at_end = power_cut.Unsynced();
    };
  }

  // Something that no run has made durable yet, with a picture that waits for the upload again.
  void Commit() {
    Run("UPDATE t_Currency SET FName = FName + char(10) WHERE FNumber = 'USD'"
        " UPDATE t_UploadPictures SET FFileKey = NULL WHERE FFileName = 'logo.bmp'");
    EXPECT_THAT(power_cut.Unsynced(), Not(IsEmpty()));
  }

  bool Press(const Button& button) {
    unsynced_at_end.reset();
    const steady_clock::time_point start = steady_clock::now();
    const bool done = button.click();
    took = steady_clock::now() - start;
    return done;
  }

  // The exchange rate of USD that a power cut now would leave.
  std::string RateAfterACut() {
    const std::string copy = folder.Path("cut.db");
    power_cut.CutInto(AccountSetPath(), copy);
    return tsql::EmbeddedDatabase::Open(copy, code_page)
        ->Connect()
        ->Execute("SELECT FExchangeRate FROM t_Currency WHERE FNumber = 'USD'")[0]
        .ToText();
  }

  // At the end line, or at the upload's last tip. None without one.
  std::optional<std::set<std::string>> unsynced_at_end;
  steady_clock::duration took{};

  const Button buttons[5] = {
      {"引出", [this] { return Export({"币别"}); }},
      {"校验", [this] { return Check({"币别"}); }},
      {"引入", [this] { return Import({"币别"}); }},
      {"上传", [this] { return Click(&WizardEvents::cmdUpload_Click, {}, ""); }},
      {"模板", [this] { return Template(); }},  // Last, since it replaces the workbook.
  };
  const Reader readers[3] = {{"nobody", std::nullopt},
                             {"another connection", HeldRead::Holder::kThisProcess},
                             {"another process", HeldRead::Holder::kOtherProcess}};
};

// A reader, which a checkpoint would wait for, holds no run back by more than the sync of the log.
TEST_F(DurabilityTest, EachRunMakesWhatWasCommittedSurviveAPowerCutBeforeItsEndLine) {
  for (const auto& [reader, holder] : readers) {
    for (const Button& button : buttons) {
      SCOPED_TRACE(Concat(button.name, " while ", reader, " reads"));
      std::optional<HeldRead> read;
      if (holder) read.emplace(AccountSetPath(), *holder);
      Commit();
      EXPECT_TRUE(Press(button));
      EXPECT_THAT(unsynced_at_end, Optional(IsEmpty()));
      EXPECT_LT(took, kPatientLockTimeout / 4);
    }
  }
}

TEST_F(DurabilityTest, ARunWhoseWorkCannotBeMadeDurableDoesNotClaimSuccess) {
  for (const Button& button : buttons) {
    Commit();
    power_cut.fail_syncs = true;
    EXPECT_FALSE(Press(button)) << button.name;
    power_cut.fail_syncs = false;
    EXPECT_EQ(unsynced_at_end, std::nullopt) << button.name;
    // The export's workbook is in place: only the account set failed.
    EXPECT_THAT(desktop.messages, ElementsAre("无法访问账套文件。(disk I/O error)")) << button.name;
  }
}

// The system tells a failed sync once, and a later one succeeds without the pages that the failed
// one could not write, on which each later commit in the log builds. So once a sync has failed, an
// import says that it is done only once the whole log is in the file, which it cannot be while
// another program reads; a run that writes nothing is not held to that. A fold that could not sync
// the log leaves the same to do as a failed sync before the end line.
TEST_F(DurabilityTest, AfterAFailedSyncNoImportClaimsSuccessWhileTheLogCannotBeFoldedWhole) {
  EditBook([](Workbook& opened) {
    Worksheet& sheet = opened.Sheet("币别");
    sheet.SetText(LastRowOf(sheet, "币别代码", "USD"), ColumnOf(sheet, "记账汇率"), "7.5");
  });
  const std::string stored_rate = RateAfterACut();
  const Button& import = buttons[2];
  const Button& check = buttons[1];
  struct Case {
    const Reader& reader;
    bool at_fold;  // Else at the end line.
  };
  for (const auto& [reader, at_fold] : {Case{readers[0], false}, Case{readers[1], false},
                                        Case{readers[2], false}, Case{readers[0], true}}) {
    SCOPED_TRACE(Concat(at_fold ? "a fold" : "the end line", " failed, ", reader.name, " reads"));
    SwitchTo(Books::kSample);
    std::optional<HeldRead> read;
    if (reader.holder) read.emplace(AccountSetPath(), *reader.holder);
    if (at_fold) {
      LengthenLog(AccountSetPath(), 16'000);  // So that the import's first commit folds it.
      power_cut.fold_syncs_to_fail = 1;
    } else {
      // So that the import's commits do not start the log again, which syncs its new header.
      Run("UPDATE t_Currency SET FName = FName");
      power_cut.syncs_to_fail = 1;
    }
    EXPECT_EQ(Press(import), at_fold);
    EXPECT_EQ(power_cut.fold_syncs_to_fail + power_cut.syncs_to_fail, 0);
    if (!at_fold) {
      EXPECT_EQ(unsynced_at_end, std::nullopt);
      EXPECT_THAT(desktop.SinceLastLog(),
                  ElementsAre("引入【币别】完毕。", "无法访问账套文件。(disk I/O error)"));
    }
    EXPECT_TRUE(Press(check));

    const bool durable = !reader.holder;
    EXPECT_EQ(Press(import), durable);  // Again, as the user is told to.
    EXPECT_EQ(unsynced_at_end.has_value(), durable);
    if (!durable) {
      EXPECT_THAT(desktop.SinceLastLog(), ElementsAre("引入【币别】完毕。", kNotDurable));
    }
    EXPECT_EQ(RateAfterACut(), durable ? "7.5" : stored_rate);
  }
}

// A disk that fails while a row is written fails the class and the run, unlike a lock that another
// writer holds, which refuses only the row, and leaves the mark for the next run that commits. The
// first commit to a log that has been folded whole starts it again, and syncs its new header.
TEST_F(DurabilityTest, ADiskThatFailsWhileARowIsWrittenFailsTheClassAndTheRun) {
  struct Fault {
    bool disk_full;  // Else the next sync fails.
    std::string_view reason;
  };
  for (const auto& [disk_full, reason] : {Fault{false, "无法访问账套文件。(disk I/O error)"},
                                          Fault{true, "磁盘已满，无法写入账套。"}}) {
    SCOPED_TRACE(reason);
    SwitchTo(Books::kSample);
    if (disk_full) {
      power_cut.disk_full = true;
    } else {
      power_cut.syncs_to_fail = 1;
    }
    EXPECT_FALSE(Press(buttons[2]));
    power_cut.disk_full = false;
    EXPECT_EQ(power_cut.syncs_to_fail, 0);
    EXPECT_THAT(ClassLines(desktop.import_log),
                ElementsAre("引入【币别】开始。", Concat("(", reason, ")"), "引入【币别】失败。"));
    EXPECT_NE(unsynced_at_end, std::nullopt);
    EXPECT_TRUE(Marked(AccountSetPath()));
  }
}

TEST_F(DurabilityTest, ARunThatWroteNothingHasNothingToMakeDurable) {
  power_cut.fail_syncs = true;
  for (const Button& button : {buttons[0], buttons[1], buttons[4]}) {
    EXPECT_TRUE(Press(button)) << button.name;
    EXPECT_NE(unsynced_at_end, std::nullopt) << button.name;
  }
}

}  // namespace
}  // namespace tav::test
