#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "support/held_read.h"
#include "support/long_log.h"
#include "support/power_cut.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;
using std::chrono::steady_clock;

// Comes first, so that it outlives the connections of the account set.
struct WatchedFiles {
  PowerCut power_cut;
};

// Each run of the window, and the upload, on an account set whose files are watched for what a
// power cut would lose.
class DurabilityTest : public WatchedFiles, public WizardFixture {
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

// The system tells a failed sync once, and the next succeeds, though what the failed one was to
// write may be lost. So once a sync has failed while the log was folded, the run fails, and so does
// every later one that would claim what the log holds durable, even one that wrote nothing.
TEST_F(DurabilityTest, NoRunClaimsSuccessOnceALogThatItFoldedCouldNotBeSynced) {
  struct Run {
    const Button& button;
    std::string_view last_line;  // Of its log, where the end line would follow.
  };
  LengthenLog(AccountSetPath(), 16'000);  // So that the import's first commit folds it.
  power_cut.fold_syncs_to_fail = 1;
  for (const auto& [button, last_line] :
       {Run{buttons[2], "引入【币别】完毕。"}, Run{buttons[0], "引出【币别】完毕！成功引出行数：3"},
        Run{buttons[1], "【币别】未校验出明显错误，可以进行引入操作！"}}) {
    EXPECT_FALSE(Press(button)) << button.name;
    EXPECT_EQ(power_cut.fold_syncs_to_fail, 0) << button.name;
    EXPECT_EQ(unsynced_at_end, std::nullopt) << button.name;
    EXPECT_THAT(desktop.SinceLastLog(),
                ElementsAre(last_line, "无法访问账套文件。(disk I/O error)"))
        << button.name;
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
