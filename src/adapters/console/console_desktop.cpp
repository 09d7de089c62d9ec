#include "adapters/console/console_desktop.h"

#include "adapters/console/controls.h"
#include "common/text.h"

namespace tav::console {
namespace {

// The upload window as a progress line. Nothing needs painting first, so its timer fires at once.
class UploadWindow final : public UploadView {
 public:
  explicit UploadWindow(Terminal& terminal) : line_(terminal) {}

  void StartTimer(std::chrono::milliseconds /*interval*/) override {}
  void ShowModal(UploadEvents& events) override {
    line_.SetVisible(true);
    events.tmrStart_Timer();
  }
  void Close() override { line_.SetVisible(false); }

  void SetTip(std::string_view text) override { line_.SetCaption(text); }
  void SetMax(std::int32_t max) override { line_.SetMax(max); }
  void SetValue(std::int32_t value) override { line_.SetValue(value); }

 private:
  ProgressLine line_;
};

}  // namespace

void ConsoleDesktop::MessageBox(std::string_view text, Icon /*icon*/, std::string_view /*title*/) {
  terminal_.Say(text);
}

Answer ConsoleDesktop::Ask(std::string_view text, Answer /*default_answer*/,
                           std::string_view /*title*/) {
  const bool yes = (text.ends_with(kSaveErrorsQuestion) && job_.error_workbook) ||
                   (text.ends_with(kUploadQuestion) && job_.upload);
  terminal_.Say(Concat(text, yes ? " 是" : " 否"));
  return yes ? Answer::kYes : Answer::kNo;
}

std::unique_ptr<UploadView> ConsoleDesktop::NewUploadWindow() {
  return std::make_unique<UploadWindow>(terminal_);
}

}  // namespace tav::console
