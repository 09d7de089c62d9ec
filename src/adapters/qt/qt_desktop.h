#pragma once

#include <memory>

#include "common/platform/desktop.h"
#include "wizard/views.h"

namespace tav::qt {

class Heartbeat;
class WizardWindow;

// The user's screen. It lives within the life of an Application, on that one's thread.
class QtDesktop final : public Desktop, private Windows {
 public:
  QtDesktop();
  ~QtDesktop() override;

  // Opens a page beside the wizard window, and returns at once.
  void ShowHelp(std::string_view title, std::string_view html);

  void MessageBox(std::string_view text, Icon icon, std::string_view title) override;
  Answer Ask(std::string_view text, Answer default_answer, std::string_view title) override;
  void ShowMessage(std::string_view text) override;
  void ShowError(const Error& error) override;
  void SetHourglass(bool on) override;
  void DoEvents() override;
  RunDisplay& Display() override { return WizardWindow(); }
  Windows& GetWindows() override { return *this; }

 private:
  WizardView& WizardWindow() override;
  std::unique_ptr<UploadView> NewUploadWindow() override;

  qt::WizardWindow& Window();

  std::unique_ptr<Heartbeat> heartbeat_;
  std::unique_ptr<qt::WizardWindow> window_;
};

}  // namespace tav::qt
