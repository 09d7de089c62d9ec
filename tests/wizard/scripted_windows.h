/*
 * Plays the wizard's windows in memory, so that tests can drive them without a screen. One
 * ScriptedWindows is both the source of windows and the wizard window itself: showing it runs the
 * `user` callback, which fires events and reads the lists, boxes and flags that the wizard has
 * filled. An upload window is made anew for each request, but they write to one UploadRecord,
 * which therefore outlives them. The tab, the logs and the progress panel belong to the
 * ScriptedDesktop, held by reference.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_desktop.h"
#include "wizard/views.h"

namespace tav::test {

struct ScriptedList : ClassListView {
  void SetColumns(std::span<const ListColumn> shown) override {
    columns.clear();
    for (const ListColumn& column : shown)
      columns.push_back(Concat(column.header, '|', column.width));
  }
  void SetRows(const std::vector<ListRow>& shown) override {
    rows = shown;
    names.clear();
    // Needs at least one cell in each row, since front() of an empty row is undefined.
    for (const ListRow& row : rows) names.push_back(row.front());
    // New rows drop the earlier ticks. From here at() accepts the indexes 0 to rows.size() - 1 and
    // throws std::out_of_range for others.
    ticks.assign(rows.size(), false);
  }
  bool IsTicked(std::size_t row) const override { return ticks.at(row); }
  void SetTicked(std::size_t row, bool ticked) override { ticks.at(row) = ticked; }

  std::vector<std::string> columns;  // Each header with its width.
  std::vector<ListRow> rows;
  std::vector<std::string> names;
  std::vector<bool> ticks;
};

struct ScriptedFileBox : FileBox {
  std::string Text() const override { return text; }
  void SetText(std::string_view value) override { text = value; }
  void SetFocus() override { focused = true; }

  std::string text;
  bool focused = false;
};

// What the upload windows have shown.
struct UploadRecord {
  std::int32_t windows = 0;
  std::vector<std::string> tips;
  std::int32_t max = 0;
  std::int32_t value = 0;
  bool closed = false;
};

struct ScriptedUpload : UploadView {
  using Watch = std::function<void(std::string_view tip)>;

  // Both arguments are kept as references. A caller must pass a Watch that lives on, not a lambda,
  // which would become a temporary and leave `showing` dangling.
  ScriptedUpload(UploadRecord& shown, const Watch& tip_showing)
      : record(shown), showing(tip_showing) {
    ++record.windows;
  }

  void StartTimer(std::chrono::milliseconds) override { timer_started = true; }
  // Calls the timer's handler at once, whatever the interval was, and returns when it is done.
  // Without an earlier StartTimer nothing happens.
  void ShowModal(UploadEvents& events) override {
    if (timer_started) events.tmrStart_Timer();
  }
  void Close() override { record.closed = true; }
  void SetTip(std::string_view text) override {
    // The watcher may be unset. It runs before the tip is recorded, so it still finds the record
    // as the previous tip left it.
    if (showing) showing(text);
    record.tips.emplace_back(text);
  }
  void SetMax(std::int32_t max) override { record.max = max; }
  void SetValue(std::int32_t value) override { record.value = value; }

  UploadRecord& record;
  const Watch& showing;
  bool timer_started = false;
};

// Both windows on a scripted desktop. `user` acts while the wizard window is shown.
struct ScriptedWindows : Windows, WizardView {
  // The desktop keeps a pointer to this very object, so a copy would not be the one it uses.
  explicit ScriptedWindows(ScriptedDesktop& screen) : desktop(screen) { desktop.windows = this; }

  WizardView& WizardWindow() override { return *this; }
  std::unique_ptr<UploadView> NewUploadWindow() override {
    return std::make_unique<ScriptedUpload>(upload, tip_showing);
  }

  Tab CurrentTab() const override { return desktop.tab; }
  LogBox& Log(Tab tab) override { return desktop.Log(tab); }
  ProgressPanel& Progress() override { return desktop.progress; }

  // Leaves the lists, options, dialog answer and upload record alone, so what a test sets there
  // carries over to the next window.
  void Reset() override {
    import_file = export_file = {};
    desktop.import_log.Clear();
    desktop.export_log.Clear();
    closed = false;
  }
  void ShowModal(WizardEvents& events) override { user(events); }
  void Close() override { closed = true; }
  std::uintptr_t Handle() override { return 0; }
  void SetBusy(bool now) override { busy = now; }
  void SelectTab(Tab tab) override { desktop.tab = tab; }
  // The covariant return type gives tests the names and ticks, while callers through WizardView
  // get the plain interface.
  ScriptedList& Classes(Tab tab) override { return tab == Tab::kImport ? imports : exports; }
  ScriptedFileBox& File(Tab tab) override {
    return tab == Tab::kImport ? import_file : export_file;
  }
  WizardOptions Options() const override { return options; }
  // An empty answer plays a cancelled dialog. Saving goes the same way, so last_dialog holds the
  // latest request of either kind.
  std::optional<std::string> ShowOpen(const FileDialog& dialog) override {
    last_dialog = dialog;
    return dialog_answer;
  }
  std::optional<std::string> ShowSave(const FileDialog& dialog) override {
    return ShowOpen(dialog);
  }

  ScriptedDesktop& desktop;
  std::function<void(WizardEvents&)> user;
  WizardOptions options;
  std::optional<std::string> dialog_answer;

  ScriptedList imports;
  ScriptedList exports;
  ScriptedFileBox import_file;
  ScriptedFileBox export_file;
  FileDialog last_dialog;
  UploadRecord upload;
  ScriptedUpload::Watch tip_showing;  // Sees each tip of an upload window before it is shown.
  bool busy = false;
  bool closed = false;
};

}  // namespace tav::test
