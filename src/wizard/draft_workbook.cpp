/*
 * Builds an export in a temporary file and copies it over the target only once it is complete.
 * ReplaceTarget copies what the last Save wrote, so Save has to come first, as it does in Publish.
 */
#include "wizard/draft_workbook.h"

#include "common/platform/platform.h"
#include "common/text.h"
#include "session/debug_log.h"
#include "session/workbook_saving.h"

namespace tav {

std::string ExportFailure(std::string_view reason) {
  return Concat(kExportFailed, '(', reason, ')');
}

DraftWorkbook::DraftWorkbook(std::string_view target)
    : target_(target), file_(GetExtensionName(target)) {
  const std::string export_template =
      BuildPath(GetInstallPath(), R"(\Common\TemplateFile\Export.)" + GetExtensionName(target));
  Excel& excel = CurrentPlatform().excel;
  // A target ending in "xls" looks for Export.xls; if that copy fails, the book starts empty.
  book_ = CopyFileChecked(export_template, file_.Path()) ? excel.Open(file_.Path()) : excel.Add();
}

bool DraftWorkbook::Save(std::string& failure) {
  if (std::string reason; !SaveWorkbook(*book_, file_.Path(), reason, false)) {
    failure = ExportFailure(reason);
    return false;
  }
  return true;
}

bool DraftWorkbook::ReplaceTarget() { return CopyFileChecked(file_.Path(), target_); }

bool DraftWorkbook::Publish(std::string& failure) {
  if (!Save(failure)) return false;
  if (ReplaceTarget()) return true;
  // SaveWorkbook had no part in this failure, so the fixed text is used.
  failure = kCopyFailed;
  return false;
}

}  // namespace tav
