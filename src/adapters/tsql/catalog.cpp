/*
 * Keeps what T-SQL knows of tables, views and procedures in SQLite tables and hands it out as
 * shared, read-only Objects. Find, Get and GetTable go through loaded_, which is filled by Load
 * when a name is first asked for. Add, AddColumns and Remove change the stored rows but leave
 * loaded objects alone, so these stay as they were until Invalidate empties loaded_. Refresh calls
 * Invalidate when SQLite's schema version has moved.
 */
#include "adapters/tsql/catalog.h"

#include <algorithm>
#include <array>

#include "adapters/tsql/collation.h"
#include "adapters/tsql/failure.h"

namespace tav::tsql {
namespace {

// In the order of ObjectKind.
constexpr std::array<std::string_view, 3> kTypeCodes = {"U", "V", "P"};

// Keeps the ids of temporary objects apart from the others.
constexpr std::int64_t kTemporaryIds = 1'000'000'000;

constexpr SqlType kInt = {TypeKind::kInt};
constexpr SqlType kName = {TypeKind::kNVarChar, 128};
constexpr SqlType kTypeCode = {TypeKind::kVarChar, 2};

// The columns that T-SQL may read of the catalog's tables; none for any other name.
std::vector<TableColumn> CatalogColumns(std::string_view table) {
  if (EqualsNoCase(table, "sysobjects")) {
    return {{"id", kInt}, {"name", kName}, {"type", kTypeCode}, {"xtype", kTypeCode}};
  }
  if (EqualsNoCase(table, "syscolumns")) {
    return {{"id", kInt},   {"colid", kInt}, {"name", kName},     {"xtype", kInt},
            {"prec", kInt}, {"scale", kInt}, {"isnullable", kInt}};
  }
  return {};
}

// `sql` with each "$" replaced by the schema's name.
std::string In(bool temporary, std::string_view sql) {
  // Every "$" in the text is replaced, so names and other values are passed as bound parameters
  // and not written into the statement.
  return ReplaceAll(sql, "$", SchemaOf(temporary));
}

// The fields are read by position, in the order of the SELECT in Load. The stored prec becomes the
// length of the type.
TableColumn ColumnOf(const Row& row) {
  return {.name = row[0].ToText(),
          .type = {KindOfXtype(row[1].ToInt()), row[2].ToInt(), row[3].ToInt()},
          .nullable = row[4].ToBool(),
          .default_value = row[5].ToText(),
          .seed = row[6].ToInt64(),
          .increment = row[7].ToInt64()};
}

}  // namespace

std::string Object::StoredName() const {
  return Concat(SchemaOf(name.temporary), '.', Quoted(name.name));
}

std::size_t Object::ColumnIndex(std::string_view column) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (EqualsNoCase(columns[i].name, column)) return i;
  }
  FailNoSuchColumn(column);
}

void Catalog::Install(bool temporary) {
  // With this collation on the name column, UNIQUE and the lookup in Load treat Orders and ORDERS
  // as one name. xtype is computed from type, so an insert leaves it out.
  const std::string text = Concat(" TEXT", kCollate);
  sqlite_.Execute(
      In(temporary, Concat("CREATE TABLE $.sysobjects(id INTEGER PRIMARY KEY, name", text,
                           " UNIQUE, type", text, ", xtype", text, " AS (type), text TEXT);",
                           "CREATE TABLE $.syscolumns(id INTEGER, colid INTEGER, name", text,
                           ", xtype INTEGER, prec INTEGER, scale INTEGER, isnullable INTEGER,"
                           " default_value TEXT, seed INTEGER, increment INTEGER,"
                           " PRIMARY KEY (id, colid)) WITHOUT ROWID;"
                           "CREATE TABLE $.syscounters(id INTEGER PRIMARY KEY, value INTEGER);")));
}

std::shared_ptr<const Object> Catalog::Find(const ObjectName& name) {
  const std::string key = Concat(SchemaOf(name.temporary), '.', ToUpper(name.name));
  std::shared_ptr<const Object>& object = loaded_[key];
  // A name that is not found leaves a null entry, which is looked up again on the next call. Only
  // objects that exist are really kept.
  if (!object) object = Load(name);
  return object;
}

std::shared_ptr<const Object> Catalog::Get(const ObjectName& name) {
  std::shared_ptr<const Object> object = Find(name);
  // A procedure has no rows to read, so it is reported as if there were no such object.
  if (!object || object->kind == ObjectKind::kProcedure) FailNoSuchObject(name.name);
  return object;
}

std::shared_ptr<const Object> Catalog::GetTable(const ObjectName& name) {
  std::shared_ptr<const Object> table = Get(name);
  if (table->kind != ObjectKind::kTable || table->id == 0) {
    FailUnsupported("更改视图或系统表 ", name.name);
  }
  return table;
}

Object Catalog::Add(const ObjectName& name, ObjectKind kind, std::string_view text) {
  if (Find(name)) Fail("数据库中已存在名为 '", name.name, "' 的对象。");
  // max without GROUP BY gives one row even for an empty table, so the first object gets id 1, or
  // 1000000001 if it is temporary. Later ones get the highest id plus one.
  const Rows added =
      sqlite_.Query(In(name.temporary,
                       "INSERT INTO $.sysobjects(id, name, type, text)"
                       " SELECT ifnull(max(id), ?) + 1, ?, ?, ? FROM $.sysobjects RETURNING id"),
                    {name.temporary ? kTemporaryIds : 0, name.name,
                     kTypeCodes[static_cast<std::size_t>(kind)], text});
  return {.id = added[0][0].ToInt64(), .name = name, .kind = kind, .text = std::string(text)};
}

void Catalog::AddColumns(Object& object, std::span<const TableColumn> columns) {
  for (const TableColumn& column : columns) {
    const auto same_name = [&](const auto& other) { return EqualsNoCase(other.name, column.name); };
    if (std::ranges::any_of(object.columns, same_name)) {
      Fail("在 '", object.name.name, "' 中多次指定了列名 '", column.name, "'。");
    }
    // Pushed before the insert because the new size serves as the colid: the first column gets 1,
    // and columns added to an object that has some go on from there.
    object.columns.push_back(column);
    sqlite_.Query(In(object.name.temporary, "INSERT INTO $.syscolumns VALUES(?,?,?,?,?,?,?,?,?,?)"),
                  {object.id, object.columns.size(), column.name, TraitsOf(column.type.kind).xtype,
                   column.type.length, column.type.scale, column.nullable, column.default_value,
                   column.seed, column.increment});
  }
}

void Catalog::Remove(const Object& object) {
  // Only the records go; the SQLite table or view itself is not dropped here.
  for (const char* table : {"sysobjects", "syscolumns", "syscounters"}) {
    sqlite_.Query(In(object.name.temporary, Concat("DELETE FROM $.", table, " WHERE id = ?")),
                  {object.id});
  }
}

void Catalog::Invalidate() {
  loaded_.clear();
  sqlite_.ForgetPlans();
  ++generation_;
}

void Catalog::Refresh() {
  const std::int64_t version = sqlite_.Query("PRAGMA schema_version")[0][0].ToInt64();
  // Schema changes made over this connection move the version as well, so they too lead to an
  // Invalidate at the next Refresh.
  if (std::exchange(schema_version_, version) == version) return;
  Invalidate();
  sqlite_.Query("SELECT 1 FROM main.sysobjects LIMIT 1");  // Makes SQLite notice it as well.
}

std::shared_ptr<const Object> Catalog::Load(const ObjectName& name) {
  // The catalog's own tables are answered without a query. They keep id 0 and the kind of a table,
  // and they hide any recorded object of the same name.
  Object object{.name = name, .columns = CatalogColumns(name.name)};
  if (!object.columns.empty()) return std::make_shared<const Object>(std::move(object));

  const Rows found = sqlite_.Query(
      In(name.temporary, "SELECT id, name, type, text FROM $.sysobjects WHERE name = ?"),
      {name.name});
  if (found.empty()) return nullptr;
  object.id = found[0][0].ToInt64();
  // Takes the stored spelling, since the name asked for may differ from it in case.
  object.name.name = found[0][1].ToText();
  const auto* code = std::ranges::find(kTypeCodes, found[0][2].AsText());
  // The position in kTypeCodes is the kind: "V" is found at index 1, the second ObjectKind.
  object.kind = static_cast<ObjectKind>(code - kTypeCodes.begin());
  object.text = found[0][3].ToText();
  // Sorting by colid restores the order in which AddColumns numbered the columns, so the index in
  // the vector is colid minus 1.
  const std::string columns =
      In(name.temporary,
         "SELECT name, xtype, prec, scale, isnullable, default_value, seed, increment"
         " FROM $.syscolumns WHERE id = ? ORDER BY colid");
  for (const Row& row : sqlite_.Query(columns, {object.id}))
    object.columns.push_back(ColumnOf(row));
  return std::make_shared<const Object>(std::move(object));
}

}  // namespace tav::tsql
