/*
 * Completes a material row with the values its sheet leaves to the import, then reports the rules
 * that the row breaks. Apply attaches the stored values first, works out from them and the sheet
 * what kind of material the row holds, and lets MaterialDefaults fill in the rest. A service is
 * finished at that point; other materials go on through the checks. The checks are independent of
 * each other, so one row can collect several faults.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/number.h"
#include "dataservice/imp_and_exp.h"
#include "session/login.h"
#include "workbook/kept_values.h"
#include "workbook/record_rules.h"
#include "workbook/unit_groups.h"

namespace tav {
namespace {

constexpr double kMaxConversionRate = 100'000;
constexpr std::string_view kService = "服务";

// Text that does not parse as a flag counts as no.
bool IsYes(const DataCell& cell) { return ParseBool(cell.text).value_or(false); }

// Makes an empty cell read as zero, so that the numeric checks do not report it as unreadable. The
// view points into the cell, which has to outlive it.
std::string_view TextOrZero(const DataCell& cell) {
  return cell.text.empty() ? "0" : std::string_view(cell.text);
}

// What kind of material a row holds. Where the sheet does not say, the record stays what it is.
struct MaterialKind {
  bool detail = false;
  bool service = false;
};

// The values that a material's sheet leaves to the import.
class MaterialDefaults {
 public:
  explicit MaterialDefaults(const PageHeader& page) : page_(page) {}

  // The two steps are independent: a service that is no detail record still gets its units, and a
  // detail record that is a service gets both.
  void Fill(DataRow& row, const MaterialKind& kind) const {
    if (kind.detail) FillDetail(row, kind);
    if (!kind.service) return;
    for (const RowField& unit : service_units_) {
      // Only an empty value is replaced by the base unit; a unit that the row already names stays.
      if (unit.Get(row) == Value("")) unit.Set(row, base_unit_.Get(row));
    }
  }

 private:
  void FillDetail(DataRow& row, const MaterialKind& kind) const {
    // Set without looking at what the row holds, unlike the service units in Fill.
    prices_.Set(row, 0.0);
    is_sale_.Set(row, false);
    // Without a unit group none of the group names is set. With one, a service still gets an empty
    // group for its secondary unit, while the units in groups_of_units_ get the group itself.
    if (const Value& group = group_.Get(row); !group.ToText().empty()) {
      groups_of_units_.Set(row, group);
      group_of_secondary_unit_.Set(row, kind.service ? Value("") : group);
    }
    product_unit_.Set(row, base_unit_.Get(row));
    currency_names_.Set(row, home_currency_.sbwbName);
    currency_numbers_.Set(row, home_currency_.sbwbCode);
  }

  // Has to stay the first member: the fields below are initialised from it, in the order of
  // declaration.
  const PageHeader& page_;
  // Asked for once, when the object is built, and then used for each detail row.
  HomeCurrency home_currency_ = clsImpAndExp().GetSysBWBInfo(GetPropsString());

  RowField group_{page_, "FUnitGroupID_FName"};
  RowField base_unit_{page_, "FUnitID_FName"};
  std::array<RowField, 2> service_units_{
      {{page_, "FOrderUnitID_FName"}, {page_, "FStoreUnitID_FName"}}};

  RowFields prices_{page_, std::array{"FWWHghPrc", "FPOHighPrice", "FSOLowPrc"}};
  RowField is_sale_{page_, "FIsSale"};
  RowFields groups_of_units_{
      page_, std::array{"FUnitID_FGroupName", "FOrderUnitID_FGroupName", "FSaleUnitID_FGroupName",
                        "FStoreUnitID_FGroupName", "FProductUnitID_FGroupName"}};
  RowField group_of_secondary_unit_{page_, "FSecUnitID_FGroupName"};
  RowField product_unit_{page_, "FProductUnitID_FName"};
  RowFields currency_names_{page_, std::array{"FPOHghPrcMnyType_FName", "FSOLowPrcMnyType_FName",
                                              "FWWHghPrcMnyType_FName"}};
  RowFields currency_numbers_{page_,
                              std::array{"FPOHghPrcMnyType_FNumber", "FSOLowPrcMnyType_FNumber",
                                         "FWWHghPrcMnyType_FNumber"}};
};

class MaterialRules final : public RecordRules {
 public:
  MaterialRules(const PageHeader& page, SheetFaults& faults) : page_(page), faults_(faults) {}

  void Apply(DataRow& row) override {
    // Has to come before KindOf, which for a lacking column goes by the stored value. Read
    // earlier, a stored service would not be recognised and would run into the checks below.
    kept_.Attach(row);
    const MaterialKind kind = KindOf(row);
    defaults_.Fill(row, kind);
    if (kind.service) return;
    CheckBatches(row);
    CheckStockLimits(row);
    CheckShelfLife(row);
    CheckConversionRate(row);
    CheckSecondaryUnit(row);
  }

 private:
  MaterialKind KindOf(const DataRow& row) const {
    // Each half is decided by itself. A column the sheet has was already read into the row; for
    // one it lacks, the cell of the field is consulted instead. A sheet with FDetail but without
    // FErpClsID_FName thus takes the detail flag from the row and the service flag from the cell.
    return {
        .detail = detail_.IsLacking() ? IsYes(detail_.Cell(row)) : row.detail == Detail::kDetail,
        .service = attribute_.IsLacking() ? attribute_.Cell(row).text == kService : row.is_service};
  }

  void CheckBatches(const DataRow& row) {
    // Faulty only as a pair: automatic batch numbers with batch management off. Management without
    // automatic numbers passes.
    if (IsYes(batch_create_.Cell(row)) && !IsYes(batch_manager_.Cell(row))) {
      faults_.ReportRow(row.number,
                        "【是否采用批次管理】为[是]时，【是否自动产生批号】才能为[是]！");
    }
  }

  void CheckStockLimits(const DataRow& row) {
    // With limits of 10 and 100, a safety stock of 50 passes, as do 10 and 100 themselves, while 5
    // or 120 is reported. Breaking both limits still gives a single fault.
    const double safety_stock = LeadingNumber(safety_stock_.Cell(row).text);
    if (LeadingNumber(high_limit_.Cell(row).text) < safety_stock ||
        LeadingNumber(low_limit_.Cell(row).text) > safety_stock) {
      faults_.ReportRow(row.number, "需要满足【最高存量】>=【安全库存】>=【最低存量】！");
    }
  }

  void CheckShelfLife(const DataRow& row) {
    // Only the first matching case is reported. An empty cell counts as 0 and passes either way;
    // 30 days without shelf life management is a fault, and so is -1 with it. Without management,
    // -1 falls under the first of the two messages, since it is not 0.
    const std::optional<std::int32_t> days = ParseInt(TextOrZero(shelf_life_.Cell(row)));
    const bool managed = IsYes(has_shelf_life_.Cell(row));
    if (!days) {
      ReportNoNumber(row, shelf_life_);
    } else if (!managed && *days != 0) {
      faults_.ReportRow(row.number,
                        "只有当【是否进行保质期管理】为[是] 时，【保质期天数】才进行设置！");
    } else if (managed && *days < 0) {
      faults_.ReportRow(row.number,
                        "【是否进行保质期管理】为[是] 时，【保质期天数】必须大于等于0！");
    }
  }

  void CheckConversionRate(const DataRow& row) {
    const std::string_view text = TextOrZero(conversion_rate_.Cell(row));
    const std::optional<double> rate = ParseNumber(text);
    if (!rate) {
      ReportNoNumber(row, conversion_rate_);
      return;
    }
    // An empty rate was turned into "0" above, so a material without a secondary unit may leave
    // both cells empty.
    if (text != "0" && secondary_unit_.Cell(row).text.empty()) {
      faults_.ReportRow(row.number, "辅助计量单位不能为空！");
    }
    // Both ends are allowed: 0 and 100000 pass, 100000.5 does not. This is checked even after the
    // fault above, so a row can get both messages.
    if (*rate < 0 || *rate > kMaxConversionRate) {
      faults_.ReportRow(row.number, "【辅助单位换算率】必须大于等于0,小于等于100000！");
    }
  }

  void CheckSecondaryUnit(const DataRow& row) {
    const std::string& unit = secondary_unit_.Cell(row).text;
    // The secondary unit is optional, and without one there is nothing to compare.
    if (unit.empty()) return;
    const UnitGroup* group = unit_groups_.Find(group_.Cell(row).text);
    const auto is_same = [&](const RowField& other) { return other.Cell(row).text == unit; };
    // A group that cannot be found gives the same message as a unit outside its group. Testing it
    // first also keeps the next branch from using a null group.
    if (!group || !group->HasUnit(unit)) {
      faults_.ReportRow(row.number, "【辅助计量单位】值不正确，导入失败！");
    } else if (unit == group->standard_unit || std::ranges::any_of(common_units_, is_same)) {
      faults_.ReportRow(row.number,
                        "【辅助计量单位】不能与任一常用计量单位相同,请修改."
                        "(注:常用计量单位包括基本、采购、销售、库存计量单位)！");
    }
  }

  // The check of the cell has usually said so already.
  void ReportNoNumber(const DataRow& row, const RowField& field) {
    if (field.Cell(row).faulty) return;
    faults_.Report(fault_text::NotConvertible(row.number, field.SheetColumn()));
  }

  const PageHeader& page_;
  SheetFaults& faults_;
  // Takes page_, so it has to be declared after it, like the fields below.
  MaterialDefaults defaults_{page_};
  UnitGroups unit_groups_;

  RowField detail_{page_, "FDetail"};
  RowField attribute_{page_, "FErpClsID_FName"};
  RowField batch_manager_{page_, "FBatchManager"};
  RowField batch_create_{page_, "FBatchCreate"};
  RowField low_limit_{page_, "FLowLimit"};
  RowField high_limit_{page_, "FHighLimit"};
  RowField safety_stock_{page_, "FSecInv"};
  RowField has_shelf_life_{page_, "FISKFPeriod"};
  RowField shelf_life_{page_, "FKFPeriod"};
  RowField conversion_rate_{page_, "FSecCoefficient"};
  RowField secondary_unit_{page_, "FSecUnitID_FName"};
  RowField group_{page_, "FUnitGroupID_FName"};
  std::array<RowField, 3> common_units_{
      {{page_, "FOrderUnitID_FName"}, {page_, "FSaleUnitID_FName"}, {page_, "FStoreUnitID_FName"}}};
  // Each column carries the name of its field, because KeptValues looks it up by that name. The
  // left joins keep an item that has no row in a joined table; its columns from there are null,
  // which KeptValues turns into empty text.
  KeptValues kept_{
      page_,
      {"FDetail", "FErpClsID_FName", "FUnitGroupID_FName", "FBatchManager", "FBatchCreate",
       "FLowLimit", "FHighLimit", "FSecInv", "FISKFPeriod", "FKFPeriod", "FSecCoefficient"},
      "Select I.FNumber,I.FDetail,E.FName As FErpClsID_FName,"
      "G.FName As FUnitGroupID_FName,M.FBatchManager,M.FBatchCreate,M.FLowLimit,"
      "M.FHighLimit,M.FSecInv,M.FISKFPeriod,M.FKFPeriod,M.FSecCoefficient From t_Item I"
      " Left Join t_ICItem M On M.FItemID=I.FItemID"
      " Left Join t_SubMessage E On E.FInterID=M.FErpClsID"
      " Left Join t_UnitGroup G On G.FUnitGroupID=M.FUnitGroupID"
      " Where I.FItemClassID=4"};
};

}  // namespace

// These are the fields that FillDetail sets, and the two lists have to be changed together. The
// service units are not among them, as Fill only completes those where they are empty.
std::vector<Column> MaterialAutoFillFields() {
  using enum AdoType;
  return {{"FWWHghPrc", kDouble},       {"FIsSale", kBoolean},       {"FPOHighPrice", kDouble},
          {"FSOLowPrc", kDouble},       {"FUnitID_FGroupName"},      {"FOrderUnitID_FGroupName"},
          {"FSaleUnitID_FGroupName"},   {"FProductUnitID_FName"},    {"FProductUnitID_FGroupName"},
          {"FStoreUnitID_FGroupName"},  {"FSecUnitID_FGroupName"},   {"FPOHghPrcMnyType_FName"},
          {"FPOHghPrcMnyType_FNumber"}, {"FWWHghPrcMnyType_FName"},  {"FWWHghPrcMnyType_FNumber"},
          {"FSOLowPrcMnyType_FName"},   {"FSOLowPrcMnyType_FNumber"}};
}

std::unique_ptr<RecordRules> MakeMaterialRules(const PageHeader& page, SheetFaults& faults) {
  return std::make_unique<MaterialRules>(page, faults);
}

}  // namespace tav
