#include "exchange/item_packer.h"

#include <algorithm>
#include <utility>

#include "common/platform/host_services.h"
#include "common/text.h"
#include "dataservice/data_srv.h"
#include "dataservice/sql_types.h"
#include "exchange/field_builder.h"
#include "exchange/item_rules.h"
#include "exchange/staged_rows.h"
#include "session/host_sql.h"
#include "session/progress.h"

namespace tav {
namespace {

// What a service, which is never kept in stock, does without.
constexpr std::string_view kStockColumns[] = {
    "FAuxClassID",  "FSecUnitID",       "FSecCoefficient", "FSource",          "FSPID",
    "FLowLimit",    "FHighLimit",       "FSecInv",         "FOrderRector",     "FProfitRate",
    "FPOHighPrice", "FPOHghPrcMnyType", "FWWHghPrc",       "FWWHghPrcMnyType", "FOrderPrice",
    "FISKFPeriod",  "FKFPeriod",        "FStockTime",      "FBatchManager",    "FBatchCreate",
    "FTrack",       "FPlanPrice",       "FAcctID",         "FCostAcctID"};

std::string CaptionOf(const Page& page, const std::string& column) {
  for (const auto& [key, field] : page.fields) {
    if (field.FFieldName == column) return field.FCaption;
  }
  return column;
}

// Whether a required field can be missing. Staging gives an empty number, flag or date a value,
// 0 or 1 January 1900, but leaves a text empty and clears an employee date to Null. A field that
// the workbook lacks is staged as Null, so that the item keeps its value, and is no more missing
// than an empty cell of it.
bool IsRequired(const Field& field) {
  if ((field.FViewMask & kRequiredField) == 0) return false;
  return KindOfValueType(field.FValueType) == ValueKind::kText || ClearsEmptyDate(field);
}

std::int32_t IntAt(const Record& record, std::optional<std::size_t> column) {
  return column ? record[*column].ToInt() : 0;
}

}  // namespace

ItemPacker::ItemPacker(std::string_view props, const Schema& schema, const Page& captions,
                       const std::vector<Column>& columns)
    : props_(props), class_id_(schema.ClassTypeID), materials_(class_id_ == item_class::kMaterial) {
  const Page& page = schema.GetPage(1);
  keeps_detail_ = WorkbookLacks(page, "FDetail");
  keeps_unit_group_ = materials_ && WorkbookLacks(page, "FUnitGroupID");
  keeps_attribute_ = materials_ && WorkbookLacks(page, "FErpClsID");
  for (const auto& [name, type] : columns) {
    if (EqualsNoCase(name, "FUnitGroupID")) unit_group_column_ = columns_.size();
    if (EqualsNoCase(name, "FErpClsID")) attribute_column_ = columns_.size();
    columns_.push_back({.name = name,
                        .role = RoleOf(schema.ClassTypeID, name),
                        .required = IsRequired(schema.GetPage(1).fields[name]),
                        .filled = IsFilledByReader(schema, name),
                        .caption = CaptionOf(captions, name)});
  }
}

ItemPacker::Role ItemPacker::RoleOf(std::int32_t class_id, std::string_view column) {
  const auto is_column = [&](std::string_view name) { return EqualsNoCase(column, name); };
  if (class_id == item_class::kEmployee && is_column("FSMSPhoneNumber")) return Role::kMobileNumber;
  if (class_id != item_class::kMaterial) return Role::kPlain;
  if (is_column("FUnitID") || is_column("FProductUnitID")) return Role::kBaseUnit;
  return std::ranges::any_of(kStockColumns, is_column) ? Role::kStock : Role::kPlain;
}

PackedItem ItemPacker::PackValue(const Record& record, std::int32_t id) {
  const Kind kind = KindOf(record, id);
  const bool goods = materials_ && kind.detail;
  const bool service = goods && kind.attribute == material_attribute::kService;
  if (goods && kind.unit_group == 0) return {.refusal = "【计量单位类别名称】不存在"};

  PackedItem item;
  item.row.Reserve(columns_.size() + 1);
  item.row.Set("FUNDetail", kind.detail ? 0 : 1);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const ColumnFacts& column = columns_[i];
    if (KeepsStored(column, id, kind)) continue;
    if (goods && column.role == Role::kBaseUnit) {
      item.row.Set(column.name, GetStandardUnitID(kind.unit_group));
    } else if (!service || column.role != Role::kStock) {
      item.refusal = CheckValue(column, record[i], kind.detail, id);
      if (!item.refusal.empty()) return item;
      if (CarriesValue(record[i])) item.row.Set(column.name, record[i]);
    }
  }
  DoEvents();
  return item;
}

// An item that exists stays the kind that it is stored as, where the workbook does not say.
ItemPacker::Kind ItemPacker::KindOf(const Record& record, std::int32_t id) {
  Kind kind{.detail = !EqualsNoCase(record["FDetail"].ToText(), "FALSE"),
            .unit_group = IntAt(record, unit_group_column_),
            .attribute = IntAt(record, attribute_column_)};
  if (id == 0 || !(keeps_detail_ || keeps_unit_group_ || keeps_attribute_)) return kind;

  const Kind* stored = StoredKind(id);
  if (!stored) return kind;
  if (keeps_detail_) kind.detail = stored->detail;
  if (keeps_unit_group_) kind.unit_group = stored->unit_group;
  if (keeps_attribute_) kind.attribute = stored->attribute;
  return kind;
}

// An item that exists keeps what the reader fills, but for a production unit of the unit group
// that the item leaves: no unit may lie outside its group, so that becomes the new group's
// standard unit, as in a new item.
bool ItemPacker::KeepsStored(const ColumnFacts& column, std::int32_t id, const Kind& kind) {
  if (id == 0 || !column.filled) return false;
  if (column.role != Role::kBaseUnit) return true;
  const Kind* stored = StoredKind(id);
  return !stored || stored->unit_group == kind.unit_group;
}

// Null for an item that did not exist before the sheet.
const ItemPacker::Kind* ItemPacker::StoredKind(std::int32_t id) {
  if (!stored_kinds_) {
    std::unordered_map<std::int32_t, Kind> kinds;
    for (const Record item : OpenQueryOrThrow(
             Concat("Select I.FItemID,I.FDetail,M.FUnitGroupID,M.FErpClsID From t_Item I"
                    " Left Join t_ICItem M On M.FItemID=I.FItemID Where I.FItemClassID=",
                    class_id_))) {
      kinds[item["FItemID"].ToInt()] = {.detail = item["FDetail"].ToBool(),
                                        .unit_group = item["FUnitGroupID"].ToInt(),
                                        .attribute = item["FErpClsID"].ToInt()};
    }
    stored_kinds_ = std::move(kinds);
  }
  const auto stored = stored_kinds_->find(id);
  return stored == stored_kinds_->end() ? nullptr : &stored->second;
}

// Why the value is refused; "" when it is not.
std::string ItemPacker::CheckValue(const ColumnFacts& column, const Value& value, bool detail,
                                   std::int32_t id) const {
  if (!CarriesValue(value)) {
    // An empty date is not told from 1 January 1900, which is a date all the same.
    const bool missing = column.required && detail && value.GetType() != Value::Type::kDate;
    return missing ? Concat("【", column.caption, "】值不正确") : "";
  }
  if (column.role == Role::kMobileNumber &&
      CreateObject<ExchangeDataSrv>()->CheckIsExistsPhoneNumber(props_, value.ToText(), id)) {
    return Concat("职员手机号码【", value.ToText(), "】值已存在，手机号码不允许重复");
  }
  return "";
}

// 0 for a group without a standard unit.
std::int32_t ItemPacker::GetStandardUnitID(std::int32_t group_id) {
  if (!standard_units_) {
    standard_units_ =
        OpenQueryOrThrow("Select FUnitGroupID,FMeasureUnitID From t_MeasureUnit Where FStandard=1");
  }
  Recordset& units = *standard_units_;
  return units.Find("FUnitGroupID", group_id) ? units["FMeasureUnitID"].ToInt() : 0;
}

}  // namespace tav
