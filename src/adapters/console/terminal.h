#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "common/pace.h"

namespace tav::console {

// The two streams of a command, with plain line feeds. A write that fails shows in its stream's
// state and stops nothing.
class Terminal {
 public:
  // The progress line stands below the messages, and is only for a stream that is a terminal.
  Terminal(std::ostream& log, std::ostream& messages, bool progress_line)
      : log_(log), messages_(messages), progress_line_(progress_line) {}
  ~Terminal() { HideProgress(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void AppendLog(std::string_view text);
  void Say(std::string_view message);

  // Drawn at a bounded rate.
  void ShowProgress(std::string_view caption, std::int32_t value, std::int32_t max);
  void HideProgress();

 private:
  std::ostream& log_;
  std::ostream& messages_;
  bool progress_line_;
  bool progress_shown_ = false;
  bool line_ended_early_ = false;
  Pace pace_;
};

}  // namespace tav::console
