#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/excel.h"
#include "session/files.h"

namespace tav {

inline constexpr std::string_view kExportFailed = "引出失败！";
// The saved workbook could not be copied over the target.
inline constexpr std::string_view kCopyFailed = "引出失败！复制文件失败。";

// "引出失败！" with its reason in parentheses.
std::string ExportFailure(std::string_view reason);

// A workbook on its way to a target file: a temporary copy of the install folder's export template
// for the target's extension, or a new workbook when there is no such template.
class DraftWorkbook {
 public:
  explicit DraftWorkbook(std::string_view target);

  Workbook& Book() { return *book_; }

  // Saves the workbook into its temporary file. On false `failure` holds the text for the user.
  bool Save(std::string& failure);
  // Replaces the target with the saved workbook. On false the target is as it was.
  bool ReplaceTarget();
  // Both. On false the target is as it was, and `failure` holds the text for the user.
  bool Publish(std::string& failure);

 private:
  std::string target_;
  TempFile file_;
  std::unique_ptr<Workbook> book_;  // Closed before its file is deleted.
};

}  // namespace tav
