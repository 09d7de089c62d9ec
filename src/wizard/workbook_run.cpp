/*
 * Writes the ticked classes into one workbook, in the steps that the exports of records and of
 * templates share. Begin checks the user's choices and calls the derived class's Do, for which
 * Start, WriteClasses and Finish are the building blocks. WriteClasses in turn calls the derived
 * WriteClass for each row that passes the check. A class that fails is remembered in
 * class_missing_, so that Begin can give false although the target was written.
 */
#include "wizard/workbook_run.h"

#include "common/error.h"
#include "common/text.h"
#include "dataservice/wizard_log.h"
#include "session/debug_log.h"
#include "session/files.h"
#include "session/login.h"
#include "session/messages.h"
#include "session/progress.h"
#include "session/workbook_saving.h"
#include "wizard/draft_workbook.h"
#include "wizard/own_sheets.h"
#include "wizard/run_support.h"

namespace tav {

// class_missing_ is read last because Do sets it. It is never reset, so an object serves one run.
bool WorkbookRun::Begin() {
  const WaitCursor wait;
  try {
    return AcceptChoices() && Do() && !class_missing_;
  } catch (const Error& error) {
    Trace(".frmWizardExpAndImp.BeginExport ErrDesc=", error.Description());
    ShowInformation(kExportFailed);
    return false;
  }
}

bool WorkbookRun::AcceptChoices() {
  if (rows_.empty()) {
    ShowInformation("请选择引出类别！");
    return false;
  }
  FileBox& file = view_.File(Tab::kExport);
  target_ = Trim(file.Text());
  // The trimmed path goes back into the box, so that the user sees the very name that is used.
  file.SetText(target_);
  if (target_.empty()) {
    ShowInformation(texts_.no_file);
    file.SetFocus();
    return false;
  }
  if (const std::string folder = GetParentFolderName(target_); !FolderExists(folder)) {
    ShowInformation(Concat(texts_.no_folder, kCrLf, "目录：", folder));
    return false;
  }
  return true;
}

bool WorkbookRun::Start() {
  DoEvents();
  // Asked before the long work starts, so that a target that cannot be replaced is not found out
  // only at the end.
  if (!CanKillFile(target_)) {
    ShowInformation(kExportFailed);
    return false;
  }
  AppendLogText(view_.Log(Tab::kExport), Concat(texts_.start, kCrLf, "开始时间:", NowText()), true);
  if (!IsExcelAvailable()) {
    ShowInformation("系统未安装Excel软件,引出失败！");
    return false;
  }
  return true;
}

// A failed outcome costs one class and the loop goes on; an Error ends the loop and gives false,
// and the remaining classes are not tried.
bool WorkbookRun::WriteClasses(Workbook& book) {
  OwnSheets own_sheets(book);
  for (const ClassRow& row : rows_) {
    try {
      own_sheets.MakeRoomFor(row.text);
      // A class that fails keeps what it could write and is logged as failed, so that one class
      // does not cost the user all the others.
      const Outcome outcome = CheckAndWrite(row, book);
      if (outcome) continue;
      Log(FailureLine(row, outcome.reason));
      class_missing_ = true;
    } catch (const Error& error) {  // What the class's outcome cannot carry: the old target stays.
      Log(Concat(FailureLine(row, error.Description()), texts_.abandoned));
      return false;
    }
  }
  // Comes after the classes have added their sheets, as Excel does not let a workbook lose its
  // last visible sheet.
  own_sheets.Remove();
  return true;
}

Outcome WorkbookRun::CheckAndWrite(const ClassRow& row, Workbook& book) {
  // Source and target are the same class here, the row's tag. The fields must be named in the
  // order in which ExportRequest declares them.
  ExportRequest request{.sDsn = GetPropsString(),
                        .lSrcClassTypeID = row.tag,
                        .lTrgClassTypeID = row.tag,
                        .lSrcDataType = GetSrcDataType(row.key),
                        .sWizardName = row.text,
                        .ExportAuthNum = ExportAccessCode(row.text),
                        .TargetInfo = target_,
                        .strTimeStamp = std::string(kZeroTimeStamp),
                        .bProhibit = view_.Options().bProhibit};
  // A refusal is returned like any failed outcome, so it is logged and the next class follows.
  if (Outcome access = Check(request.sDsn, SecuredClass::Of(row), request.ExportAuthNum); !access) {
    return access;
  }
  request.isMoblieCust = ExistContactTable(row);
  return WriteClass(request, book);
}

void WorkbookRun::Log(std::string_view line) { AppendLogText(view_.Log(Tab::kExport), line); }

bool WorkbookRun::Finish() {
  try {
    MakeWorkDurable();
  } catch (const Error& error) {
    ShowInformation(error.Description());
    return false;
  }
  // Written only after the work is durable, so the end line in the log vouches for that too.
  Log(Concat(texts_.end, kCrLf, "结束时间:", NowText()));
  return true;
}

// The bracket opened before the class's name is left for texts_.class_failed to close.
std::string WorkbookRun::FailureLine(const ClassRow& row, std::string_view reason) const {
  return Concat("引出【", row.text, texts_.class_failed, '(', reason, ')');
}

}  // namespace tav
