// Accounting items. An import calls this for each of its rows, so the tables' columns are read
// once.

#include <algorithm>
#include <map>
#include <optional>

#include "common/platform/host_updates.h"
#include "common/schema.h"
#include "host/components/aux_data.h"
#include "host/components/components.h"
#include "host/components/hierarchy.h"
#include "host/components/pictures.h"
#include "host/components/rules.h"
#include "host/components/sql.h"
#include "host/components/table.h"

namespace tav::host {
namespace {

// What is known of one class: its tree within t_Item and the table for its properties. Items keeps
// these between calls.
struct ItemClass {
  Hierarchy tree;
  std::optional<Table> table;  // Of its detail items; a class without properties has none.
};

ItemClass ReadClass(Connection& connection, std::int32_t class_id) {
  // The class is the scope of the tree, so equal numbers in two classes don't get in each other's
  // way.
  const std::string scope = Concat("FItemClassID = ", class_id);
  const Value table =
      Scalar(connection, "SELECT FSQLTableName FROM t_ItemClass WHERE FType = 1 AND " + scope);
  // No value at all means that there is no such class. A class that is stored with an empty table
  // name is valid and just leaves the table unset.
  if (table.IsEmpty()) ThrowIncomplete("核算项目类别不存在");
  ItemClass item_class = {.tree = {"t_Item", "FItemID", scope}};
  if (!table.AsText().empty()) item_class.table.emplace(connection, table.AsText(), "FItemID");
  return item_class;
}

// Custom properties are the only columns that a table gains.
bool NamesNewProperty(const ItemClass& item_class, const Dictionary& row) {
  // True when the row has a key starting with "F_" that the table as last read lacks. For a class
  // without a table, any such key counts.
  return std::ranges::any_of(row, [&](const auto& entry) {
    return entry.key.starts_with("F_") && !(item_class.table && item_class.table->Has(entry.key));
  });
}

// Completes and checks the change to the row of t_Item.
void Validate(Connection& connection, const Hierarchy& tree, const Dictionary& row, Change& item) {
  // FUNDetail is the opposite of FDetail and wins when the row has it. An item for which neither
  // is given becomes a detail item.
  if (row.Lookup("FUNDetail") || item["FDetail"].IsEmpty()) {
    item.values.Set("FDetail", !row["FUNDetail"].ToBool());
  }
  if (!item["FDetail"].ToBool()) item.values.Set("FDeleted", false);  // Only items are disabled.

  RequireTexts(item, {"FNumber", "FName"});
  // A number has to be unique only within its class.
  RefuseDuplicate(connection, tree.table, item, {"FNumber", "FItemClassID"});
  // A detail item never becomes a group by getting a child, whereas accounts do switch their
  // parent over.
  if (const auto parent = tree.Place(connection, item); parent && parent->detail) {
    ThrowIncomplete(Concat("上级 ", parent->number, " 是明细项目，不能有下级"));
  }
}

// Compares the change with the stored item, so it comes after Validate, which settles FDetail. A
// lock bars every change; use bars only a new number or a switch between group and detail.
void RefuseForbiddenChange(Connection& connection, const Hierarchy& tree, std::int32_t id,
                           const Change& item) {
  const std::string number = item.Stored("FNumber").ToText();
  if (item.Stored("FLocked").ToBool()) {
    throw Error(errors::kRecordInUse, kSuiteName, number + "已锁定，不能修改");
  }
  if (item.AltersAny({"FNumber", "FDetail"})) {
    RefuseInUse(connection, ObjectType::kItem, id, number);
  }
  // Only a group has children, so an altered FDetail means that it would become a detail item with
  // records still below it.
  if (item.Alters("FDetail") && tree.HasChildren(connection, id)) {
    throw Error(errors::kUnspecified, kSuiteName, number + "有下级，不能改为明细项目");
  }
}

// A material is counted in its base unit.
void RequireUnit(const Dictionary& values, bool is_new) {
  for (const std::string_view column : {"FUnitGroupID", "FUnitID"}) {
    // A new row needs both columns. An update is checked only for those it names: leaving out
    // FUnitID is fine, setting it to 0 throws.
    if ((is_new || values.Lookup(column)) && values[column].ToInt() == 0) {
      ThrowIncomplete("缺少计量单位组，或该组没有基本单位");
    }
  }
}

// Writes the item's row in the table of its class.
void WriteProperties(Connection& connection, const Table& table, std::int32_t id,
                     const Dictionary& row, const Change& item) {
  // Taken from the stored record, so it is false for a new item and for a group that is now
  // becoming a detail item.
  const bool had_row = item.Stored("FDetail").ToBool();
  if (!item["FDetail"].ToBool()) {
    // An item that turns into a group loses its row of properties.
    if (had_row) table.Delete(connection, id);
    return;
  }
  Dictionary values = table.Pick(row);
  // The table may repeat the number and the name. They come from the validated change, not from
  // the caller's row, so both tables agree.
  for (const std::string_view shared : {"FNumber", "FName"}) {
    if (table.Has(shared)) values.Set(shared, item[shared]);
  }
  // A material that was a group until now has no row yet, so its units are required as for a new
  // one.
  if (item["FItemClassID"].ToInt() == item_class::kMaterial) RequireUnit(values, !had_row);
  // A class may have got its table after its first items.
  if (had_row && table.Contains(connection, id)) {
    table.Update(connection, id, values);
  } else {
    table.Insert(connection, id, values);
  }
}

// Creates and changes items, and passes pictures and auxiliary data on to their own functions. It
// keeps the columns of t_Item and the classes it has met for as long as it lives, so a long run of
// calls on one component pays for reading them once.
class Items : public Component<ItemUpdate> {
 public:
  using Component::Component;

  std::int32_t Create(std::string_view props, std::int32_t class_id,
                      const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table& items = ItemTable(*connection);
    const ItemClass& item_class = ClassFor(*connection, class_id, row);
    Change item(items.Pick(row));
    // The class passed by the caller replaces any in the row. It must be set before Validate,
    // which looks for duplicates within the class.
    item.values.Set("FItemClassID", class_id);
    Validate(*connection, item_class.tree, row, item);

    const std::int32_t id = items.NextID(*connection);
    items.Insert(*connection, id, item.values);
    // The row of properties has the same id as the one in t_Item, and both belong to one Write.
    if (item_class.table) WriteProperties(*connection, *item_class.table, id, row, item);
    write.Commit();
    return id;
  }

  void Update(std::string_view props, std::int32_t id, const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table& items = ItemTable(*connection);
    // The stored item is loaded first, because its class is not passed in and has to be read from
    // it.
    Change item(items.Pick(row), items.Load(*connection, id));
    const ItemClass& item_class = ClassFor(*connection, item["FItemClassID"].ToInt(), row);
    Validate(*connection, item_class.tree, row, item);
    RefuseForbiddenChange(*connection, item_class.tree, id, item);

    // Relies on the full name that Validate has put into the change.
    item_class.tree.UpdateBelow(*connection, id, item);
    items.Update(*connection, id, item.values);
    if (item_class.table) WriteProperties(*connection, *item_class.table, id, row, item);
    write.Commit();
  }

  void SetItemPicture(std::string_view props, std::string_view file,
                      std::int32_t item_id) override {
    // Only stores the picture in the database. Copying it to the upload folder is left to
    // UploadItemPictures.
    AddPicture(*session_.Connect(props), session_.Files(), file, item_id);
  }

  bool UploadItemPictures(std::string_view props, std::string& error_text,
                          std::int32_t item_id) override {
    try {
      UploadPictures(*session_.Connect(props), session_.Files(), session_.Settings().upload_folder,
                     item_id);
      return true;
    } catch (const Error& error) {  // This call alone answers with a text instead of throwing.
      error_text = error.Description();
      return false;
    }
  }

  std::int32_t CreateSubMesType(std::string_view props, std::string_view name) override {
    // No Write is opened here, nor in the two methods below, since the functions they call each
    // open their own.
    return CreateAuxDataType(*session_.Connect(props), name);
  }

  void CreateSubMes(std::string_view props, std::int32_t /*class_id*/,
                    const Dictionary& row) override {
    CreateAuxData(*session_.Connect(props), row);
  }

  void UpdateSubMes(std::string_view props, std::int32_t id, const Dictionary& row) override {
    UpdateAuxData(*session_.Connect(props), id, row);
  }

 private:
  const Table& ItemTable(Connection& connection) {
    if (!items_) items_.emplace(connection, "t_Item", "FItemID");
    return *items_;
  }

  // Gives the class from memory, or reads it again when the row names a property that the
  // remembered table lacks. A property added between two calls is thus picked up by the first row
  // that uses it.
  const ItemClass& ClassFor(Connection& connection, std::int32_t class_id, const Dictionary& row) {
    const auto known = classes_.find(class_id);
    if (known != classes_.end() && !NamesNewProperty(known->second, row)) return known->second;
    // Replaces a stale entry in place. References into a std::map stay valid when other classes
    // are added.
    return classes_.insert_or_assign(class_id, ReadClass(connection, class_id)).first->second;
  }

  std::optional<Table> items_;
  std::map<std::int32_t, ItemClass> classes_;
};

}  // namespace

std::unique_ptr<HostComponent> MakeItemUpdate(Session& session) {
  return std::make_unique<Items>(session);
}

}  // namespace tav::host
