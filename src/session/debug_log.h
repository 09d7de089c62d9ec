#pragma once

#include <string>
#include <string_view>

#include "common/platform/platform.h"
#include "common/text.h"

namespace tav {

// The folder in which the suite is installed.
std::string GetInstallPath();

// Appends a line to \Advance\TavDebug.log under the install folder, in code page 936, but only
// while that file exists. Never fails.
void WriteDebugLog(std::string_view text, bool header = false, bool footer = false);

// A step line: the component's name followed by the pieces, as in Trace(".Wizard.Export.", 3).
template <class... Pieces>
void Trace(const Pieces&... pieces) {
  WriteDebugLog(Concat(kComponentName, pieces...));
}

}  // namespace tav
