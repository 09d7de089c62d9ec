/*
 * Checks the mobile number of a row and reports a bad one as a fault of that row, without changing
 * the row. An empty number is accepted. The SheetFaults object is held by reference and must
 * outlive the rules.
 */
#include <cstddef>
#include <string_view>

#include "common/number.h"
#include "common/text.h"
#include "workbook/record_rules.h"

namespace tav {
namespace {

constexpr std::size_t kMobileNumberLength = 11;

// A double holds whole numbers of eleven digits exactly, so both bounds are precise.
bool IsInMobileRange(std::string_view text) {
  const double number = LeadingNumber(text);
  return number >= 10'000'000'000 && number <= 19'999'999'999;
}

class EmployeeRules final : public RecordRules {
 public:
  explicit EmployeeRules(SheetFaults& faults) : faults_(faults) {}

  void Apply(DataRow& row) override {
    const std::string_view text = row.mobile_number;
    if (text.empty()) return;
    // The length is always checked, the range only while the sheet has no fault.
    if (CharCount(text) != kMobileNumberLength || (!faults_.Any() && !IsInMobileRange(text))) {
      faults_.ReportRow(row.number, "【手机号码】格式不正确！");
    }
  }

 private:
  SheetFaults& faults_;
};

}  // namespace

std::unique_ptr<RecordRules> MakeEmployeeRules(SheetFaults& faults) {
  return std::make_unique<EmployeeRules>(faults);
}

}  // namespace tav
