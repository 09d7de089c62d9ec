// tavhost stands in for the accounting suite. Each of its commands is one operation of the
// component or one button of its window, and each option one control.

#include <algorithm>
#include <csignal>
#include <exception>
#include <fstream>
#include <iostream>
#include <string_view>
#include <variant>

#include <fcntl.h>
#include <unistd.h>

#include "common/error.h"
#include "common/text.h"
#include "host/program/command_line.h"
#include "host/program/commands.h"

namespace tav::host {
namespace {

// A closed pipe or a file size limit must fail one write, and not end the process amid a run.
void LetWritesFail() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

// The number of a closed standard stream would go to the next file opened, and the log with it.
void OccupyClosedStreams() {
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) == -1) open("/dev/null", O_RDONLY);
  }
}

// Output that was lost makes a failure of a success.
ExitStatus CheckWritten(std::ostream& stream, std::string_view name, ExitStatus status) {
  if (stream.flush()) return status;
  std::cerr << "写入" << name << "失败，其内容不完整。\n";
  return std::max(status, ExitStatus::kFailed);
}

ExitStatus RunWithTrace(const Invocation& call) {
  if (!call.trace_file) return RunCommand(call, nullptr);
  const std::string name = Concat("跟踪文件 ", *call.trace_file, " ");
  std::ofstream trace(*call.trace_file, std::ios::app | std::ios::binary);
  if (!trace) throw Error(errors::kDeviceFailure, "tavhost", Concat("打开", name, "失败。"));
  return CheckWritten(trace, name, RunCommand(call, &trace));
}

ExitStatus Run(int argc, const char* const* argv) {
  try {
    const auto parsed = ParseCommandLine(argc, argv);
    if (const auto* status = std::get_if<ExitStatus>(&parsed)) return *status;
    return RunWithTrace(std::get<Invocation>(parsed));
  } catch (const std::exception& error) {
    // A command that has started reports its failures itself.
    std::cerr << error.what() << '\n';
    return ExitStatus::kNotStarted;
  }
}

}  // namespace
}  // namespace tav::host

int main(int argc, char** argv) {
  using namespace tav::host;
  LetWritesFail();
  OccupyClosedStreams();
  return static_cast<int>(CheckWritten(std::cout, "标准输出", Run(argc, argv)));
}
