// Accounts, and the combinations of item classes that they carry.

#include <set>

#include "common/platform/host_updates.h"
#include "host/components/components.h"
#include "host/components/hierarchy.h"
#include "host/components/rules.h"
#include "host/components/sql.h"
#include "host/components/table.h"

namespace tav::host {
namespace {

// The scope stays at its default "1 = 1", so the whole of t_Account is one tree.
const Hierarchy kChart = {"t_Account", "FAccountID"};

// Collects the class of each item. The set drops repeats and sorts, so items of the classes 3, 1
// and 3 give {1, 3} and the order of the list has no effect on the combination. A class that is
// not stored with FType = 1 throws.
std::set<std::int32_t> ClassesOf(Connection& connection, const List& items) {
  std::set<std::int32_t> classes;
  for (const Dictionary& item : items) {
    const std::int32_t id = item["FItemClassID"].ToInt();
    if (!Exists(connection, "t_ItemClass", Concat("FType = 1 AND FItemClassID = ", id))) {
      ThrowIncomplete("核算项目类别不存在");
    }
    classes.insert(id);
  }
  return classes;
}

// The id of the combination of the items' classes, which is stored if it is new; 0 for no items.
std::int32_t DetailID(Connection& connection, const List& items) {
  const std::set<std::int32_t> classes = ClassesOf(connection, items);
  if (classes.empty()) return 0;

  // The count is part of the match. For the classes 1 and 2 the row has FDetailCount = 2, F1 = -1
  // and F2 = -1; without the count the query would also find a combination of 1, 2 and 3.
  Dictionary across = {{"FDetailCount", classes.size()}};
  for (const std::int32_t class_id : classes) across.Set(Concat('F', class_id), -1);
  std::string query = "SELECT MIN(FDetailID) FROM t_ItemDetail WHERE 1 = 1";
  for (const auto& [column, value] : across) Append(query, " AND ", column, " = ", Literal(value));
  // MIN over no rows still yields one row, holding NULL, so a value here means that the
  // combination is already stored.
  if (const Value known = Scalar(connection, query); known.HasValue()) return known.ToInt();

  const Table details(connection, "t_ItemDetail", "FDetailID");
  const std::int32_t id = details.NextID(connection);
  details.Insert(connection, id, across);
  // The same classes are stored once more as rows, one for each class, under the id just given to
  // the combination.
  for (const std::int32_t class_id : classes) {
    connection.Execute(
        Concat("INSERT t_ItemDetailV (FDetailID, FItemClassID) VALUES (", id, ", ", class_id, ')'));
  }
  return id;
}

// Puts the account below its parent, which stops being a detail account. What has been booked on a
// detail account must stay on one, so an account in use takes no children.
void Place(Connection& connection, Change& change) {
  // A number without a dot has no parent. The change then has its tree columns already, and
  // nothing else is to be done.
  const auto parent = kChart.Place(connection, change);
  if (!parent) return;
  const std::string where = Concat(" WHERE FAccountID = ", parent->id);
  // Only a parent that is still a detail account is checked and switched. Once it has a first
  // child, its FDetail is 0 and further children skip both steps.
  if (parent->detail) {
    RefuseInUse(connection, ObjectType::kAccount, parent->id, parent->number);
    connection.Execute("UPDATE t_Account SET FDetail = 0" + where);
  }
  // An account that names no group takes over that of its parent.
  if (!change["FGroupID"].HasValue()) {
    change.values.Set("FGroupID", Scalar(connection, "SELECT FGroupID FROM t_Account" + where));
  }
}

// Place has to come before the check of FGroupID, because it may fill that column from the parent.
// The texts come first, since Place builds on the number and the name.
void Validate(Connection& connection, Change& change) {
  RequireTexts(change, {"FNumber", "FName"});
  RefuseDuplicate(connection, kChart.table, change, {"FNumber"});
  Place(connection, change);
  RequireReference(connection, change, "FGroupID", "t_AcctGroup", "科目类别");
  // The unit is looked up together with its group, so a unit that exists but belongs to another
  // group is refused. An account without quantities skips the check.
  if (change["FQuantities"].ToBool() &&
      !Exists(connection, "t_MeasureUnit", change.Condition({"FUnitGroupID", "FMeasureUnitID"}))) {
    ThrowIncomplete("计量单位不存在，或不在所选的计量单位组中");
  }
}

class Accounts : public Component<RecordUpdate> {
 public:
  using Component::Component;

  void Create(std::string_view props, const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table table(*connection, kChart.table, kChart.key);
    Change change(table.Pick(row));
    Validate(*connection, change);
    // The list of items comes from the caller's row; the record itself holds only the id of their
    // combination, or 0 when there are none.
    change.values.Set("FDetailID", DetailID(*connection, row["FAccountItem"].AsList()));
    table.Insert(*connection, table.NextID(*connection), change.values);
    write.Commit();
  }

  void Update(std::string_view props, std::int32_t id, const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table table(*connection, kChart.table, kChart.key);
    Change change(table.Pick(row), table.Load(*connection, id));
    // These columns are fixed once the account is in use, while others, such as the name, may
    // still change. The check comes before Validate, which may already write to the new parent.
    if (change.AltersAny({"FNumber", "FDC", "FCurrencyID", "FDetailID", "FQuantities"})) {
      RefuseInUse(*connection, ObjectType::kAccount, id, change.Stored("FNumber"));
    }
    Validate(*connection, change);
    // Needs the FFullName that Validate has put into the change through Place, so it can't move
    // above it.
    kChart.UpdateBelow(*connection, id, change);
    table.Update(*connection, id, change.values);
    const std::int32_t old_parent = change.Stored("FParentID").ToInt();
    // The account has been stored under its new parent by now, so it no longer counts as a child
    // of the old one. If 1001.01 becomes 1002.01 and was the only child of 1001, then 1001 turns
    // into a detail account again.
    if (change.Alters("FParentID") && !kChart.HasChildren(*connection, old_parent)) {
      table.Update(*connection, old_parent, {{"FDetail", true}});
    }
    write.Commit();
  }
};

class AccountItems : public Component<AccountItemUpdate> {
 public:
  using Component::Component;

  // Finds or stores the combination and returns its id. No account is changed here, and the
  // account's id is not used.
  std::int32_t CreateAccountItems(std::string_view props, std::int32_t /*account_id*/,
                                  const List& items) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const std::int32_t id = DetailID(*connection, items);
    write.Commit();
    return id;
  }
};

}  // namespace

std::unique_ptr<HostComponent> MakeAccountUpdate(Session& session) {
  return std::make_unique<Accounts>(session);
}

std::unique_ptr<HostComponent> MakeAccountItemUpdate(Session& session) {
  return std::make_unique<AccountItems>(session);
}

}  // namespace tav::host
