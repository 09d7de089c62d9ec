#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/desktop.h"

namespace tav::test {

// One thing that a desktop showed: a text added to a log box, or a message box or question.
struct Shown {
  bool box = false;
  std::string text;
};
using ShownSequence = std::vector<Shown>;

struct RecordedLog : LogBox {
  explicit RecordedLog(ShownSequence& sequence) : shown(sequence) {}

  void Clear() override { text.clear(); }
  void Append(std::string_view more) override {
    if (appending) appending(more);
    text += more;
    shown.push_back({.text = std::string(more)});
  }
  bool EndsWithLineFeed() const override { return text.ends_with('\n'); }
  LogBoxLayout Layout() const override { return {.frame_height = 6675, .top = 1470, .left = 45}; }
  void SetHeight(std::int32_t twips) override { height = twips; }

  // The lines that are not empty.
  std::vector<std::string> Lines() const;

  ShownSequence& shown;
  std::string text;
  std::int32_t height = 0;
  std::function<void(std::string_view more)> appending;  // Sees each text before the box does.
};

struct RecordedProgress : ProgressPanel {
  std::int32_t Height() const override { return 525; }
  void SetVisible(bool show) override { visible = show; }
  void SetCaption(std::string_view text) override { caption = text; }
  std::int32_t Max() const override { return max; }
  void SetMax(std::int32_t limit) override { max = limit; }
  void SetValue(std::int32_t position) override { values.push_back(value = position); }

  bool visible = false;
  std::string caption;
  std::int32_t max = 0;
  std::int32_t value = 0;
  std::vector<std::int32_t> values;  // Every value that it was set to, in order.
};

// A desktop that keeps all that it is shown, and answers questions from a script.
struct ScriptedDesktop : Desktop, RunDisplay {
  void MessageBox(std::string_view text, Icon icon, std::string_view title) override;
  Answer Ask(std::string_view text, Answer default_answer, std::string_view title) override;
  void ShowMessage(std::string_view text) override { MessageBox(text, Icon::kNone, ""); }
  void ShowError(const Error& error) override { ShowMessage(error.Description()); }
  void SetHourglass(bool on) override { hourglass = on; }
  void DoEvents() override {}
  RunDisplay& Display() override { return *this; }
  Windows& GetWindows() override;

  Tab CurrentTab() const override { return tab; }
  LogBox& Log(Tab which) override { return which == Tab::kImport ? import_log : export_log; }
  ProgressPanel& Progress() override { return progress; }

  // The last text that a log box got, without its line breaks at either end, then the texts of
  // the boxes and questions shown after it: how a run ended.
  std::vector<std::string> SinceLastLog() const;

  std::deque<Answer> answers;  // No, once they are used up.
  Windows* windows = nullptr;
  Tab tab = Tab::kImport;

  std::vector<std::string> messages;  // Of every box and question, in order.
  ShownSequence shown;                // Both logs' texts and the boxes, in the order shown.
  Icon last_icon = Icon::kNone;
  std::string last_title;
  Answer last_default = Answer::kNo;
  bool hourglass = false;
  RecordedLog import_log{shown};
  RecordedLog export_log{shown};
  RecordedProgress progress;
};

}  // namespace tav::test
