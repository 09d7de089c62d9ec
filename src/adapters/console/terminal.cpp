#include "adapters/console/terminal.h"

#include <ostream>
#include <string>
#include <utility>

#include "common/text.h"

namespace tav::console {
namespace {

constexpr std::string_view kEraseLine = "\r\x1b[K";
// A line that has wrapped cannot be erased again.
constexpr std::string_view kWrapOff = "\x1b[?7l";
constexpr std::string_view kWrapOn = "\x1b[?7h";

}  // namespace

// A log box gets a line's break only with the next line. Here each line is ended at once, so that a
// reader sees it and no message runs into it, and the break that comes later is dropped.
void Terminal::AppendLog(std::string_view text) {
  if (text.empty()) return;
  std::string lines = ReplaceAll(text, kCrLf, "\n");
  if (std::exchange(line_ended_early_, false) && lines.starts_with('\n')) lines.erase(0, 1);
  if (lines.empty()) return;
  line_ended_early_ = !lines.ends_with('\n');
  if (line_ended_early_) lines += '\n';
  HideProgress();
  log_ << lines << std::flush;
}

void Terminal::Say(std::string_view message) {
  HideProgress();
  messages_ << Concat(ReplaceAll(message, kCrLf, "\n"), '\n') << std::flush;
}

void Terminal::ShowProgress(std::string_view caption, std::int32_t value, std::int32_t max) {
  if (!progress_line_) return;
  pace_.Follow(value, max);
  if (!pace_.Due()) return;
  const std::int64_t percent = max > 0 ? std::int64_t{100} * value / max : 0;
  messages_ << Concat(kEraseLine, kWrapOff, '[', percent, "%] ", RemoveChars(caption, kCrLf),
                      kWrapOn)
            << std::flush;
  progress_shown_ = true;
}

void Terminal::HideProgress() {
  if (std::exchange(progress_shown_, false)) messages_ << kEraseLine << std::flush;
}

}  // namespace tav::console
