#pragma once

#include <utility>

#include "adapters/console/job.h"
#include "adapters/console/terminal.h"
#include "adapters/console/wizard_window.h"
#include "common/platform/desktop.h"
#include "wizard/views.h"

namespace tav::console {

// A desktop without a display and without a user. Boxes are printed; a question is answered by the
// job, else with No. The terminal must outlive it.
class ConsoleDesktop final : public Desktop, private Windows {
 public:
  explicit ConsoleDesktop(Terminal& terminal, Job job = {})
      : terminal_(terminal), job_(std::move(job)), window_(terminal, job_) {}

  // Of the job, once the wizard window has been shown.
  const Outcome& LastOutcome() const { return window_.LastOutcome(); }

  void MessageBox(std::string_view text, Icon icon, std::string_view title) override;
  Answer Ask(std::string_view text, Answer default_answer, std::string_view title) override;
  void ShowMessage(std::string_view text) override { terminal_.Say(text); }
  void ShowError(const Error& error) override { terminal_.Say(error.Description()); }
  void SetHourglass(bool /*on*/) override {}
  void DoEvents() override {}
  RunDisplay& Display() override { return window_; }
  Windows& GetWindows() override { return *this; }

 private:
  WizardView& WizardWindow() override { return window_; }
  std::unique_ptr<UploadView> NewUploadWindow() override;

  Terminal& terminal_;
  Job job_;
  console::WizardWindow window_;
};

}  // namespace tav::console
