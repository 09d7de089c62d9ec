#include "exchange/account_writer.h"

#include <functional>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "dataservice/record_guards.h"
#include "exchange/staged_rows.h"
#include "session/ansi_text.h"
#include "session/host_sql.h"
#include "session/login.h"
#include "session/records.h"

namespace tav {
namespace {

struct AccountSettings {
  explicit AccountSettings(const Dictionary& account)
      : profit_and_loss(account["FGroupID"].ToInt() > 500 && account["FGroupID"].ToInt() < 600),
        quantities(account["FQuantities"].ToBool()),
        unit_group(account["FUnitGroupID"].ToInt()),
        unit(account["FMeasureUnitID"].ToInt()) {}

  bool profit_and_loss;
  bool quantities;
  std::int32_t unit_group;
  std::int32_t unit;
};

// What a row would do to an existing account.
struct Change {
  std::int32_t id;
  AccountSettings before;
  AccountSettings after;
  bool top_level;
  bool in_use;
  std::int32_t old_combination;  // Of detail items; 0 for none.
  bool has_items;
  // Asks the host, which stores a combination that it does not know yet.
  std::function<std::int32_t()> new_combination;

  bool HasRowsIn(std::string_view table) const {
    return RecordExistsOrThrow(table, Concat("FAccountID=", id));
  }
};

struct Refusal {
  std::int32_t number;
  std::string_view reason;
  bool (*applies)(const Change&);
};

// The first that applies refuses the row.
constexpr Refusal kRefusals[] = {
    {103, "已存在损益余额，不能更改为非损益类科目",
     [](const Change& c) {
       return c.top_level && c.before.profit_and_loss && !c.after.profit_and_loss &&
              c.HasRowsIn("t_ProfitAndLoss");
     }},
    {104, "已存在科目余额，不能更改为损益类科目",
     [](const Change& c) {
       return c.top_level && !c.before.profit_and_loss && c.after.profit_and_loss &&
              c.HasRowsIn("t_Balance");
     }},
    {105, "携带核算项目并已经使用，不能取消携带核算项目",
     [](const Change& c) { return c.in_use && c.old_combination > 0 && !c.has_items; }},
    {106, "不携带核算项目并已经使用，不能添加携带核算项目",
     [](const Change& c) { return c.in_use && c.old_combination == 0 && c.has_items; }},
    {107, "携带核算项目并已经使用，不能更改核算项目的组合类别",
     [](const Change& c) { return c.in_use && c.new_combination() != c.old_combination; }},
    {108, "未启用数量金额辅助核算并已经使用，不能启用数量金额辅助核算",
     [](const Change& c) { return c.in_use && !c.before.quantities && c.after.quantities; }},
    {109, "启用了数量金额辅助核算并已经使用，不能取消数量金额辅助核算",
     [](const Change& c) { return c.in_use && c.before.quantities && !c.after.quantities; }},
    {110, "启用了数量金额辅助核算并已经使用，不能更改计量单位组设置",
     [](const Change& c) {
       return c.in_use && c.after.quantities && c.after.unit_group != c.before.unit_group;
     }},
    {111, "启用了数量金额辅助核算并已经使用，不能更改默认计量单位设置",
     [](const Change& c) {
       return c.in_use && c.after.quantities && c.after.unit != c.before.unit;
     }},
    {112, "启用了数量金额辅助核算，但缺少计量单位组设置",
     [](const Change& c) { return !c.in_use && c.after.quantities && c.after.unit_group == 0; }},
    {113, "启用了数量金额辅助核算，但缺少默认计量单位设置",
     [](const Change& c) { return !c.in_use && c.after.quantities && c.after.unit == 0; }},
};

void CheckChange(const Change& change, const Value& number) {
  for (const Refusal& refusal : kRefusals) {
    if (refusal.applies(change)) {
      throw Error(refusal.number, kImportRule,
                  Concat("科目(", number.ToText(), ')', refusal.reason));
    }
  }
}

}  // namespace

AccountWriter::Snapshot::Snapshot(std::string_view sql) {
  try {
    records_ = OpenQueryOrThrow(sql);
  } catch (const Error& error) {
    failure_ = error;  // For the rows that need the table.
  }
}

Dictionary AccountWriter::Snapshot::Find(std::string_view field, const Value& value) {
  if (failure_) throw Error(*failure_);
  return records_.Find(field, value) ? RecordToDictionary(records_.Current()) : Dictionary();
}

AccountWriter::AccountWriter(std::string_view props, const Schema& schema, Recordset detail_items)
    : props_(props),
      keeps_items_(schema.PageCount() > 1 && WorkbookLacks(schema.GetPage(2), "FItemClassNumber")),
      detail_items_(std::move(detail_items)),
      accounts_(
          "Select FAccountID,FNumber,FDetailID,FParentID,FGroupID,FQuantities,FUnitGroupID,"
          "FMeasureUnitID From t_Account Order By FNumber"),
      item_classes_(
          "Select FItemClassID,FNumber,FName From t_ItemClass Where FItemClassID>0"
          " Order By FNumber") {
  // No sheet that passes its header check lacks the default unit: the check counts the unit's
  // group, which has no column of its own.
  for (const char* key : {"FGroupID", "FQuantities", "FUnitGroupID"}) {
    if (WorkbookLacks(schema.GetPage(1), key)) kept_fields_.emplace_back(key);
  }
}

void AccountWriter::Create(Dictionary& row) {
  if (List items = BuildAccountItems(row); !items.empty()) {
    row.Set("FAccountItem", std::move(items));
  }
  host_->Create(props_, row);
}

void AccountWriter::Update(std::int32_t id, Dictionary& row) {
  const Dictionary old = GetAccountInfo(id);
  const List items = BuildAccountItems(row);
  const std::int32_t old_combination = old["FDetailID"].ToInt();
  const auto combination = [&] {
    if (keeps_items_) return old_combination;
    return items.empty() ? 0 : host_items_->CreateAccountItems(GetPropsString(), id, items);
  };
  const Change change{.id = id,
                      .before = AccountSettings(old),
                      .after = AccountSettings(AsKept(row, old)),
                      .top_level = old["FParentID"].ToInt() == 0,
                      .in_use = IsObjectInUsed(UsedObject::kAccount, id),
                      .old_combination = old_combination,
                      .has_items = keeps_items_ ? old_combination > 0 : !items.empty(),
                      .new_combination = combination};
  CheckChange(change, row["FNumber"]);

  row.Set("FDetailID", change.in_use ? change.old_combination : combination());
  if (!change.after.quantities) {
    row.Set("FUnitGroupID", 0);
    row.Set("FMeasureUnitID", 0);
  }
  host_->Update(props_, id, row);
}

// Every row has been written by now, so a failure here is shown and leaves the sheet imported; but
// an account set that cannot write fails the sheet, as it would fail a row.
void AccountWriter::Finish() {
  constexpr std::string_view kCleanUp =
      "--非明细科目不带核算项目\r\n"
      "Update t_Account Set FDetailID=0 Where FDetail=0\r\n"
      "Update t_Account Set FXJMainItemID=0,FXJSubItemID=0"
      " Where FIsCash = 1 Or FIsBank=1 Or FIsCashFlow=1";
  try {
    ExecuteSqlOrThrow(kCleanUp);
  } catch (const Error& error) {
    ShowSqlFailure(error, kCleanUp);
    if (IsAccountSetUnwritable(error)) throw;
  }
}

// Empty for an account that did not exist before the first row.
Dictionary AccountWriter::GetAccountInfo(std::int32_t id) {
  return accounts_.Find("FAccountID", id);
}

// The row as the rules see it: a field that the workbook lacks keeps the account's value.
Dictionary AccountWriter::AsKept(const Dictionary& row, const Dictionary& old) const {
  Dictionary kept = row;
  for (const std::string& key : kept_fields_) kept.Set(key, old[key]);
  return kept;
}

// 0 for a class that the account set does not know; the host decides about that.
std::int32_t AccountWriter::GetItemClassIDByNumber(std::string_view number) {
  return item_classes_.Find("FNumber", StripControlChars(number))["FItemClassID"].ToInt();
}

List AccountWriter::BuildAccountItems(const Dictionary& row) {
  List items;
  if (detail_items_.Fields().empty()) return items;
  detail_items_.Filter("FAccountFNumber", StripControlChars(row["FNumber"].ToText()));
  for (const Record& item : detail_items_) {
    const std::int32_t class_id = GetItemClassIDByNumber(item["FItemClassNumber"].ToText());
    items.push_back({{"FItemClassID", class_id}, {"FBalChecked", -1}});
  }
  return items;
}

}  // namespace tav
