/*
 * Passes the wizard's messages and questions to the platform's desktop, settling icons and default
 * titles in one place.
 */
#include "session/messages.h"

#include "common/platform/platform.h"

namespace tav {

void ShowInformation(std::string_view text) {
  CurrentPlatform().desktop.MessageBox(text, Icon::kInformation, kPromptTitle);
}

void ShowWarning(std::string_view text, std::string_view title) {
  CurrentPlatform().desktop.MessageBox(text, Icon::kExclamation, title);
}

// An answer other than kYes counts as false, whatever the default was.
bool AskYesNo(std::string_view text, Answer default_answer) {
  return CurrentPlatform().desktop.Ask(text, default_answer, kPromptTitle) == Answer::kYes;
}

void ShowPlatformMessage(std::string_view text) { CurrentPlatform().desktop.ShowMessage(text); }

}  // namespace tav
