#include "wizard/import_run.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "common/platform/file_system.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "dataservice/wizard_log.h"
#include "session/files.h"
#include "session/host_sql.h"
#include "session/login.h"
#include "session/messages.h"
#include "session/progress.h"
#include "session/workbook_saving.h"
#include "wizard/error_workbook.h"
#include "wizard/name_cleanup.h"
#include "wizard/run_support.h"
#include "wizard/source_copy.h"
#include "wizard/upload_window.h"

namespace tav {
namespace {

// Read from a copy, since the user may have the workbook open.
std::optional<std::vector<std::string>> ReadSheetNames(std::string_view file) {
  const TempFile copy(GetExtensionName(file));
  CurrentPlatform().files.CopyFile(file, copy.Path());
  if (!FileIsPresent(copy.Path())) return std::nullopt;
  return CurrentPlatform().excel.Open(copy.Path())->SheetNames();
}

class ImportRun {
 public:
  ImportRun(ImportType mode, WizardView& view, const ClassList& classes, FileDialogs& dialogs)
      : mode_(mode),
        word_(mode == ImportType::kImport ? "引入" : "校验"),
        view_(view),
        dialogs_(dialogs),
        rows_(classes.Ticked()),
        file_(view.File(Tab::kImport).Text()) {}

  bool AcceptChoices();
  bool DoImport();

 private:
  bool CheckImpFile() const;

  // Each gives false when the run cannot go on, after telling the user why.
  bool Start();
  bool ReadClasses();

  void AnnounceClass(const ClassRow& row, std::int32_t number);
  bool ReadClass(const ClassRow& row, const std::vector<std::string>& sheets);
  std::string ResultLine(const ClassRow& row, bool done) const;
  bool Finish();

  bool Checking() const { return mode_ == ImportType::kCheck; }
  void Log(std::string_view line) { AppendLogText(view_.Log(Tab::kImport), line); }
  void LogFailure(const ClassRow& row, std::string_view reason) {
    Log(Concat(word_, "【", row.text, "】失败！(", reason, ')'));
  }

  ImportType mode_;
  std::string_view word_;
  WizardView& view_;
  FileDialogs& dialogs_;
  std::vector<ClassRow> rows_;
  std::string file_;
  ErrorList faults_;  // Of the sheets that an import rejected.
  bool class_failed_ = false;
};

bool ImportRun::AcceptChoices() {
  if (rows_.empty()) {
    ShowInformation(Concat("请选择要", word_, "的资料类别！"));
    return false;
  }
  if (CheckImpFile()) return true;
  FileBox& box = view_.File(Tab::kImport);
  box.SetText("");
  box.SetFocus();
  return false;
}

bool ImportRun::CheckImpFile() const {
  if (file_.empty()) {
    ShowInformation(Concat("请选择要", word_, "的文件！"));
  } else if (!FileExists(Trim(file_))) {
    ShowInformation(Concat("要", word_, "的文件不存在，请确认选择正确的文件！"));
  } else if (!IsWorkbookName(Trim(file_))) {
    ShowInformation(Concat("选择", word_, "的文件类型不正确，请选择Excel文件！"));
  } else {
    return true;
  }
  return false;
}

bool ImportRun::DoImport() {
  if (!Start()) return false;
  {
    const ProgressScope progress;
    if (!ReadClasses()) return false;
    if (!faults_.empty() && AskYesNo(kSaveErrorsQuestion, Answer::kNo)) {
      ExpErrorInfo(faults_, dialogs_);
    }
  }
  return Finish() && !class_failed_;
}

bool ImportRun::Start() {
  DoEvents();
  if (!FileIsPresent(file_)) {
    Log(Concat(word_, "【", file_, "】失败。(要引入的文件不存在)"));
    return false;
  }
  if (!IsExcelAvailable()) {
    ShowInformation("启动Excel失败,无法引入！");
    return false;
  }
  AppendLogText(view_.Log(Tab::kImport), Concat("执行基础资料", word_, "开始：", NowText()), true);
  return true;
}

bool ImportRun::ReadClasses() {
  if (Checking()) InitProgress(0, static_cast<std::int32_t>(rows_.size()));
  const auto sheets = ReadSheetNames(file_);
  if (!sheets) {
    Log(kCannotOpenWorkbook);
    return false;
  }
  std::int32_t number = 0;
  for (const ClassRow& row : rows_) {
    AnnounceClass(row, ++number);
    try {
      if (!ReadClass(row, *sheets)) class_failed_ = true;
    } catch (const Error& error) {
      LogFailure(row, error.Description());
      return false;
    }
  }
  return true;
}

void ImportRun::AnnounceClass(const ClassRow& row, std::int32_t number) {
  ShowProgressText(Concat(Checking() ? "校验" : "准备引入", row.text));
  SetProgressValue(Checking() ? number : 0);
  if (row.position > 0) Log(kCrLf);
  Log(Concat(word_, "【", row.text, "】开始。"));
}

bool ImportRun::ReadClass(const ClassRow& row, const std::vector<std::string>& sheets) {
  ImportRequest request{.sDsn = GetPropsString(),
                        .SourceInfo = file_,
                        .importType = mode_,
                        .options = {.sWizardSheetName = row.text,
                                    .bOverride = view_.Options().bOverride,
                                    .bShowError = view_.Options().bShowError},
                        .chosen = SecuredClass::Of(row),
                        .importAuthNum = ImportAccessCode(row.text)};
  if (const Outcome access = CheckImportRights(request.sDsn, request.chosen, request.importAuthNum);
      !access) {
    LogFailure(row, access.reason);
    return false;
  }
  if (std::ranges::find(sheets, row.text) == sheets.end()) {
    LogFailure(row, "对应模板不正确，或不存在，请确认使用了正确的模板");
    return false;
  }
  request.options.isMoblieCust = ExistContactTable(row);

  ErrorList faults;
  const Outcome outcome = Wizard().ImportFromData(request, faults);
  const bool done = static_cast<bool>(outcome);
  if (!outcome.reason.empty()) LogFailure(row, outcome.reason);
  Log(ResultLine(row, done));
  if (!done && !Checking()) std::ranges::move(faults, std::back_inserter(faults_));
  return done;
}

std::string ImportRun::ResultLine(const ClassRow& row, bool done) const {
  if (!Checking()) return Concat("引入【", row.text, done ? "】完毕。" : "】失败。");
  return Concat("【", row.text,
                done ? "】未校验出明显错误，可以进行引入操作！"
                     : "】数据存在错误或无引入数据，请确认后再行引入!");
}

// False when the upload that the user asked for failed.
bool ImportRun::Finish() {
  MakeWorkDurable();
  Log(Concat(kCrLf, "执行基础资料", word_, "完毕：", NowText()));
  const std::string closing = Concat(word_, "操作，执行完毕！");
  if (Checking() || !RecordExistsOrThrow("t_UploadPictures",
                                         "IsNull(FSrc,'') = '' and FFileStreamData Is Not Null")) {
    ShowInformation(closing);
    return true;
  }
  return !AskYesNo(Concat(closing, kCrLf, kCrLf, kUploadQuestion), Answer::kNo) ||
         ShowUploadForm(false);
}

}  // namespace

bool BeginImport(ImportType mode, WizardView& view, const ClassList& classes,
                 FileDialogs& dialogs) {
  try {
    ImportRun run(mode, view, classes, dialogs);
    if (!run.AcceptChoices()) return false;
    ClearNameChar();
    return run.DoImport();
  } catch (const Error& error) {  // Outside every class, so the log has no line for it.
    ShowInformation(error.Description());
    return false;
  }
}

}  // namespace tav
