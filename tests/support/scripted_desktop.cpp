#include "support/scripted_desktop.h"

#include <stdexcept>

#include "common/text.h"

namespace tav::test {

std::vector<std::string> RecordedLog::Lines() const {
  std::vector<std::string> lines;
  for (const std::string_view line : Split(text, kCrLf)) {
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

void ScriptedDesktop::MessageBox(std::string_view text, Icon icon, std::string_view title) {
  messages.emplace_back(text);
  last_icon = icon;
  last_title = title;
}

Answer ScriptedDesktop::Ask(std::string_view text, Answer default_answer, std::string_view title) {
  MessageBox(text, Icon::kNone, title);
  last_default = default_answer;
  if (answers.empty()) return Answer::kNo;
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

Windows& ScriptedDesktop::GetWindows() {
  if (windows == nullptr) throw std::logic_error("the test has set no windows");
  return *windows;
}

}  // namespace tav::test
