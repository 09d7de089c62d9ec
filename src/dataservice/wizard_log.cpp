/*
 * Puts messages into the wizard's log boxes, looking up the current display at each write.
 */
#include "dataservice/wizard_log.h"

#include "common/platform/platform.h"
#include "common/text.h"

namespace tav {

void AppendLogText(LogBox& box, std::string_view text, bool clear) {
  if (clear) box.Clear();
  // A cleared box does not end with a line feed, so clear is tested separately.
  box.Append(Concat(clear || box.EndsWithLineFeed() ? "" : kCrLf, text));
}

void WriteWizardLog(std::string_view text, std::string_view kind) {
  const Tab tab = kind == kImportLog ? Tab::kImport : Tab::kExport;
  AppendLogText(CurrentPlatform().desktop.Display().Log(tab), text);
}

}  // namespace tav
