#pragma once

#include <cstdint>
#include <functional>

#include "wizard/class_list.h"
#include "wizard/file_dialogs.h"
#include "wizard/views.h"

namespace tav {

// The logic of the wizard window, for one showing of it.
//
// A run lets the message loop work while it goes on. Until it is over, every click is ignored and
// a wish to close the window waits.
class frmWizardExpAndImp final : private WizardEvents {
 public:
  explicit frmWizardExpAndImp(WizardView& view);

  // Loads the window and returns when it has been closed.
  void Show();

 private:
  void cmdAllChooseImp_Click() override;
  void cmdAllNoChooseImp_Click() override;
  void cmdAllChooseExp_Click() override;
  void cmdAllNoChooseExp_Click() override;
  void btBrowseImp_Click() override;
  void btBrowseExp_Click() override;
  void cmdExit_Click() override;
  bool cmdCheck_Click() override;
  bool cmdImport_Click() override;
  bool cmdExport_Click() override;
  bool cmdTemplate_Click() override;
  bool cmdUpload_Click() override;
  bool Form_KeyDown(std::int32_t key_code) override;
  bool Form_QueryUnload() override;

  void Form_Load();
  void InitList();
  void OpenHelp();

  // Do what a click asks for, unless a run is going on, and show what it throws.
  void Handle(const std::function<void()>& click) const;
  bool Run(const std::function<bool()>& run);

  WizardView& view_;
  ClassList import_list_;
  ClassList export_list_;
  FileDialogs dialogs_;
  bool running_ = false;
  bool close_after_run_ = false;
};

}  // namespace tav
