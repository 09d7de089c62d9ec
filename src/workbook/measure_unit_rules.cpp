/*
 * Sets FConversation to 1 and FPrecision to 0 on each row it is applied to, whatever the row held,
 * and reports no faults.
 */
#include "workbook/record_rules.h"

namespace tav {
namespace {

class MeasureUnitRules final : public RecordRules {
 public:
  explicit MeasureUnitRules(const PageHeader& page)
      : conversation_(page, "FConversation"), precision_(page, "FPrecision") {}

  void Apply(DataRow& row) override {
    conversation_.Set(row, 1.0);
    precision_.Set(row, 0.0);
  }

 private:
  RowField conversation_;
  RowField precision_;
};

}  // namespace

// The names have to match those that MeasureUnitRules binds in its constructor.
std::vector<Column> MeasureUnitAutoFillFields() {
  return {{"FConversation", AdoType::kDouble}, {"FPrecision", AdoType::kDouble}};
}

std::unique_ptr<RecordRules> MakeMeasureUnitRules(const PageHeader& page) {
  return std::make_unique<MeasureUnitRules>(page);
}

}  // namespace tav
