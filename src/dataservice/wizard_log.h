#pragma once

// The log boxes of the wizard window.

#include <string_view>

#include "common/platform/desktop.h"

namespace tav {

inline constexpr std::string_view kImportLog = "Imp";
inline constexpr std::string_view kExportLog = "Exp";

// Appends the text on a new line, unless the box already ends with a line feed; an empty box does
// not. With `clear`, the text replaces what the box holds.
void AppendLogText(LogBox& box, std::string_view text, bool clear = false);

// Appends to the import tab's box for exactly kImportLog, else to the export tab's.
void WriteWizardLog(std::string_view text, std::string_view kind = kImportLog);

}  // namespace tav
