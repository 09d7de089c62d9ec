/*
 * Checks the exact screen output of the wizard window's progress line over two runs in a row.
 */
#include "adapters/console/wizard_window.h"

#include <sstream>

#include <gmock/gmock.h>

namespace tav::console {
namespace {

TEST(WizardWindow, TheProgressLineReadsItsFirstCaptionUntilARunGivesItOne) {
  std::ostringstream screen;
  Terminal terminal(screen, screen, true);
  const Job job;
  WizardWindow window(terminal, job);
  // The second round shows that Reset brings back the first caption instead of keeping the last
  // one.
  for (int time = 0; time < 2; ++time) {
    window.Reset();
    window.Progress().SetVisible(true);
    window.Progress().SetCaption("引出币别");
    window.Progress().SetVisible(false);
  }
  const std::string once =
      "\r\x1b[K\x1b[?7l[0%] 正在引入：\x1b[?7h\r\x1b[K\x1b[?7l[0%] 引出币别\x1b[?7h\r\x1b[K";
  EXPECT_EQ(screen.str(), once + once);
}

}  // namespace
}  // namespace tav::console
