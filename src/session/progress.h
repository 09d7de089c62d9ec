#pragma once

// How a long operation shows that it is busy: the hourglass and the wizard window's progress panel.

#include <cstdint>
#include <string_view>

namespace tav {

// Pairs nest: the hourglass stays until the outermost end. An end without a begin throws error 1.
void BeginWaitCursor();
void EndWaitCursor();

class WaitCursor {
 public:
  WaitCursor() { BeginWaitCursor(); }
  ~WaitCursor() { EndWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Empties the caption, sets the bar's range and value, and shows the panel.
void InitProgress(std::int32_t start, std::int32_t total);
// A value outside the range is clamped.
void SetProgressValue(std::int32_t value);
void ShowProgressText(std::string_view text);
// Also fits the current tab's log box around the panel.
void ShowProgressPanel(bool show);

// Lets the window's message loop run once.
void DoEvents();

}  // namespace tav
