/*
 * Writes the messages of an import run into a workbook that the user chooses. The sheet is built
 * in a DraftWorkbook, and the target is replaced only when the draft has been saved.
 */
#include "wizard/error_workbook.h"

#include <cstdint>
#include <string>

#include "common/error.h"
#include "session/messages.h"
#include "wizard/draft_workbook.h"

namespace tav {
namespace {

constexpr std::string_view kHeader = "错误原因";
constexpr std::int32_t kTextColumns = 20;
constexpr std::int32_t kYellow = 6;
constexpr double kFontSize = 9;

void WriteErrorSheet(Workbook& book, const ErrorList& messages) {
  Worksheet& sheet = book.AddSheet("错误原因_Schema");
  sheet.FormatColumnsAsText(kTextColumns);
  sheet.SetText(1, 1, kHeader);
  sheet.AddComment(1, 1, kHeader, CommentSize{.width = 300, .height = 50});
  sheet.SetColorIndex(1, 1, kYellow);
  std::int32_t row = 1;
  // The header has row 1, so three messages fill rows 2 to 4 and `row` ends as the last row used;
  // with no messages it stays 1.
  for (const std::string& message : messages) sheet.SetText(++row, 1, message);
  sheet.SetFontSize({.last_row = row}, kFontSize);
  sheet.AutoFit(1);
}

}  // namespace

void ExpErrorInfo(const ErrorList& messages, FileDialogs& dialogs) {
  try {
    const auto target = dialogs.ChooseErrorWorkbook();
    // No file was chosen, so nothing is written and no message is shown.
    if (!target) return;
    DraftWorkbook draft(*target);
    WriteErrorSheet(draft.Book(), messages);
    if (std::string failure; !draft.Publish(failure)) ShowPlatformMessage(failure);
  } catch (const Error& error) {  // The import run still has to come to its end.
    ShowPlatformMessage(ExportFailure(error.Description()));
  }
}

}  // namespace tav
