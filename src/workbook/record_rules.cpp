/*
 * Picks the auto-fill fields and the row rules of a class by testing what the class is; a class
 * that fits no test gets an empty list and null.
 */
#include "workbook/record_rules.h"

namespace tav {

std::vector<Column> AutoFillFields(const SheetClass& of_class) {
  if (of_class.IsBaseData(base_class::kMeasureUnit)) return MeasureUnitAutoFillFields();
  if (of_class.IsBaseData(base_class::kAccount)) return AccountAutoFillFields();
  if (of_class.IsItem(item_class::kMaterial)) return MaterialAutoFillFields();
  return {};
}

// The rules for materials keep references to `page` and to the sheet's faults, so both have to
// outlive the result.
std::unique_ptr<RecordRules> MakeRecordRules(const DataSheet& sheet, const PageHeader& page) {
  const SheetClass& of_class = sheet.of_class;
  if (of_class.IsBaseData(base_class::kMeasureUnit)) return MakeMeasureUnitRules(page);
  if (of_class.IsBaseData(base_class::kAccount)) return MakeAccountRules(page, sheet.faults);
  if (of_class.IsItem(item_class::kEmployee)) return MakeEmployeeRules(sheet.faults);
  if (of_class.IsItem(item_class::kMaterial)) return MakeMaterialRules(page, sheet.faults);
  return nullptr;
}

}  // namespace tav
