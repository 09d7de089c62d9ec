/*
 * Implements WizardView as a Qt dialog. Calls on the view go to the widgets of form_, while button
 * clicks travel the other way, through OnClick to a WizardEvents method. events_ links the two
 * only while the window is shown.
 */
#pragma once

#include <QDialog>
#include <QPointer>

#include "adapters/qt/heartbeat.h"
#include "adapters/qt/wizard_form.h"
#include "wizard/views.h"

namespace tav::qt {

// frmWizardExpAndImp on the screen.
class WizardWindow final : public QDialog, public WizardView {
 public:
  explicit WizardWindow(Heartbeat& heartbeat);

  // The tab pages must stand in the order of the Tab values, since an index is cast to a Tab here
  // and back again in SelectTab.
  Tab CurrentTab() const override { return static_cast<Tab>(form_.sstab->currentIndex()); }
  LogBox& Log(Tab tab) override;
  ProgressPanel& Progress() override { return *form_.picProg; }

  void Reset() override;
  void ShowModal(WizardEvents& events) override;
  // Goes through accept, so the override of reject is not run.
  void Close() override { accept(); }
  std::uintptr_t Handle() override { return winId(); }
  void SetBusy(bool busy) override;

  void SelectTab(Tab tab) override { form_.sstab->setCurrentIndex(static_cast<int>(tab)); }
  ClassListView& Classes(Tab tab) override;
  FileBox& File(Tab tab) override;
  WizardOptions Options() const override;

  std::optional<std::string> ShowOpen(const FileDialog& dialog) override;
  std::optional<std::string> ShowSave(const FileDialog& dialog) override;

 private:
  template <class Result>
  void OnClick(QPushButton* button, Result (WizardEvents::*handler)());

  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

  WizardForm form_;
  WizardEvents* events_ = nullptr;  // While the window is shown.
  QPointer<QWidget> focus_before_run_;
};

}  // namespace tav::qt
