/*
 * Finds, creates and extends the classes of auxiliary properties in the database. A class is
 * spread over a row in t_ItemClass, an int column in t_ItemDetail, a table of its own and
 * descriptions in t_ItemPropDesc. CreateAuxPropClass writes these in one transaction, but
 * describes a property only for a class of base values. The parts of a combination are added by
 * DefinePart and read back by StoredParts. Both rely on the same mapping between a part's position
 * and its column name.
 */
#include "exchange/aux_prop_class.h"

#include <algorithm>

#include "common/number.h"
#include "common/text.h"
#include "dataservice/column_values.h"
#include "exchange/field_builder.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// Position 0 is property 101 in column F_101, and position 2 is 103 in F_103. AuxPropColumn and
// PartPosition apply this in opposite directions and must stay in step.
constexpr std::int32_t kFirstPropID = 101;
// The least width of F_101 in a combination's table, and the width of each column that DefinePart
// adds.
constexpr std::int32_t kPartWidth = 60;
constexpr auto kTextType = static_cast<std::int32_t>(AdoType::kVarChar);

// The table text goes into the SQL as it stands, which lets CreateAuxPropClass add lock hints to
// the name.
std::optional<AuxPropClass> FindClassIn(Connection& connection, std::string_view table,
                                        const Value& number) {
  const Recordset found =
      connection.Execute(Concat("SELECT * FROM ", table, " WHERE FNumber=", SqlQuote(number)));
  if (found.Eof()) return std::nullopt;
  return AuxPropClass{.id = found["FItemClassID"].ToInt(), .type = found["FType"].ToInt()};
}

// The views only borrow their text. Build a Property within the call to InsertProperty, as below;
// a named one filled from AuxPropColumn(0) would outlast the string it points to.
struct Property {
  std::int32_t id = 0;
  std::string_view column;
  std::string_view name;
  std::int32_t length = 0;
  std::string_view behavior;
  std::optional<std::int32_t> part_class;
};

void InsertProperty(Connection& connection, std::int32_t class_id, const Property& property) {
  ColumnValues values;
  values.Number("FItemClassID", class_id)
      .Number("FPropID", property.id)
      .Text("FSQLColumnName", property.column)
      .Number("FScale", 0)
      .Text("FBehavior", property.behavior)
      .Number("FViewMask", kRequiredField)
      .Text("FPageName", "9.自定义");
  for (const char* column : {"FName", "FName_Cht", "FName_EN"}) values.Text(column, property.name);
  for (const char* column : {"FDataType", "FActualType"}) values.Number(column, kTextType);
  for (const char* column : {"FPrecision", "FActualSize"}) values.Number(column, property.length);
  // A positive FSearch marks a property as a part and names the class its values come from.
  // StoredParts selects by it, so a plain value must go without.
  if (property.part_class) values.Number("FSearch", *property.part_class);
  connection.Execute(values.InsertInto("t_ItemPropDesc"));
}

// Must run inside the caller's transaction, after the class has its row and id. SQL Server rolls
// back ALTER and CREATE TABLE like other statements, so a failure midway need not leave a table
// behind.
void CreateTables(Connection& connection, const AuxPropClass& created, const Dictionary& row) {
  const std::string table = AuxPropTable(created.id);
  const std::int32_t length = row["FLength"].ToInt();
  // With a length of 20, base values get a column of 20 but a combination gets 60; with 80, both
  // get 80.
  const bool base_values = created.type == AuxPropClass::kBaseValues;
  // The length that a combination is exported with is another class's, and may be too short for its
  // first part.
  const std::int32_t width = base_values ? length : std::max(length, kPartWidth);

  connection.Execute(Concat("ALTER TABLE t_ItemDetail ADD F", created.id, " int "));
  connection.Execute(Concat("CREATE TABLE ", table,
                            "(FItemID int Not NULL PRIMARY KEY,F_101 varChar (", width, ") )"));
  // A combination's F_101 stays without a description here. DefinePart later finds the column
  // present for position 0 and adds only the description.
  if (base_values) {
    InsertProperty(connection, created.id,
                   {.id = kFirstPropID,
                    .column = AuxPropColumn(0),
                    .name = row["FPropName"].ToText(),
                    .length = length,
                    .behavior = row["FType"].ToText()});
  }
  // The export passes over a class whose FSQLTableName is empty, so without this update its values
  // would not appear there.
  connection.Execute(Concat("UPDATE t_ItemClass SET FSQLTableName = '", table,
                            "' WHERE FItemClassID=", created.id));
}

// `wanted`, or when a property has that id, the next after the highest.
std::int32_t FreePropID(const Recordset& properties, std::int32_t wanted) {
  bool taken = false;
  std::int32_t highest = 0;
  for (const Record& property : properties) {
    const std::int32_t id = property["FPropID"].ToInt();
    taken = taken || id == wanted;
    highest = std::max(highest, id);
  }
  // With ids 101, 102 and 105, a wanted 103 is kept, while a wanted 102 becomes 106. With no
  // properties the wanted id is kept.
  return taken ? highest + 1 : wanted;
}

// That of a column that AuxPropColumn names; none for another.
std::optional<std::size_t> PartPosition(std::string_view column) {
  if (!column.starts_with("F_")) return std::nullopt;
  const std::optional<std::int32_t> id = ParseInt(column.substr(2));
  // "F_103" gives 2, while "F_99" gives none. The test must come before the subtraction, whose
  // negative result would turn into a huge unsigned position.
  if (!id || *id < kFirstPropID) return std::nullopt;
  return static_cast<std::size_t>(*id - kFirstPropID);
}

}  // namespace

std::string AuxPropTable(std::int32_t class_id) { return Concat("t_Item_", class_id); }

std::string AuxPropColumn(std::size_t position) { return Concat("F_", kFirstPropID + position); }

std::optional<AuxPropClass> FindAuxPropClass(Connection& connection, const Value& number) {
  // Reads without the update lock, so a class reported missing may exist a moment later.
  // CreateAuxPropClass therefore looks again under its lock.
  return FindClassIn(connection, "t_ItemClass", number);
}

AuxPropClass CreateAuxPropClass(Connection& connection, const Dictionary& row) {
  const Value& number = row["FNumber0"];
  Transaction transaction(connection);
  if (const auto found = FindClassIn(connection, "t_ItemClass WITH (UPDLOCK, HOLDLOCK)", number)) {
    // Nothing has been written yet, so there is nothing to commit. The type is the stored one and
    // may differ from the row's FClassType.
    return *found;
  }

  ColumnValues values;
  // Quoted by the same SqlQuote as in the lookups, so that the select after the insert finds this
  // very number.
  values.Sql("FNumber", SqlQuote(number)).Number("FType", row["FClassType"].ToInt());
  for (const char* column : {"FName", "FName_Cht", "FName_EN"}) {
    values.Sql(column, SqlQuote(row["FName0"]));
  }
  connection.Execute(values.InsertInto("t_ItemClass"));
  // The insert names no id, so it is read back by number. The lock taken above keeps another
  // import from adding the same number in between.
  const Recordset id =
      connection.Execute("SELECT FItemClassID FROM t_ItemClass WHERE FNumber=" + SqlQuote(number));
  const AuxPropClass created{.id = id[0].ToInt(), .type = row["FClassType"].ToInt()};
  CreateTables(connection, created, row);
  transaction.Commit();
  return created;
}

std::vector<PartDefinition> StoredParts(Connection& connection, std::int32_t class_id) {
  std::vector<PartDefinition> parts;
  for (const Record property : connection.Execute(
           Concat("Select FSQLColumnName,FSearch,FName,FPrecision From t_ItemPropDesc"
                  " Where FItemClassID=",
                  class_id, " And FSearch>0"))) {
    const std::optional<std::size_t> position = PartPosition(property["FSQLColumnName"].ToText());
    // A property with another kind of column name has no position and is left out rather than
    // refused.
    if (!position) continue;
    parts.push_back({.position = *position,
                     .part_class = property["FSearch"].ToInt(),
                     .property_name = property["FName"].ToText(),
                     .length = property["FPrecision"].ToInt()});
  }
  // The query sets no order, and FreePropID can give a property an id that does not follow its
  // position. Gaps remain: with F_103 and F_101 the result holds positions 0 and 2, so an index
  // into it is not a position.
  std::ranges::sort(parts, {}, &PartDefinition::position);
  return parts;
}

void DefinePart(Connection& connection, std::int32_t class_id, const PartDefinition& part) {
  const std::string table = AuxPropTable(class_id);
  const std::string column = AuxPropColumn(part.position);
  // Column and description are tested separately, so a repeated call adds only what is still
  // lacking. The column comes first, so that a description is not written for a column that could
  // not be added.
  const Recordset in_catalog = connection.Execute(Concat(
      "Select 1 From syscolumns Where id=object_id('", table, "') And name='", column, '\''));
  if (in_catalog.Eof()) {
    connection.Execute(
        Concat("ALTER TABLE ", table, " ADD ", column, " varChar(", kPartWidth, ')'));
  }

  Recordset properties = connection.Execute(
      Concat("Select FPropID,FSQLColumnName From t_ItemPropDesc Where FItemClassID=", class_id));
  // An existing description stays as it is, even when the part's name, length or class differs.
  if (properties.Find("FSQLColumnName", column)) return;
  InsertProperty(
      connection, class_id,
      {.id = FreePropID(properties, kFirstPropID + static_cast<std::int32_t>(part.position)),
       .column = column,
       .name = part.property_name,
       .length = part.length,
       .part_class = part.part_class});
}

}  // namespace tav
