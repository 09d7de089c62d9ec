#include "common/error.h"
#include "dataservice/imp_and_exp.h"
#include "dataservice/wizard_log.h"
#include "session/ansi_text.h"
#include "session/progress.h"
#include "workbook/in_out_type.h"
#include "workbook/sheet_faults.h"

namespace tav {
namespace {

void LogRow(std::string_view sheet_name, const InOutTypeRow& row, std::string_view text) {
  WriteWizardLog(SheetMessage(sheet_name, "第", row.RowNum, "行，", text, kCrLf), kImportLog);
}

InOutCategory CategoryOf(const InOutTypeRow& row) {
  return {.FNumber = row.FNumber,
          .FName = row.FName,
          .FParentID = row.FParentID,
          .FAcctId = row.FAcctId,
          .FPreNumber = LeftOfLast(row.FNumber)};
}

// Whether the categories can be read at all: if not, no further row stands a chance.
bool CanGoOn(clsImpAndExp& categories, std::string_view sDsn, std::string_view sheet_name) {
  try {
    categories.GetMaxFID(sDsn);
    return true;
  } catch (const Error& error) {
    WriteWizardLog(SheetMessage(sheet_name, "引入中止！(", error.Description(), ")", kCrLf),
                   kImportLog);
    return false;
  }
}

}  // namespace

bool clsInOutType::ImportInOutTypeData(std::string_view sDsn, std::string_view sPageName,
                                       const std::vector<InOutTypeRow>& vecDataInfo,
                                       bool bShowError) {
  if (vecDataInfo.empty()) return true;
  InitProgress(0, static_cast<std::int32_t>(vecDataInfo.size()));
  ShowProgressText(Concat("引入", sPageName));

  clsImpAndExp categories;
  std::int32_t position = 0;
  for (const InOutTypeRow& row : vecDataInfo) {
    SetProgressValue(++position);
    if (!bShowError) WriteWizardLog(Concat("正在引入第", position, "条", kCrLf), kImportLog);
    try {
      if (!categories.SaveInOutTypeInfo(sDsn, CategoryOf(row))) {
        LogRow(sPageName, row, "缺少上级收支类别，无法引入！");
      }
    } catch (const Error& error) {
      // Nothing of this row was written, and the fault may be its own, such as a name too long; an
      // account set that cannot write is no fault of the row.
      if (IsAccountSetUnwritable(error)) throw;
      LogRow(sPageName, row, Concat("收支类别保存失败，无法引入！(", error.Description(), ")"));
      if (!CanGoOn(categories, sDsn, sPageName)) return false;
    }
  }
  return true;
}

}  // namespace tav
