#include "adapters/qt/qt_desktop.h"

#include <QApplication>

#include "adapters/qt/dialogs.h"
#include "adapters/qt/heartbeat.h"
#include "adapters/qt/upload_window.h"
#include "adapters/qt/wizard_window.h"
#include "common/text.h"

namespace tav::qt {
namespace {

constexpr std::string_view kPlatformTitle = "澜桥提示";

QMessageBox::Icon ToQtIcon(Icon icon) {
  switch (icon) {
    case Icon::kExclamation:
      return QMessageBox::Warning;
    case Icon::kInformation:
      return QMessageBox::Information;
    case Icon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ShowInFront(const Box& box) {
  return ShowBox(QApplication::activeModalWidget(), box);
}

}  // namespace

QtDesktop::QtDesktop() : heartbeat_(std::make_unique<Heartbeat>()) {}

QtDesktop::~QtDesktop() = default;

void QtDesktop::ShowHelp(std::string_view title, std::string_view html) {
  ShowHelpPage(Window(), title, html);
}

void QtDesktop::MessageBox(std::string_view text, Icon icon, std::string_view title) {
  ShowInFront({.text = text, .title = title, .icon = ToQtIcon(icon)});
}

Answer QtDesktop::Ask(std::string_view text, Answer default_answer, std::string_view title) {
  const auto chosen = ShowInFront(
      {.text = text,
       .title = title,
       .icon = QMessageBox::Question,
       .buttons = QMessageBox::Yes | QMessageBox::No,
       .default_button = default_answer == Answer::kYes ? QMessageBox::Yes : QMessageBox::No});
  return chosen == QMessageBox::Yes ? Answer::kYes : Answer::kNo;
}

void QtDesktop::ShowMessage(std::string_view text) {
  MessageBox(text, Icon::kExclamation, kPlatformTitle);
}

void QtDesktop::ShowError(const Error& error) {
  const std::string text =
      Concat(error.Description(), "\n\n错误号：", error.Number(), "\n来源：", error.Source());
  ShowInFront({.text = text, .title = kPlatformTitle, .icon = QMessageBox::Critical});
}

void QtDesktop::SetHourglass(bool on) {
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtDesktop::DoEvents() { heartbeat_->Beat(); }

WizardView& QtDesktop::WizardWindow() { return Window(); }

std::unique_ptr<UploadView> QtDesktop::NewUploadWindow() {
  return std::make_unique<UploadWindow>(&Window(), *heartbeat_);
}

WizardWindow& QtDesktop::Window() {
  if (!window_) window_ = std::make_unique<qt::WizardWindow>(*heartbeat_);
  return *window_;
}

}  // namespace tav::qt
