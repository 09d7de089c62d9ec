/*
 * Checks the nesting of wait cursors, the clamping of the progress value and the layout of the
 * progress panel by reading the state left on `desktop`.
 */
#include "session/progress.h"

#include <gmock/gmock.h>

#include "support/errors.h"
#include "support/test_platform.h"

namespace tav {
namespace {

class ProgressTest : public testing::Test, protected test::TestPlatform {};

TEST_F(ProgressTest, TheHourglassStaysUntilTheOutermostEnd) {
  {
    const WaitCursor outer;
    { const WaitCursor inner; }
    EXPECT_TRUE(desktop.hourglass);
  }
  EXPECT_FALSE(desktop.hourglass);
  EXPECT_THAT(EndWaitCursor, test::ThrowsError(1, "EndWaitCursor", "等待光标的结束多于开始"));
}

TEST_F(ProgressTest, TheValueStaysWithinTheRange) {
  InitProgress(5, 3);
  // Value and maximum both end at 5, so the range is now 0 to 5: -1 becomes 0 and 100'000 becomes
  // 5.
  EXPECT_EQ(std::pair(desktop.progress.value, desktop.progress.max), std::pair(5, 5));
  SetProgressValue(-1);
  EXPECT_EQ(desktop.progress.value, 0);
  SetProgressValue(100'000);
  EXPECT_EQ(desktop.progress.value, 5);
}

TEST_F(ProgressTest, ThePanelTakesItsRoomFromTheCurrentTabsLog) {
  desktop.tab = Tab::kExport;
  ShowProgressPanel(true);
  // The panel takes 5160 - 4575 = 585 from the height of the export log, and hiding it gives the
  // same amount back.
  EXPECT_EQ(desktop.export_log.height, 4575);
  ShowProgressPanel(false);
  EXPECT_EQ(desktop.export_log.height, 5160);
  EXPECT_EQ(desktop.import_log.height, 0);
  EXPECT_FALSE(desktop.progress.visible);
}

}  // namespace
}  // namespace tav
