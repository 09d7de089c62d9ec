#include <functional>
#include <optional>
#include <set>
#include <string>

#include "support/power_cut.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;

// Comes first, so that it outlives the connections of the account set.
struct WatchedFiles {
  PowerCut power_cut;
};

// Each run of the window, on an account set whose files are watched for what a power cut would
// lose.
class DurabilityTest : public WatchedFiles, public WizardFixture {
 protected:
  struct Button {
    std::string_view name;
    std::function<bool()> click;
  };

  DurabilityTest() {
    EXPECT_TRUE(Export({"币别"}));
    const auto watch = [this](std::string_view more) {
      if (Contains(more, "完毕：")) unsynced_at_end_line = power_cut.Unsynced();
    };
    desktop.import_log.appending = desktop.export_log.appending = watch;
  }

  // Something that no run has made durable yet.
  void Commit() {
    Run("UPDATE t_Currency SET FName = FName + char(10) WHERE FNumber = 'USD'");
    EXPECT_THAT(power_cut.Unsynced(), Not(IsEmpty()));
  }

  bool Press(const Button& button) {
    unsynced_at_end_line.reset();
    return button.click();
  }

  std::optional<std::set<std::string>> unsynced_at_end_line;  // None without an end line.
  const Button buttons[4] = {
      {"引出", [this] { return Export({"币别"}); }},
      {"校验", [this] { return Check({"币别"}); }},
      {"引入", [this] { return Import({"币别"}); }},
      {"模板", [this] { return Template(); }},  // Last, since it replaces the workbook.
  };
};

TEST_F(DurabilityTest, EachRunMakesWhatWasCommittedSurviveAPowerCutBeforeItsEndLine) {
  for (const Button& button : buttons) {
    Commit();
    EXPECT_TRUE(Press(button)) << button.name;
    EXPECT_THAT(unsynced_at_end_line, Optional(IsEmpty())) << button.name;
  }
}

TEST_F(DurabilityTest, ARunWhoseWorkCannotBeMadeDurableDoesNotClaimSuccess) {
  constexpr std::string_view kSyncFailed = "无法访问账套文件。(disk I/O error)";
  const std::string_view messages[] = {"引出失败！", kSyncFailed, kSyncFailed, "引出失败！"};
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    Commit();
    power_cut.fail_syncs = true;
    EXPECT_FALSE(Press(buttons[i])) << buttons[i].name;
    power_cut.fail_syncs = false;
    EXPECT_EQ(unsynced_at_end_line, std::nullopt) << buttons[i].name;
    EXPECT_THAT(desktop.messages, ElementsAre(messages[i])) << buttons[i].name;
  }
}

}  // namespace
}  // namespace tav::test
