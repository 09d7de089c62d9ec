#pragma once

// The wizard's message boxes.

#include <string_view>

#include "common/platform/desktop.h"

namespace tav {

inline constexpr std::string_view kPromptTitle = "澜桥提示";
inline constexpr std::string_view kErrorTitle = "错误";

void ShowInformation(std::string_view text);
void ShowWarning(std::string_view text, std::string_view title = kPromptTitle);
bool AskYesNo(std::string_view text, Answer default_answer);

// The host platform's own box for an error text.
void ShowPlatformMessage(std::string_view text);

}  // namespace tav
