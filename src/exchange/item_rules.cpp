/*
 * Refuses an item whose parent or name breaks the tree, or a material change that stored data
 * rules out, by throwing Error with the text for the user. ItemTree derives the parent from the
 * item's number and keeps the ids it has found for later rows. The material check merges the
 * stored row, the sheet and the pending row into a before and an after state and tests that pair.
 * The checks only read, so they have to run before the write.
 */
#include "exchange/item_rules.h"

#include "common/error.h"
#include "common/schema.h"
#include "common/text.h"
#include "dataservice/record_guards.h"
#include "session/ansi_text.h"
#include "session/host_sql.h"
#include "session/records.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

[[noreturn]] void Refuse(std::string_view reason) {
  throw Error(errors::kUnspecified, "clsbaseItem", std::string(reason));
}

// Employees and materials are settled by the class alone; the account set is queried only for
// other classes, where the setting must be stored as '1'.
bool AllowsSameNames(std::int32_t class_id) {
  return class_id == item_class::kEmployee || class_id == item_class::kMaterial ||
         RecordExistsOrThrow(
             "t_SystemProfile",
             "FCategory='GL' And FKey='AllowSameNameBellowOneParent' And FValue='1'");
}

// ChangeOf selects the columns that this constructor reads, so a rule on another column needs it
// in both places.
struct Material {
  explicit Material(const Dictionary& columns)
      : attribute(columns["FErpClsID"].ToInt()),
        pricing(columns["FTrack"].ToInt()),
        batches(columns["FBatchManager"].ToBool()),
        automatic_batches(columns["FBatchCreate"].ToBool()),
        shelf_life(columns["FISKFPeriod"].ToBool()),
        shelf_days(columns["FKFPeriod"].ToNumber()),
        unit_group(columns["FUnitGroupID"].ToInt()),
        unit(columns["FUnitID"].ToInt()) {}

  bool IsService() const { return attribute == material_attribute::kService; }
  bool IsMade() const {
    return attribute == material_attribute::kSelfMade ||
           attribute == material_attribute::kAssembled;
  }

  std::int32_t attribute;
  std::int32_t pricing;
  bool batches;
  bool automatic_batches;
  bool shelf_life;
  double shelf_days;
  std::int32_t unit_group;
  std::int32_t unit;
};

struct Change {
  Material before;
  Material after;
};

struct Refusal {
  std::string_view reason;
  bool (*applies)(const Change&);
};

// For a material in use. The first that applies refuses the row.
constexpr Refusal kRefusals[] = {
    {"服务商品已经使用，不允许修改为非服务商品。",
     [](const Change& c) { return c.before.IsService() && !c.after.IsService(); }},
    {"非服务商品已经使用，不允许修改为服务商品。",
     [](const Change& c) { return !c.before.IsService() && c.after.IsService(); }},
    {"物料已被使用，不允许修改计价方法。",
     [](const Change& c) { return c.after.pricing != c.before.pricing; }},
    {"物料分批管理并已被使用，不允许取消分批管理设置。",
     [](const Change& c) { return c.before.batches && !c.after.batches; }},
    {"物料未分批管理并已被使用，不允许设置为分批管理。",
     [](const Change& c) { return !c.before.batches && c.after.batches; }},
    {"物料分批管理并已被使用，不允许修改自动生成批号属性。",
     [](const Change& c) {
       // Turning batches on or off is refused by the rules above, so here both states have them
       // and only the flag is left to compare.
       return c.before.batches && c.after.automatic_batches != c.before.automatic_batches;
     }},
    {"物料进行保质期管理并已被使用，不允许取消保质期管理设置。",
     [](const Change& c) { return c.before.shelf_life && !c.after.shelf_life; }},
    {"物料无保质期管理并已被使用，不允许设置为保质期管理。",
     [](const Change& c) { return !c.before.shelf_life && c.after.shelf_life; }},
    {"物料进行保质期管理并已被使用，不允许修改保质期。",
     [](const Change& c) {
       return c.before.shelf_life && c.after.shelf_days != c.before.shelf_days;
     }},
    {"物料已被使用，不允许修改计量单位组。",
     [](const Change& c) { return c.after.unit_group != c.before.unit_group; }},
    {"物料已被使用，不允许修改基本单位。",
     [](const Change& c) { return c.after.unit != c.before.unit; }},
};

// The sheet's own value counts, even where the row will carry another. Where the sheet has none,
// the row's counts, and a column that the row does not set keeps its value.
Change ChangeOf(std::int32_t id, const Record& staged, const Dictionary& row) {
  const Recordset stored = OpenQueryOrThrow(
      Concat("Select FErpClsID,FTrack,FBatchManager,FBatchCreate,FISKFPeriod,FKFPeriod,"
             "FUnitGroupID,FUnitID From t_ICItem Where FItemID=",
             id));
  const Dictionary before = stored.Eof() ? Dictionary() : RecordToDictionary(stored.Current());
  const Dictionary sheet = RecordToDictionary(staged);
  Dictionary after;
  // With 30 stored in FKFPeriod, a sheet that says 90 gives 90 whatever the row holds. Without a
  // value in the sheet, a row with 60 gives 60, and a row without the column leaves 30.
  for (const auto& [name, type] : stored.Fields()) {
    after.Set(name, sheet[name].HasValue() ? sheet[name] : row.GetValue(name, before[name]));
  }
  return {Material(before), Material(after)};
}

}  // namespace

ItemTree::ItemTree(std::int32_t class_id)
    : class_id_(class_id), names_must_differ_(!AllowsSameNames(class_id)) {}

void ItemTree::CheckItemParent(std::int32_t id, std::string_view number, std::string_view name) {
  // The parent is resolved first, so a missing one refuses the row even where equal names are
  // allowed.
  const std::int32_t parent_id = ParentID(LeftOfLast(number));
  if (names_must_differ_ &&
      RecordExistsOrThrow("t_Item", Concat("FItemClassID=", class_id_, " And FParentID=", parent_id,
                                           " And FItemID<>", id, " And FName=", SqlQuote(name)))) {
    Refuse("不允许相同父级的核算项目名称重名。");
  }
}

std::int32_t ItemTree::ParentID(const std::string& parent_number) {
  if (parent_number.empty()) return 0;
  // A number not seen yet gets an entry with 0, which stands for not found. Such an entry is
  // looked up again on the next call, so a parent that is stored later in the run is found then.
  std::int32_t& id = parents_[parent_number];
  if (id == 0) {
    const std::string where =
        Concat("FItemClassID=", class_id_, " And FNumber=", SqlQuote(parent_number));
    id = GetFieldValueOrThrow("t_Item", "FItemID", where, 0).ToInt();
  }
  if (id == 0) Refuse(Concat("上级代码", parent_number, "不存在。"));
  return id;
}

void CheckNotLocked(std::int32_t id) {
  if (RecordExistsOrThrow("t_Item", Concat("FItemID=", id, " And FLocked=1"))) {
    Refuse("项目已锁定，不允许修改。");
  }
}

void CheckMaterialChange(std::int32_t id, const Record& staged, const Dictionary& row) {
  const Change change = ChangeOf(id, staged, row);
  // Comes before the in-use test, so a bill of materials blocks the change by itself. From 2 to 9
  // passes, as both are made; from 2 to 1 is refused when ICBOM has a row for the item.
  if (change.before.IsMade() && !change.after.IsMade() &&
      RecordExistsOrThrow("ICBOM", Concat("FItemID=", id))) {
    Refuse("物料已经在BOM中使用，不允许修改为自制和组装件以外的物料属性。");
  }
  if (!IsObjectInUsed(UsedObject::kItem, id)) return;
  for (const Refusal& refusal : kRefusals) {
    if (refusal.applies(change)) Refuse(refusal.reason);
  }
}

}  // namespace tav
