/*
 * Shows that work is going on, through the hourglass and the progress panel. The cursor calls
 * share a depth counter per thread, and the cursor changes only when the outermost pair begins or
 * ends. The panel calls fetch the panel anew each time, and InitProgress sets the range to which
 * SetProgressValue clamps.
 */
#include "session/progress.h"

#include <algorithm>

#include "common/platform/desktop.h"
#include "common/platform/platform.h"

namespace tav {
namespace {

// Between the shortened log box and the panel below it, in twips.
constexpr std::int32_t kPanelGap = 105;

struct WaitCursorState {
  std::int32_t depth = 0;
};

ProgressPanel& Panel() { return CurrentPlatform().desktop.Display().Progress(); }

}  // namespace

void BeginWaitCursor() {
  if (++ThreadState<WaitCursorState>().depth == 1) CurrentPlatform().desktop.SetHourglass(true);
}

void EndWaitCursor() {
  const std::int32_t depth = --ThreadState<WaitCursorState>().depth;
  if (depth < 0) throw Error(1, "EndWaitCursor", "等待光标的结束多于开始");
  if (depth == 0) CurrentPlatform().desktop.SetHourglass(false);
}

void InitProgress(std::int32_t start, std::int32_t total) {
  ProgressPanel& panel = Panel();
  panel.SetCaption("");
  // The maximum covers the start as well: start 5 with total 3 gives maximum 5 and value 5.
  panel.SetMax(std::max({start, total, 0}));
  panel.SetValue(std::max(start, 0));
  panel.SetVisible(true);
}

void SetProgressValue(std::int32_t value) {
  ProgressPanel& panel = Panel();
  panel.SetValue(std::min(std::max(value, 0), panel.Max()));
}

void ShowProgressText(std::string_view text) { Panel().SetCaption(text); }

void ShowProgressPanel(bool show) {
  RunDisplay& display = CurrentPlatform().desktop.Display();
  LogBox& log = display.Log(display.CurrentTab());
  const LogBoxLayout layout = log.Layout();
  // Without the panel the left margin serves as bottom margin. With frame height 3000, top and
  // left 100 and a panel of 400, the log is 2395 high beside the panel and 2800 without it.
  const std::int32_t below = show ? display.Progress().Height() + kPanelGap : layout.left;
  log.SetHeight(layout.frame_height - layout.top - below);
  display.Progress().SetVisible(show);
}

void DoEvents() { CurrentPlatform().desktop.DoEvents(); }

}  // namespace tav
