/*
 * Appends trace lines to a log file that has to exist already, so creating or removing the file
 * switches the trace on or off. WriteDebugLog finds the path, tests for the file, and only then
 * formats and encodes the text.
 */
#include "session/debug_log.h"

#include "common/error.h"
#include "common/platform/code_page.h"
#include "common/platform/file_system.h"
#include "common/platform/machine.h"

namespace tav {
namespace {

constexpr std::size_t kRuleWidth = 42;

// Keeps the path between calls, so that the install key need not be read for each line.
struct DebugLogState {
  std::string path;
};

std::string LogLines(std::string_view text, bool header, bool footer) {
  const std::string double_rule(kRuleWidth, '=');
  std::string lines;
  if (header) {
    Append(lines, double_rule, kCrLf, "时间：", FormatDateTime(CurrentPlatform().machine.Now()),
           kCrLf, std::string(kRuleWidth, '-'), kCrLf);
  }
  Append(lines, text, kCrLf);
  if (footer) Append(lines, double_rule, kCrLf, kCrLf);
  return lines;
}

}  // namespace

std::string GetInstallPath() {
  return CurrentPlatform().machine.GetKeyValue(kInstallKey, kInstallValue);
}

void WriteDebugLog(std::string_view text, bool header, bool footer) {
  try {
    const Platform& platform = CurrentPlatform();
    std::string& path = ThreadState<DebugLogState>().path;
    // If reading the key throws, the path stays empty and the next call tries again.
    if (path.empty()) path = GetInstallPath() + R"(\Advance\TavDebug.log)";
    // Tested on each call, so the trace can be switched during a run. Nothing is formatted while
    // the file is missing.
    if (!platform.files.FileExists(path)) return;
    platform.files.AppendToFile(path, platform.code_page.Encode(LogLines(text, header, footer)));
  } catch (const Error&) {
    // A trace that cannot be written must not disturb the run that it traces.
  }
}

}  // namespace tav
