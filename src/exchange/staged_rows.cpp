/*
 * Takes staged records to rows and keeps the user informed on the way. PackValue turns one record
 * into a row of the columns for which CarriesValue finds more than an empty cell. WorkbookLacks
 * and IsFilledByReader tell when a staged value is not the sheet's own: the first reads that from
 * the page, the second from the fixed table of classes here. The other functions pick pages, walk
 * them with progress shown, and report failures.
 */
#include "exchange/staged_rows.h"

#include <algorithm>
#include <span>
#include <utility>

#include "common/text.h"
#include "dataservice/wizard_log.h"
#include "session/messages.h"
#include "session/progress.h"

namespace tav {
namespace {

constexpr std::string_view kUnitFields[] = {"FConversation", "FPrecision"};
constexpr std::string_view kAccountFields[] = {"FIsCashFlow", "FAcctint", "FintRate",
                                               "FControlSystem", "FIsBudget"};
// The production unit is a copy of the base unit, and each currency is the home currency.
constexpr std::string_view kMaterialFields[] = {
    "FWWHghPrc",      "FIsSale",          "FPOHighPrice",     "FSOLowPrc",
    "FProductUnitID", "FPOHghPrcMnyType", "FSOLowPrcMnyType", "FWWHghPrcMnyType"};

struct FilledFields {
  std::string_view class_type;
  std::int32_t class_id;
  std::span<const std::string_view> keys;
};

constexpr FilledFields kFilledFields[] = {
    {kBaseDataType, base_class::kMeasureUnit, kUnitFields},
    {kBaseDataType, base_class::kAccount, kAccountFields},
    {kItemType, item_class::kMaterial, kMaterialFields},
};

}  // namespace

bool WorkbookLacks(const Page& page, std::string_view key) {
  // A key that the page does not have gives false; only a field that is there with an empty name
  // counts as lacking.
  const Field* field = page.fields.Find(key);
  return field && field->FFieldName.empty();
}

bool IsFilledByReader(const Schema& schema, std::string_view key) {
  const auto is_key = [&](std::string_view filled) { return EqualsNoCase(filled, key); };
  return std::ranges::any_of(kFilledFields, [&](const FilledFields& of_class) {
    // The id counts only together with the type, as kFilledFields holds both base data and items.
    return of_class.class_id == schema.ClassTypeID &&
           EqualsNoCase(of_class.class_type, schema.ClassType) &&
           std::ranges::any_of(of_class.keys, is_key);
  });
}

bool CarriesValue(const Value& value) {
  switch (value.GetType()) {
    case Value::Type::kText:
      return !value.AsText().empty() && value.AsText() != "1900-01-01";
    case Value::Type::kDate:
      return value.ToDate() != kEmptyDate;
    default:
      // A number 0 or a false flag therefore counts as a value and reaches the row.
      return value.HasValue();
  }
}

Dictionary PackValue(const Record& record) {
  Dictionary row;
  for (std::size_t i = 0; i < record.Fields().size(); ++i) {
    if (!CarriesValue(record[i])) continue;
    const std::string& name = record.Fields()[i].name;
    // A flag from an empty cell was skipped above, so it stays out of the row and is not set to 0.
    const bool is_disabled_flag = name == "FDeleted" || name == "FDelete";
    row.Set(name, is_disabled_flag ? Value(record[i].ToBool() ? 1 : 0) : record[i]);
  }
  DoEvents();
  return row;
}

std::int32_t SheetRow(const Record& record) { return record["FRowIndex"].ToInt() + 1; }

Recordset StagedPage(const PageData& staged, std::int32_t number) {
  // `number` has to be at least 1, as only the upper end is tested: with two pages, 3 gives an
  // empty recordset.
  if (std::cmp_greater(number, staged.size())) return {};
  return staged[static_cast<std::size_t>(number - 1)].Clone();
}

void VisitWithProgress(const Recordset& page, std::string_view caption,
                       const std::function<void(const Record&, std::int32_t)>& visit) {
  InitProgress(0, page.RecordCount());
  ShowProgressText(caption);
  std::int32_t count = 0;
  for (const Record& record : page) {
    ShowProgressText(Concat(caption, "：", ++count, '/', page.RecordCount()));
    SetProgressValue(count);
    // What `visit` throws ends the loop and reaches the caller, with the rest of the page not
    // visited.
    visit(record, count);
  }
}

void LogRecordCount(std::int32_t count) { WriteWizardLog(Concat("导入第", count, "条", kCrLf)); }

void ReportEarlyEnd(std::string_view sheet_name, const Error& error) {
  WriteWizardLog(
      Concat("【", sheet_name, "】引入中止，其余数据未引入！(", error.Description(), ')', kCrLf));
  ShowPlatformMessage(error.Description());
}

}  // namespace tav
