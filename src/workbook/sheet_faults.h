#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/schema.h"
#include "common/text.h"

namespace tav {

// The wording that the checks of all kinds of sheet share. Each text follows SheetMessage's lead.
namespace fault_text {
inline constexpr std::string_view kNoData = "没有任何数据可以进行导入，导入失败！";
inline constexpr std::string_view kColumnCount = "模板列数不正，与模板不一致！";
std::string RepeatedCaption(std::int32_t column);
std::string Required(std::int32_t row, std::int32_t column);
std::string NotConvertible(std::int32_t row, std::int32_t column);
}  // namespace fault_text

// "基础资料【客户】", followed by the pieces.
template <class... Pieces>
std::string SheetMessage(std::string_view sheet_name, const Pieces&... pieces) {
  return Concat("基础资料【", sheet_name, "】", pieces...);
}

// The faults of one data sheet. Each goes to the import log and to the class's error list.
class SheetFaults {
 public:
  SheetFaults(std::string_view sheet_name, ErrorList& vectErrMsg)
      : sheet_name_(sheet_name), messages_(vectErrMsg) {}

  template <class... Pieces>
  void Report(const Pieces&... pieces) {
    Add(SheetMessage(sheet_name_, pieces...));
  }

  // "第5行", followed by the pieces.
  template <class... Pieces>
  void ReportRow(std::int32_t row, const Pieces&... pieces) {
    Report("第", row, "行", pieces...);
  }

  bool Any() const { return any_; }

 private:
  void Add(std::string message);

  std::string sheet_name_;
  ErrorList& messages_;
  bool any_ = false;
};

}  // namespace tav
