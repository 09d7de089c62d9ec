/*
 * Works out for each page-1 column whatever does not depend on a row, so that the cells can be
 * checked against a ready plan. PlanColumn joins three sources: the field's name gives the role
 * and the service values, the wizard rows give the display rule and the required flag, and the
 * workbook's schema gives the width. Plans keep the order of the sheet's columns.
 */
#include "workbook/column_plan.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "common/error.h"
#include "common/number.h"
#include "common/text.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

using Names = std::span<const std::string_view>;

constexpr auto kAccountFields = std::to_array<std::string_view>(
    {"FAcctID_FNumber", "FSaleAcctID_FNumber", "FCostAcctID_FNumber"});
constexpr auto kBaseUnitFields =
    std::to_array<std::string_view>({"FUnitID_FName", "FProductUnitID_FName"});

// In a reference the id becomes 0 and the other parts become empty: FTrack_FID is listed here,
// FTrack_FName in the next list.
constexpr auto kZeroForService = std::to_array<std::string_view>(
    {"FAuxClassID_FID", "FSecCoefficient", "FLowLimit", "FHighLimit", "FSecInv", "FProfitRate",
     "FOrderPrice", "FPOHighPrice", "FPOHghPrcMnyType", "FWWHghPrc", "FWWHghPrcMnyType",
     "FISKFPeriod", "FKFPeriod", "FBatchManager", "FBatchCreate", "FTrack_FID", "FPlanPrice"});
constexpr auto kEmptyForService = std::to_array<std::string_view>(
    {"FAuxClassID_FNumber", "FSecUnitID_FName", "FSource_FNumber", "FSource_FName",
     "FDefaultLoc_FName", "FOrderRector_FNumber", "FOrderRector_FName", "FTrack_FName",
     "FAcctID_FNumber", "FCostAcctID_FNumber"});
// Unlike the fields of the two lists above, these keep what the cell holds; a service is merely
// allowed to leave them empty.
constexpr auto kOptionalForService = std::to_array<std::string_view>(
    {"FOrderUnitID_FName", "FStoreUnitID_FName", "FDefaultLoc_FNumber"});

bool IsAmong(std::string_view name, Names names) {
  return std::ranges::any_of(names, [&](auto other) { return EqualsNoCase(name, other); });
}

// The same field names occur with other classes, where they get no account check.
bool RefersToAccounts(const SheetClass& of_class) {
  return (of_class.IsItem() && of_class.id != item_class::kAuxProp) ||
         of_class.IsBaseData(base_class::kSettleType);
}

// The first match wins, so a column has one role. Some names must match exactly and others in any
// case, and several count only for a certain class or sheet name.
ColumnRole RoleOf(const DataSheet& sheet, std::string_view name) {
  using enum ColumnRole;
  if (name == "FNumber") return kNumber;
  if (name == "FName") return kName;
  if (name == "FDetail") return kDetail;
  if (name == "FBatchManager") return kBatchManager;
  if (EqualsNoCase(name, "FHelpCode")) return kHelpCode;
  if (RefersToAccounts(sheet.of_class) && IsAmong(name, kAccountFields)) return kAccount;
  if (sheet.name == "计量单位" && name == "FUnitGroupID_FUnitGroupID") return kUnitGroupId;
  if (sheet.of_class.IsItem(item_class::kMaterial) && IsAmong(name, kBaseUnitFields)) {
    return kBaseUnit;
  }
  if (sheet.of_class.IsItem(item_class::kEmployee) && EqualsNoCase(name, "FSMSPhoneNumber")) {
    return kMobileNumber;
  }
  return kPlain;
}

// A field without a wizard row is optional, as is one whose FMustSelect is neither 1 nor 100.
bool IsRequired(const WizardRow* row) {
  return row && (row->FMustSelect == 1 || row->FMustSelect == 100);
}

// An empty text and none differ: the first blanks the cell of a service, the second leaves it
// alone. The views lead to string literals, so they outlive any plan.
std::optional<std::string_view> ServiceValueOf(std::string_view name) {
  if (EqualsNoCase(name, "FErpClsID_FID")) return "FW";
  if (IsAmong(name, kZeroForService)) return "0";
  if (IsAmong(name, kEmptyForService)) return "";
  return std::nullopt;
}

// 80 for " Varchar(80) ".
std::size_t WidthOf(std::string_view name, const Dictionary& field) {
  // " Varchar(80) " becomes "Varchar80", and what follows "char" is 80. The caller must have made
  // sure that "char" occurs: npos plus 4 would wrap round to 3 and cut at a wrong place.
  const std::string type = RemoveChars(field["FValueType"].ToText(), " ()");
  const std::string_view word = "char";
  const std::optional<std::int32_t> width = ParseInt(type.substr(type.find(word) + word.size()));
  // A type such as varchar(max) also ends here, as it states no number.
  if (!width || *width < 0) {
    throw Error(errors::kTypeMismatch, "ImportDataFromExcel",
                Concat("导入文件中字段 ", name, " 的长度不是数字"));
  }
  return static_cast<std::size_t>(*width);
}

ColumnPlan PlanColumn(const DataSheet& sheet, std::int32_t number, const Column& field) {
  ColumnPlan plan{.number = number,
                  .type = field.type,
                  .role = RoleOf(sheet, field.name),
                  .rule = DisplayRule(field.name, sheet.wizard_rows),
                  .required = IsRequired(sheet.wizard_rows.OfField(field.name)),
                  .service_value = ServiceValueOf(field.name),
                  .optional_for_service = IsAmong(field.name, kOptionalForService)};
  // The parts of a reference have no line of their own in the schema, and so no width.
  const Dictionary* line = sheet.schema.FindPage(kRecordPage)->Find(field.name);
  if (line && field.type == AdoType::kVarWChar &&
      Contains((*line)["FValueType"].ToText(), "char")) {
    plan.width = WidthOf(field.name, *line);
    // A missing or unreadable precision gives 0, and the message about a text that is too long
    // then names no limit.
    plan.precision = ParseInt((*line)["FPrecision"].ToText()).value_or(0);
  }
  return plan;
}

}  // namespace

std::vector<ColumnPlan> PlanColumns(const DataSheet& sheet, const PageHeader& page) {
  std::vector<ColumnPlan> plans;
  // Stops at the columns of the sheet, since the fields after them have no cells. Plan i thus
  // belongs to cell i and record value i of a row.
  for (std::size_t i = 0; i < page.column_count; ++i) {
    plans.push_back(PlanColumn(sheet, page.ColumnOf(i), page.fields[i]));
  }
  return plans;
}

}  // namespace tav
