/*
 * Keeps what a run shows in one shared sequence, fed by both log boxes and the message boxes, and
 * answers questions from a queue that the test fills.
 */
#include "support/scripted_desktop.h"

#include <stdexcept>

#include "common/text.h"

namespace tav::test {
namespace {

std::string_view WithoutLineBreaks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kCrLf);
  // Text of nothing but line breaks ends here, so the second search below is sure to find a
  // character.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kCrLf) - first + 1);
}

}  // namespace

std::vector<std::string> RecordedLog::Lines() const {
  std::vector<std::string> lines;
  for (const std::string_view line : Split(text, kCrLf)) {
    if (!line.empty()) lines.emplace_back(line);
  }
  return lines;
}

std::vector<std::string> ScriptedDesktop::SinceLastLog() const {
  std::vector<std::string> texts;
  // A log text replaces all gathered before it: log A, box B, log C, box D gives C, D. One of line
  // breaks alone replaces nothing.
  for (const Shown& each : shown) {
    if (each.box) {
      texts.push_back(each.text);
    } else if (const std::string_view line = WithoutLineBreaks(each.text); !line.empty()) {
      texts.assign(1, std::string(line));
    }
  }
  return texts;
}

void ScriptedDesktop::MessageBox(std::string_view text, Icon icon, std::string_view title) {
  messages.emplace_back(text);
  shown.push_back({.box = true, .text = std::string(text)});
  last_icon = icon;
  last_title = title;
}

Answer ScriptedDesktop::Ask(std::string_view text, Answer default_answer, std::string_view title) {
  MessageBox(text, Icon::kNone, title);
  last_default = default_answer;
  // The default answer is recorded but does not decide the reply.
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
