/*
 * Builds fault texts that name a cell by row and column letter, and files each fault of a sheet.
 */
#include "workbook/sheet_faults.h"

#include <utility>

#include "dataservice/wizard_log.h"
#include "session/ansi_text.h"

namespace tav {
namespace fault_text {

std::string RepeatedCaption(std::int32_t column) {
  return Concat("第", ColumnLetter(column), "列名与其它列有重名，与模板不一致！");
}

std::string Required(std::int32_t row, std::int32_t column) {
  return Concat("第", row, "行，第", ColumnLetter(column), "列为必填字段，不允许为空！");
}

std::string NotConvertible(std::int32_t row, std::int32_t column) {
  return Concat("第", row, "行，第", ColumnLetter(column), "列的数据类型错误，无法进行类型转换！");
}

}  // namespace fault_text

void SheetFaults::Add(std::string message) {
  // Logged first, as the push below moves the text away.
  WriteWizardLog(message, kImportLog);
  messages_.push_back(std::move(message));
  // The error list comes from outside and may hold other faults, so its size cannot answer Any().
  any_ = true;
}

}  // namespace tav
