#include "adapters/qt/wizard_window.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTabBar>

#include "adapters/qt/dialogs.h"

namespace tav::qt {
namespace {

template <class... Controls>
void Enable(const QWidget& window, bool enabled) {
  const auto enable = [enabled](const auto& controls) {
    for (QWidget* control : controls) control->setEnabled(enabled);
  };
  (enable(window.findChildren<Controls*>()), ...);
}

}  // namespace

template <class Result>
void WizardWindow::OnClick(QPushButton* button, Result (WizardEvents::*handler)()) {
  connect(button, &QPushButton::clicked, this, [this, handler] { (events_->*handler)(); });
}

WizardWindow::WizardWindow(Heartbeat& heartbeat)
    : QDialog(nullptr, Qt::Window), form_(this, heartbeat) {
  OnClick(form_.import_tab.tick_all, &WizardEvents::cmdAllChooseImp_Click);
  OnClick(form_.import_tab.tick_none, &WizardEvents::cmdAllNoChooseImp_Click);
  OnClick(form_.import_tab.browse, &WizardEvents::btBrowseImp_Click);
  OnClick(form_.cmdUpload, &WizardEvents::cmdUpload_Click);
  OnClick(form_.cmdCheck, &WizardEvents::cmdCheck_Click);
  OnClick(form_.cmdImport, &WizardEvents::cmdImport_Click);
  OnClick(form_.export_tab.tick_all, &WizardEvents::cmdAllChooseExp_Click);
  OnClick(form_.export_tab.tick_none, &WizardEvents::cmdAllNoChooseExp_Click);
  OnClick(form_.export_tab.browse, &WizardEvents::btBrowseExp_Click);
  OnClick(form_.cmdTemplate, &WizardEvents::cmdTemplate_Click);
  OnClick(form_.cmdExport, &WizardEvents::cmdExport_Click);
  for (QPushButton* exit : form_.cmdExit) OnClick(exit, &WizardEvents::cmdExit_Click);

  // A shortcut sees its key before any control does.
  connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
          [this] { events_->Form_KeyDown(kKeyF1); });
  Reset();
}

LogBox& WizardWindow::Log(Tab tab) {
  return *(tab == Tab::kImport ? form_.txtImpLogInfo : form_.txtExpLogInfo);
}

ClassListView& WizardWindow::Classes(Tab tab) {
  return *(tab == Tab::kImport ? form_.import_tab.classes : form_.export_tab.classes);
}

FileBox& WizardWindow::File(Tab tab) {
  return *(tab == Tab::kImport ? form_.import_tab.file : form_.export_tab.file);
}

WizardOptions WizardWindow::Options() const {
  return {.bOverride = form_.optImportMode[0]->isChecked(),
          .bShowError = form_.optLogShowTypeError->isChecked(),
          .bProhibit = form_.cheProhibit->isChecked()};
}

void WizardWindow::Reset() {
  for (const Tab tab : {Tab::kImport, Tab::kExport}) {
    Classes(tab).SetRows({});
    File(tab).SetText("");
    Log(tab).Clear();
  }
  form_.picProg->Reset();
  form_.optImportMode[0]->setChecked(true);
  form_.optLogShowTypeError->setChecked(true);
  form_.cheProhibit->setChecked(false);
}

void WizardWindow::ShowModal(WizardEvents& events) {
  events_ = &events;
  form_.sstab->setFocus();
  exec();
  events_ = nullptr;
}

// The log boxes stay enabled, so that the user can read along.
void WizardWindow::SetBusy(bool busy) {
  if (busy) {
    focus_before_run_ = focusWidget();
    setFocus();  // Or it would wander through the controls as they are disabled.
  }
  Enable<QAbstractButton, QTabBar, QTreeWidget, QLineEdit>(*form_.sstab, !busy);
  if (!busy && focusWidget() == this && focus_before_run_) focus_before_run_->setFocus();
}

std::optional<std::string> WizardWindow::ShowOpen(const FileDialog& dialog) {
  return ChooseFile(this, dialog, QFileDialog::AcceptOpen);
}

std::optional<std::string> WizardWindow::ShowSave(const FileDialog& dialog) {
  return ChooseFile(this, dialog, QFileDialog::AcceptSave);
}

// The user closes the window by its frame.
void WizardWindow::reject() {
  if (events_ == nullptr || events_->Form_QueryUnload()) QDialog::reject();
}

// Unlike other dialogs, this one does not close on Escape and has no default button: Enter works
// only the button that has the focus.
void WizardWindow::keyPressEvent(QKeyEvent* event) {
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (button != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    button->click();
  }
}

}  // namespace tav::qt
