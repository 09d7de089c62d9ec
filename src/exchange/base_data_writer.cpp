#include "exchange/base_data_writer.h"

#include <string>

#include "common/error.h"
#include "common/platform/host_updates.h"
#include "exchange/account_writer.h"
#include "exchange/staged_rows.h"
#include "session/ansi_text.h"
#include "session/host_sql.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

constexpr std::int32_t kUnitChangesGroup = 103;

// The id of the record of that name, or 0.
std::int32_t FindByName(std::string_view props, std::string_view table, std::string_view id_column,
                        const Value& name) {
  return GetFieldValueOrThrow(table, id_column, "FName=" + SqlQuote(name), 0, props).ToInt();
}

// Currencies, voucher groups and settlement types, which have no rules besides the host's.
class PlainWriter final : public BaseDataWriter {
 public:
  PlainWriter(std::string_view props, std::string_view prog_id)
      : props_(props), host_(CreateObject<RecordUpdate>(prog_id)) {}

  void Create(Dictionary& row) override { host_->Create(props_, row); }
  void Update(std::int32_t id, Dictionary& row) override { host_->Update(props_, id, row); }

 private:
  std::string props_;
  std::unique_ptr<RecordUpdate> host_;
};

class AuxDataWriter final : public BaseDataWriter {
 public:
  explicit AuxDataWriter(std::string_view props) : props_(props) {}

  void Create(Dictionary& row) override {
    SetNumber(row);
    if (!row.Lookup("FTypeID")) row.Set("FTypeID", FindOrCreateType(row["FName2"]));
    host_->CreateSubMes(props_, base_class::kAuxData, row);
  }

  void Update(std::int32_t id, Dictionary& row) override {
    SetNumber(row);
    host_->UpdateSubMes(props_, id, row);
  }

 private:
  static void SetNumber(Dictionary& row) {
    if (!row.Lookup("FNumber")) row.Set("FNumber", row["FID"]);
  }

  std::int32_t FindOrCreateType(const Value& name) {
    const std::int32_t id = FindByName(props_, "t_SubMesType", "FTypeID", name);
    return id > 0 ? id : host_->CreateSubMesType(props_, name.ToText());
  }

  std::string props_;
  std::unique_ptr<ItemUpdate> host_ = CreateObject<ItemUpdate>();
};

class MeasureUnitWriter final : public BaseDataWriter {
 public:
  // A workbook without the group leaves every unit in its own.
  MeasureUnitWriter(std::string_view props, bool keeps_group)
      : props_(props), keeps_group_(keeps_group) {}

  void Create(Dictionary& row) override {
    const std::int32_t group_id = GetUnitGroupID(row["FGroupName"]);
    row.Set("FUnitGroupID", group_id);
    const std::int32_t id = host_->CreateUnit(props_, group_id, row);
    if (row["FStandard"].ToNumber() == 1) MakeDefault(group_id, id);
  }

  void Update(std::int32_t id, Dictionary& row) override {
    if (!keeps_group_ &&
        row["FGroupName"].ToText() != StripControlChars(Stored(id, "B.FName").ToText())) {
      throw Error(kUnitChangesGroup, kImportRule,
                  Concat("计量单位(", row["FNumber"].ToText(), " - ", row["FName"].ToText(),
                         ")已存在，不能更改其从属的单位组名称"));
    }
    row.Set("FUnitGroupID", Stored(id, "A.FUnitGroupID").ToInt());
    if (!row.Lookup("FMeasureUnitID")) row.Set("FMeasureUnitID", id);
    host_->UpdateUnit(props_, id, row);
  }

 private:
  // A column of the unit, A, or of its group, B.
  Value Stored(std::int32_t id, std::string_view column) const {
    return GetFieldValueOrThrow(
        "t_MeasureUnit A Inner Join t_UnitGroup B On A.FUnitGroupID=B.FUnitGroupID", column,
        Concat("A.FMeasureUnitID=", id), {}, props_);
  }

  void MakeDefault(std::int32_t group_id, std::int32_t id) {
    try {
      host_->SetDefaultMeasureUnit(props_, group_id, id);
    } catch (const Error& error) {
      // The unit itself is written, and the row's message must say so.
      if (IsAccountSetUnwritable(error)) throw;
      throw Error(errors::kUnspecified, error.Source(),
                  Concat("计量单位已引入，但未能设为默认单位(", error.Description(), ')'));
    }
  }

  // Creates a missing group.
  std::int32_t GetUnitGroupID(const Value& name) {
    const std::int32_t id = FindByName(props_, "t_UnitGroup", "FUnitGroupID", name);
    try {
      return id > 0 ? id : host_->CreateUnitGroup(props_, name.ToText());
    } catch (const Error& error) {
      if (IsAccountSetUnwritable(error)) throw;
      return -1;  // The host refuses a unit of no group, and that is reported.
    }
  }

  std::string props_;
  bool keeps_group_;
  std::unique_ptr<MeasureUnitUpdate> host_ = CreateObject<MeasureUnitUpdate>();
};

}  // namespace

std::unique_ptr<BaseDataWriter> MakeBaseDataWriter(std::string_view props, const Schema& schema,
                                                   const PageData& staged) {
  switch (schema.ClassTypeID) {
    case base_class::kCurrency:
      return std::make_unique<PlainWriter>(props, RecordUpdate::kCurrencyProgID);
    case base_class::kVoucherGroup:
      return std::make_unique<PlainWriter>(props, RecordUpdate::kVoucherGroupProgID);
    case base_class::kSettleType:
      return std::make_unique<PlainWriter>(props, RecordUpdate::kSettTypeProgID);
    case base_class::kAccount:
      return std::make_unique<AccountWriter>(props, schema, StagedPage(staged, 2));
    case base_class::kMeasureUnit:
      return std::make_unique<MeasureUnitWriter>(props,
                                                 WorkbookLacks(schema.GetPage(1), "FUnitGroupID"));
    case base_class::kAuxData:
      return std::make_unique<AuxDataWriter>(props);
    default:
      throw Error(-1, kImportRule, "No Proper Server to Treate This Data");
  }
}

}  // namespace tav
