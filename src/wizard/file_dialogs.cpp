#include "wizard/file_dialogs.h"

#include <cstdint>

#include "common/error.h"
#include "common/number.h"
#include "common/platform/excel.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "session/files.h"
#include "session/workbook_saving.h"

namespace tav {
namespace {

constexpr std::string_view kXlsFilter = "Excel文件 (*.xls)|*.xls";
constexpr std::string_view kXlsxFilter = "Excel文件 (*.xlsx)|*.xlsx";
constexpr std::string_view kBothFilter = "Excel文件 (*.xls;*.xlsx)|*.xls;*.xlsx";

// The major version of the installed Excel.
std::int32_t GetExcelVersion() {
  try {
    return RoundToInt(LeadingNumber(CurrentPlatform().excel.Version())).value_or(0);
  } catch (const Error&) {
    return 0;  // A file can be chosen without Excel; it is the run that needs it.
  }
}

}  // namespace

bool IsWorkbookName(std::string_view path) {
  const std::string lower = ToLower(path);
  return lower.ends_with(".xls") || lower.ends_with(".xlsx");
}

std::optional<std::string> FileDialogs::ChooseSource(std::string_view current) {
  StartWith(current);
  FileDialog dialog{
      .title = "选择引入文件",
      .flags = FileDialog::kExplorer | FileDialog::kFileMustExist | FileDialog::kReadOnly,
      .filter = std::string(kXlsFilter),
      .file_name = file_name_};
  if (GetExcelVersion() >= kFirstXlsxVersion) {
    dialog.filter = Concat(kBothFilter, '|', kXlsFilter, '|', kXlsxFilter);
  }
  return Remember(view_.ShowOpen(dialog));
}

std::optional<std::string> FileDialogs::ChooseTarget(std::string_view current) {
  StartWith(current);
  return ShowSave();
}

std::optional<std::string> FileDialogs::ChooseErrorWorkbook() { return ShowSave(); }

void FileDialogs::StartWith(std::string_view path) { file_name_ = FileExists(path) ? path : ""; }

std::optional<std::string> FileDialogs::ShowSave() {
  FileDialog dialog{.title = "指定引出路径和文件名",
                    .flags = FileDialog::kExplorer | FileDialog::kPathMustExist |
                             FileDialog::kHideReadOnly | FileDialog::kOverwritePrompt,
                    .filter = std::string(kXlsFilter),
                    .file_name = file_name_};
  if (GetExcelVersion() >= kFirstXlsxVersion) {
    dialog.filter = Concat(kXlsFilter, '|', kXlsxFilter);
    dialog.filter_index = 2;
  }
  return Remember(view_.ShowSave(dialog));
}

std::optional<std::string> FileDialogs::Remember(std::optional<std::string> chosen) {
  if (chosen) file_name_ = *chosen;
  return chosen;
}

}  // namespace tav
