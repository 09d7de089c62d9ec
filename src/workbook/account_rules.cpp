/*
 * Completes the unit fields of an account row once its cells have been read, and overwrites a few
 * flags and numbers with fixed values. Apply first attaches the stored values, because the
 * quantity switch and the unit group may belong to columns that the sheet lacks. It then either
 * completes the unit from its group or blanks both. Faults are only reported, so the row itself
 * always goes on.
 */
#include <array>
#include <string>

#include "common/number.h"
#include "workbook/kept_values.h"
#include "workbook/record_rules.h"
#include "workbook/unit_groups.h"

namespace tav {
namespace {

// An account that also counts quantities needs a unit group and one of its units.
class AccountRules final : public RecordRules {
 public:
  AccountRules(const PageHeader& page, SheetFaults& faults) : page_(page), faults_(faults) {}

  void Apply(DataRow& row) override {
    // Has to come before the first Get, which falls back to row.kept for a field that the sheet
    // lacks.
    kept_.Attach(row);
    flags_.Set(row, false);
    numbers_.Set(row, 0.0);
    // Text that cannot be read as a flag counts as switched off.
    if (ParseBool(quantities_.Get(row).ToText()).value_or(false)) {
      CompleteUnit(row);
    } else {
      group_.Set(row, "");
      unit_.Set(row, "");
    }
  }

 private:
  void CompleteUnit(DataRow& row) {
    const std::string group_name = group_.Get(row).ToText();
    const std::string unit_name = unit_.Get(row).ToText();
    if (group_name.empty()) {
      faults_.ReportRow(row.number, "，启用数量金额辅助核算时，计量单位组不能为空！");
    }
    const UnitGroup* group = unit_groups_.Find(group_name);
    if (!group) {
      faults_.ReportRow(row.number, "，计量单位组 [", group_name, "]不存在！");
      return;
    }
    group_of_unit_.Set(row, group->name);
    // An empty unit takes the default of its group, while a named one must belong to that group.
    if (unit_name.empty()) {
      unit_.Set(row, group->default_unit);
    } else if (!group->HasUnit(unit_name)) {
      faults_.ReportRow(row.number, "，计量单位 [", unit_name, "] 不存在或不在单位组 [", group_name,
                        "] 中！");
    }
  }

  // Must stay declared above the fields below, whose initializers read it.
  const PageHeader& page_;
  SheetFaults& faults_;
  UnitGroups unit_groups_;

  RowFields flags_{page_, std::array{"FIsCashFlow", "FAcctint", "FIsBudget"}};
  RowFields numbers_{page_, std::array{"FintRate", "FControlSystem"}};
  RowField quantities_{page_, "FQuantities"};
  RowField group_{page_, "FUnitGroupID_FName"};
  RowField unit_{page_, "FMeasureUnitID_FName"};
  RowField group_of_unit_{page_, "FMeasureUnitID_FGroupName"};
  KeptValues kept_{page_,
                   {"FQuantities", "FUnitGroupID_FName"},
                   "Select A.FNumber,A.FQuantities,B.FName As FUnitGroupID_FName From t_Account A"
                   " Left Join t_UnitGroup B On A.FUnitGroupID=B.FUnitGroupID"};
};

}  // namespace

// The six fields that Apply fills without looking at their cells. RowField::Set passes over a
// field that the page header lacks, so a value reaches the record only where the header has the
// field.
std::vector<Column> AccountAutoFillFields() {
  using enum AdoType;
  return {{"FIsCashFlow", kBoolean},   {"FAcctint", kBoolean},  {"FintRate", kDouble},
          {"FControlSystem", kDouble}, {"FIsBudget", kBoolean}, {"FMeasureUnitID_FGroupName"}};
}

std::unique_ptr<RecordRules> MakeAccountRules(const PageHeader& page, SheetFaults& faults) {
  return std::make_unique<AccountRules>(page, faults);
}

}  // namespace tav
