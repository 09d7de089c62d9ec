#include "wizard/form.h"

#include <string>

#include "common/error.h"
#include "common/platform/file_system.h"
#include "common/platform/host_services.h"
#include "common/platform/platform.h"
#include "session/debug_log.h"
#include "session/login.h"
#include "session/messages.h"
#include "session/workbook_saving.h"
#include "wizard/own_sheets.h"
#include "wizard/wizard.h"
#include "wizard/wizard_window.h"

namespace tav {
namespace {

constexpr std::string_view kCallerCode = "revid";
constexpr std::int32_t kAdministrators = 1;

Outcome SaveAccounts(Workbook& book, std::string_view file) {
  CurrentPlatform().files.CheckReplaceable(file, false);
  OwnSheets own_sheets(book);
  const ExportRequest request{.sDsn = GetPropsString(),
                              .lSrcClassTypeID = base_class::kAccount,
                              .lTrgClassTypeID = base_class::kAccount,
                              .lSrcDataType = DataType::kBaseData,
                              .sWizardName = std::string(kAccountName),
                              .TargetInfo = std::string(file),
                              .strTimeStamp = std::string(kZeroTimeStamp)};
  const ExportResult result = Wizard().ExportAcct(request, book);
  if (!result.outcome) return result.outcome;
  own_sheets.Remove();
  book.SaveAs(file, std::nullopt);
  return Outcome::Done();
}

}  // namespace

void clsForm::ShowForm(std::int16_t showtype) {
  if (showtype == 0) {
    SetLoginCaller(kCallerCode, "单据引出引入工具");
    if (!HostLogin(true)) return;
  }
  frmWizardExpAndImp(CurrentPlatform().desktop.GetWindows().WizardWindow()).Show();
}

bool clsForm::IsManager() {
  try {
    auto groups = CreateObject<NetControlMutex>()->GetUserInfoByID(GetPropsString());
    if (!groups) return false;
    if (groups->Find("FGroupID", kAdministrators)) return true;
    ShowInformation("只有属于管理员组的用户才能使用基础资料引入引出。");
  } catch (const Error& error) {  // Whoever cannot be shown to be an administrator is none.
    CurrentPlatform().desktop.ShowError(error);
  }
  return false;
}

bool clsForm::ExpExcelAccount(std::string_view strFile) {
  if (!IsExcelAvailable()) {
    ShowInformation("系统未安装Excel软件，上传失败！");
    return false;
  }
  const auto book = CurrentPlatform().excel.Add();
  Outcome outcome;
  try {
    outcome = SaveAccounts(*book, strFile);
  } catch (const Error& error) {  // The host is only told whether the file was written.
    outcome = Outcome::Failed(error.Description());
  }
  if (!outcome) Trace(".clsForm.ExpExcelAccount ErrDesc=", outcome.reason);
  return static_cast<bool>(outcome);
}

}  // namespace tav
