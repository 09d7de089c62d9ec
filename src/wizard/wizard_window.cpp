/*
 * Turns the events of the wizard window into work on its two class lists, its file boxes and the
 * runs. Short actions go through Handle and long ones through Run; both drop a click while
 * running_ is set and show what the action throws. Form_QueryUnload shares that flag: it refuses
 * to close the window during a run and leaves a note in close_after_run_, on which Run acts at its
 * end.
 */
#include "wizard/wizard_window.h"

#include <exception>

#include "common/error.h"
#include "common/platform/host_services.h"
#include "common/platform/platform.h"
#include "session/messages.h"
#include "session/progress.h"
#include "wizard/export_run.h"
#include "wizard/import_run.h"
#include "wizard/upload_window.h"

namespace tav {
namespace {

constexpr std::string_view kHelpTopic = "DOZE12.doz::/基础资料引入引出.htm";

// Nothing may unwind through the message loop, not even a lack of memory.
void ShowFailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    CurrentPlatform().desktop.ShowError(error);
  } catch (const std::exception& failure) {
    ShowPlatformMessage(failure.what());
  }
}

}  // namespace

frmWizardExpAndImp::frmWizardExpAndImp(WizardView& view)
    : view_(view),
      import_list_(Tab::kImport, view),
      export_list_(Tab::kExport, view),
      dialogs_(view) {}

// The lists have to be filled first, because ShowModal returns only when the window is closed.
void frmWizardExpAndImp::Show() {
  Form_Load();
  view_.ShowModal(*this);
}

// Reset comes first, so that it cannot undo the choice of tab or the lists.
void frmWizardExpAndImp::Form_Load() {
  view_.Reset();
  view_.SelectTab(Tab::kExport);
  InitList();
}

void frmWizardExpAndImp::InitList() {
  export_list_.AddList();
  import_list_.AddList();
}

void frmWizardExpAndImp::Handle(const std::function<void()>& click) const {
  if (!running_) ShowFailureOf(click);
}

// False means that a run was already going on, that this one failed, or that it threw.
bool frmWizardExpAndImp::Run(const std::function<bool()>& run) {
  if (running_) return false;
  running_ = true;
  view_.SetBusy(true);
  bool succeeded = false;
  // A throw ends inside ShowFailureOf, so the lines below still run and the window does not stay
  // busy; succeeded is then still false.
  ShowFailureOf([&] { succeeded = run(); });
  view_.SetBusy(false);
  // Must be cleared before Close, or Form_QueryUnload would refuse again and the window would stay
  // open.
  running_ = false;
  if (close_after_run_) view_.Close();
  return succeeded;
}

void frmWizardExpAndImp::cmdAllChooseImp_Click() {
  Handle([&] { import_list_.TickAll(true); });
}

void frmWizardExpAndImp::cmdAllNoChooseImp_Click() {
  Handle([&] { import_list_.TickAll(false); });
}

void frmWizardExpAndImp::cmdAllChooseExp_Click() {
  Handle([&] { export_list_.TickAll(true); });
}

void frmWizardExpAndImp::cmdAllNoChooseExp_Click() {
  Handle([&] { export_list_.TickAll(false); });
}

void frmWizardExpAndImp::btBrowseImp_Click() {
  Handle([&] {
    FileBox& file = view_.File(Tab::kImport);
    const auto chosen = dialogs_.ChooseSource(file.Text());
    // Without a choice the box keeps its old text.
    if (!chosen) return;
    file.SetText(*chosen);
    // Lets the window show the chosen name before it is judged; a name that is no workbook's is
    // taken out again below.
    DoEvents();
    const WaitCursor wait;
    if (IsWorkbookName(*chosen)) return;
    ShowInformation("选择引入文件类型不正确，请确认是Excel文件！");
    file.SetText("");
  });
}

void frmWizardExpAndImp::btBrowseExp_Click() {
  Handle([&] {
    FileBox& file = view_.File(Tab::kExport);
    if (const auto chosen = dialogs_.ChooseTarget(file.Text())) file.SetText(*chosen);
  });
}

void frmWizardExpAndImp::cmdExit_Click() {
  Handle([&] { view_.Close(); });
}

bool frmWizardExpAndImp::cmdCheck_Click() {
  return Run([&] { return BeginImport(ImportType::kCheck, view_, import_list_, dialogs_); });
}

bool frmWizardExpAndImp::cmdImport_Click() {
  return Run([&] { return BeginImport(ImportType::kImport, view_, import_list_, dialogs_); });
}

bool frmWizardExpAndImp::cmdExport_Click() {
  return Run([&] { return BeginExport(view_, export_list_); });
}

bool frmWizardExpAndImp::cmdTemplate_Click() {
  return Run([&] { return BeginExpTemplate(view_, export_list_); });
}

// As a run, the upload form keeps the clicks of this window ignored while it is open.
bool frmWizardExpAndImp::cmdUpload_Click() {
  return Run([] { return ShowUploadForm(true); });
}

// Does not go through Handle, so F1 opens the help during a run too. True says that the key has
// been dealt with.
bool frmWizardExpAndImp::Form_KeyDown(std::int32_t key_code) {
  if (key_code != kKeyF1) return false;
  OpenHelp();
  return true;
}

// False keeps the window open. With no run going on, the flag is cleared and the window may close.
bool frmWizardExpAndImp::Form_QueryUnload() {
  close_after_run_ = running_;
  return !running_;
}

void frmWizardExpAndImp::OpenHelp() {
  try {
    CreateObject<ClsCHMHelp>()->ShowHelp(kHelpTopic, view_.Handle());
  } catch (const Error&) {
    // A suite may be installed without its help.
  }
}

}  // namespace tav
