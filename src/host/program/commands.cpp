/*
 * Carries out one parsed command and turns its result into an exit status. RunCommand picks a
 * screen or a console run, or makes an account set. Both runs build a desktop first and the
 * surroundings on top of it, then call the component through CallComponent. An Error thrown while
 * these are being built leaves RunCommand, whereas one thrown by the component is shown on the
 * desktop and gives kFailed.
 */
#include "host/program/commands.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

#include <unistd.h>

#include "adapters/console/console_desktop.h"
#include "adapters/qt/application.h"
#include "adapters/qt/qt_desktop.h"
#include "host/program/surroundings.h"
#include "wizard/com/client.h"

namespace tav::host {
namespace {

constexpr std::int16_t kUseHostSession = 1;  // ShowForm's type for a user who is logged on.

// Calls the component. Gives the member's answer, or true when it has none.
bool CallMember(const Invocation& call) {
  const com::Ptr<com::_clsForm> form = com::CreateForm();
  // Starts as true because ShowForm fills in no answer: returning without an error is then its
  // success.
  com::VARIANT_BOOL answer = com::kVariantTrue;
  if (call.command == Command::kIsManager) {
    com::ThrowIfFailed(form->IsManager(&answer));
  } else if (call.command == Command::kExportAccounts) {
    // The temporary string lives until the whole statement ends, so its pointer holds throughout
    // the call.
    com::ThrowIfFailed(form->ExpExcelAccount(com::MakeString(call.job.workbook).get(), &answer));
  } else {
    // Serves kJob as well as kShow; the desktop that is installed makes the difference.
    com::ThrowIfFailed(form->ShowForm(kUseHostSession));
  }
  return answer != com::kVariantFalse;
}

ExitStatus CallComponent(const Invocation& call, Desktop& desktop) {
  try {
    if (CallMember(call)) return ExitStatus::kSucceeded;
    // The one member that answers False without a word of its own.
    if (call.command == Command::kExportAccounts) desktop.ShowMessage("科目引出失败！");
  } catch (const Error& error) {
    desktop.ShowError(error);  // The command has started, so this is its failure.
  }
  // Reached by an Error and by an answer of False, so IsManager's answer can be read from the exit
  // status: 0 for True, 1 for False.
  return ExitStatus::kFailed;
}

[[noreturn]] void ExitWithoutDisplay(std::string_view reason) {
  std::cerr << "无法打开窗口：没有可用的图形显示（" << reason << "）。\n"
            << "除 show 之外的命令都不需要图形显示，见 tavhost --help。\n";
  // Ends the process without running destructors or exit handlers. The message is out already,
  // since std::cerr does not hold text back.
  std::_Exit(static_cast<int>(ExitStatus::kNotStarted));
}

ExitStatus RunOnScreen(const Invocation& call, std::ostream* sql_trace) {
  const qt::Application application(&ExitWithoutDisplay);  // First: nothing is open yet.
  qt::QtDesktop desktop;
  // Declared after the desktop, so destroyed before it: the help callback and the platform both
  // refer to that desktop. The object must stay alive during CallComponent, although nothing reads
  // it.
  const Surroundings surroundings(
      call, desktop, sql_trace,
      [&desktop](std::string_view title, std::string_view html) { desktop.ShowHelp(title, html); });
  return CallComponent(call, desktop);
}

ExitStatus RunOnConsole(const Invocation& call, std::ostream* sql_trace) {
  console::Terminal terminal(std::cout, std::cerr, isatty(STDERR_FILENO) == 1);
  console::ConsoleDesktop desktop(terminal, call.job);
  const Surroundings surroundings(call, desktop, sql_trace, nullptr);
  const ExitStatus status = CallComponent(call, desktop);
  // For a job, success so far means only that ShowForm returned. How the run itself went is in the
  // desktop's last outcome.
  if (status != ExitStatus::kSucceeded || call.command != Command::kJob) return status;

  const console::Outcome& outcome = desktop.LastOutcome();
  // Tested before the success flag, so that a usage error gives 2 and not 1.
  if (outcome.usage_error) {
    terminal.Say("用法错误：" + *outcome.usage_error);
    return ExitStatus::kNotStarted;
  }
  return outcome.succeeded ? ExitStatus::kSucceeded : ExitStatus::kFailed;
}

}  // namespace

ExitStatus RunCommand(const Invocation& call, std::ostream* sql_trace) {
  if (call.command == Command::kShow) return RunOnScreen(call, sql_trace);
  if (call.command != Command::kInit) return RunOnConsole(call, sql_trace);
  MakeAccountSet(call, sql_trace);
  return ExitStatus::kSucceeded;
}

}  // namespace tav::host
