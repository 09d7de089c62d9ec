/*
 * Saves Excel workbooks in the format their extension asks for, either directly or by way of a
 * temporary file. SaveWorkbook writes to the path itself, while SaveWorkbookViaTemp saves
 * elsewhere and then copies over the target. The helpers let an Error pass, and these two turn it
 * into a message and false.
 */
#include "session/workbook_saving.h"

#include "common/error.h"
#include "common/number.h"
#include "common/path.h"
#include "common/platform/file_system.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "session/files.h"
#include "session/messages.h"

namespace tav {
namespace {

FileFormat FormatOf(std::string_view path) {
  return EqualsNoCase(path::Extension(path), "XLSX") ? FileFormat::kXlsx : FileFormat::kXls;
}

// The version is a text whose leading number counts: "11.0" gives 11, below 12, and rules out
// .xlsx. For .xls Excel is not asked at all.
bool ExcelCanWrite(FileFormat format) {
  return format == FileFormat::kXls ||
         LeadingNumber(CurrentPlatform().excel.Version()) >= kFirstXlsxVersion;
}

void ReportFailure(const Error& error, std::string& msg, bool showMsg) {
  msg = "保存文件失败，原因：" + error.Description();
  if (showMsg) ShowWarning(msg, kErrorTitle);
}

void SaveUnderNewName(Workbook& book, std::string& path) {
  if (!ExcelCanWrite(FormatOf(path))) {
    if (!AskYesNo("当前系统安装的Excel不支持XLSX文件。\r\n\r\n是否保存为XLS文件?", Answer::kYes)) {
      return;
    }
    path = path::Join(path::Parent(path), Concat(path::BaseName(path), ".xls"));
  }
  // The format is worked out again here because `path` may just have changed to .xls.
  book.SaveAs(path, FormatOf(path));
}

bool IsInUse(std::string_view target) {
  try {
    CurrentPlatform().files.CheckReplaceable(target, true);
    return false;
  } catch (const Error& error) {
    // Only a denied permission means that the file is in use; other errors go on to
    // SaveWorkbookViaTemp, which reports them as a failure.
    if (error.Number() != errors::kPermissionDenied) throw;
    return true;
  }
}

// Gives the reason when the workbook is refused, and "" when it has replaced the target.
std::string ReplaceTarget(Workbook& book, std::string_view target) {
  if (!ExcelCanWrite(FormatOf(target))) return "安装的Excel版本不支持xlsx格式！";
  // Takes the target's extension so that name and format agree. Its destructor removes the file on
  // every way out, by return or by exception.
  const TempFile temp(path::Extension(target));
  book.SaveAs(temp.Path(), FormatOf(target));
  // Tested after the save and right before the copy, which keeps short the time in which another
  // program could still open the target.
  if (IsInUse(target)) return Concat("目标文件正在使用，无法引出!", kCrLf, "文件：", target);
  CurrentPlatform().files.CopyFile(temp.Path(), target);
  return "";
}

}  // namespace

bool IsExcelAvailable() {
  try {
    CurrentPlatform().excel.Version();
    return true;
  } catch (const Error&) {
    return false;  // That Excel does not answer is the answer.
  }
}

bool SaveWorkbook(Workbook& xlBook, std::string& path, std::string& msg, bool showMsg) {
  try {
    if (FileIsPresent(path)) {
      // A read-only attribute would make the save in place fail.
      CurrentPlatform().files.ClearAttributes(path);
      xlBook.Save();
    } else {
      SaveUnderNewName(xlBook, path);
    }
    return true;
  } catch (const Error& error) {
    ReportFailure(error, msg, showMsg);
    return false;
  }
}

bool SaveWorkbookViaTemp(Workbook& xlBook, std::string_view target, std::string& msg,
                         bool showMsg) {
  try {
    const std::string refusal = ReplaceTarget(xlBook, target);
    if (refusal.empty()) return true;
    msg = refusal;
    // A refusal appears as information, whereas an Error is shown as a warning under the error
    // title.
    if (showMsg) ShowInformation(msg);
  } catch (const Error& error) {
    ReportFailure(error, msg, showMsg);
  }
  return false;
}

}  // namespace tav
