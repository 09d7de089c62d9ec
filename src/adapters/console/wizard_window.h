#pragma once

#include "adapters/console/controls.h"
#include "adapters/console/job.h"
#include "adapters/console/terminal.h"
#include "wizard/views.h"

namespace tav::console {

// The wizard window without a display. Showing it carries out the job and closes it again.
class WizardWindow final : public WizardView {
 public:
  // Both must outlive the window.
  WizardWindow(Terminal& terminal, const Job& job)
      : job_(job), import_(terminal), export_(terminal), progress_(terminal) {}

  const Outcome& LastOutcome() const { return outcome_; }

  Tab CurrentTab() const override { return tab_; }
  LogBox& Log(Tab tab) override { return PageOf(tab).log; }
  ProgressPanel& Progress() override { return progress_; }

  void Reset() override;
  void ShowModal(WizardEvents& events) override;
  void Close() override {}
  std::uintptr_t Handle() override { return 0; }
  void SetBusy(bool /*busy*/) override {}

  void SelectTab(Tab tab) override { tab_ = tab; }
  ClassListView& Classes(Tab tab) override { return PageOf(tab).classes; }
  FileBox& File(Tab tab) override { return PageOf(tab).file; }
  WizardOptions Options() const override { return job_.options; }

  std::optional<std::string> ShowOpen(const FileDialog& /*dialog*/) override {
    return job_.workbook;
  }
  // The browse buttons are never clicked, so only the error workbook is asked for.
  std::optional<std::string> ShowSave(const FileDialog& /*dialog*/) override {
    return job_.error_workbook;
  }

 private:
  struct Page {
    explicit Page(Terminal& terminal) : log(terminal) {}

    ClassList classes;
    FileNameBox file;
    PrintedLog log;
  };

  Page& PageOf(Tab tab) { return tab == Tab::kImport ? import_ : export_; }

  const Job& job_;
  Tab tab_ = Tab::kImport;
  Page import_;
  Page export_;
  ProgressLine progress_;
  Outcome outcome_;
};

}  // namespace tav::console
