#include "adapters/tsql/definitions.h"

#include <algorithm>
#include <utility>

#include "adapters/tsql/collation.h"
#include "adapters/tsql/conversion.h"
#include "adapters/tsql/failure.h"
#include "adapters/tsql/lexer.h"
#include "adapters/tsql/translator.h"

namespace tav::tsql {
namespace {

const ObjectName& NameOf(const CreateTable& table) { return table.table; }
const ObjectName& NameOf(const CreateModule& module) { return module.name; }
const ObjectName& NameOf(const Drop& drop) { return drop.name; }

std::string Declaration(const TableColumn& column) {
  switch (FamilyOf(column.type)) {
    case Family::kText:
      return Concat(Quoted(column.name), " TEXT", kCollate);
    case Family::kBytes:
      return Quoted(column.name) + " BLOB";
    case Family::kFraction:
      return Quoted(column.name) + " REAL";
    default:
      return Quoted(column.name) + " INTEGER";
  }
}

bool IsInPrimaryKey(const TableColumn& column, const CreateTable& table) {
  return std::ranges::any_of(table.indexes, [&](const Index& index) {
    return index.primary && std::ranges::any_of(index.columns, [&](const std::string& name) {
             return EqualsNoCase(name, column.name);
           });
  });
}

// A primary key of one whole number serves as the rowid, and needs no index.
bool IsRowid(const Index& index, const Object& table) {
  return index.primary && index.columns.size() == 1 &&
         FamilyOf(table.columns[table.ColumnIndex(index.columns[0])].type) == Family::kWhole;
}

}  // namespace

void Definitions::Run(const Definition& definition) {
  std::visit(
      [this](const auto& change) {
        transactions_.Begin(NameOf(change).temporary);
        transactions_.ObjectsChanged();
        catalog_.Refresh();
        Apply(change);
        catalog_.Invalidate();
        transactions_.Commit();
      },
      definition);
}

void Definitions::Apply(const CreateTable& table) {
  Object object = catalog_.Add(table.table, ObjectKind::kTable, "");
  std::vector<TableColumn> columns = table.columns;
  std::vector<std::string> elements;
  for (TableColumn& column : columns) {
    if (IsInPrimaryKey(column, table) || column.increment != 0) column.nullable = false;
    elements.push_back(Declaration(column));
  }
  catalog_.AddColumns(object, columns);
  for (const Index& index : table.indexes) {
    if (!IsRowid(index, object)) continue;
    elements.push_back(Concat("PRIMARY KEY(", Quoted(index.columns[0]), ')'));
  }
  sqlite_.Execute(Concat("CREATE TABLE ", object.StoredName(), '(', Join(elements, ","), ')'));
  for (const Index& index : table.indexes) {
    if (!IsRowid(index, object)) AddIndex(object, index);
  }
}

void Definitions::Apply(const ExtendTable& addition) {
  Object table = *catalog_.GetTable(addition.table);
  catalog_.AddColumns(table, addition.columns);
  for (const TableColumn& column : addition.columns) {
    if (column.increment != 0) FailUnsupported("为已有的表添加标识列");
    sqlite_.Execute(Concat("ALTER TABLE ", table.StoredName(), " ADD ", Declaration(column)));
    FillColumn(table, column);
  }
  for (const Index& index : addition.indexes) AddIndex(table, index);
}

// A module lives in the catalog. Its stand-in changes SQLite's schema, which is how other
// connections learn that their plans are outdated.
void Definitions::Apply(const CreateModule& module) {
  if (module.name.temporary) FailUnsupported("临时的视图或存储过程");
  Object object = catalog_.Add(module.name, module.kind, module.text);
  sqlite_.Execute(Concat("CREATE VIEW ", object.StoredName(), " AS SELECT NULL"));
  if (module.kind == ObjectKind::kView) catalog_.AddColumns(object, ColumnsOfView(object));
}

void Definitions::Apply(const Drop& drop) {
  const std::shared_ptr<const Object> object = catalog_.Find(drop.name);
  if (!object || object->kind != drop.kind || object->id == 0) FailNoSuchObject(drop.name.name);
  catalog_.Remove(*object);
  sqlite_.Execute(
      Concat(drop.kind == ObjectKind::kTable ? "DROP TABLE " : "DROP VIEW ", object->StoredName()));
}

// In the rows that exist, a new column takes its default only if it cannot be Null.
void Definitions::FillColumn(const Object& table, const TableColumn& column) {
  if (column.nullable) return;
  if (sqlite_.Plan(Concat("SELECT 1 FROM ", table.StoredName(), " LIMIT 1"))->Run().empty()) return;
  if (column.default_value.empty()) {
    Fail("不能向非空表 '", table.name.name, "' 添加既不允许空值又没有默认值的列。");
  }
  const Value value = Convert(ValueOfLiteral(column.default_value),
                              {.to = column.type, .excess = Excess::kRefuse}, code_page_);
  sqlite_.Plan(Concat("UPDATE ", table.StoredName(), " SET ", Quoted(column.name), "=?"))
      ->Run({&value, 1});
}

// T-SQL names an index within its table, SQLite within the schema.
void Definitions::AddIndex(const Object& table, const Index& index) {
  std::vector<std::string> columns;
  for (const std::string& name : index.columns) {
    columns.push_back(Quoted(table.columns[table.ColumnIndex(name)].name));
  }
  const std::string name =
      Concat(table.name.name, '.', index.name.empty() ? Join(index.columns, "+") : index.name);
  sqlite_.Execute(Concat(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ",
                         SchemaOf(table.name.temporary), '.', Quoted(name), " ON ",
                         Quoted(table.name.name), '(', Join(columns, ","), ')'));
  if (!table.name.temporary) DescribeToPlanner(table, index, name);
}

// Left to itself, SQLite expects ten rows for any value of an index's first column, even if that is
// a class, and happily scans another table for each of them. Told to expect many rows for all but a
// whole unique key, it indexes that other table first, and a join stays linear.
void Definitions::DescribeToPlanner(const Object& table, const Index& index,
                                    const std::string& name) {
  constexpr std::size_t kTableRows = 1 << 20;  // What SQLite assumes of every table.
  constexpr std::size_t kRowsPerKey = 400;
  std::string estimates = Concat(kTableRows);
  for (std::size_t remaining = index.columns.size(); remaining > 0; --remaining) {
    Append(estimates, ' ', index.unique && remaining == 1 ? 1 : kRowsPerKey * remaining);
  }
  const std::string reload = "ANALYZE main.sqlite_schema";  // Also makes the table, if need be.
  sqlite_.Execute(reload);
  sqlite_.Query("INSERT INTO main.sqlite_stat1 VALUES(?, ?, ?)",
                {table.name.name, name, estimates + " noskipscan"});
  sqlite_.Execute(reload);
}

std::vector<TableColumn> Definitions::ColumnsOfView(const Object& view) {
  Query everything;
  everything.selects.push_back(
      {.items = {{.value = {.kind = Expression::Kind::kStar}}}, .from = {{.table = view.name}}});
  const auto plan =
      std::get<QueryPlan>(Translator(sqlite_, catalog_, {}).Translate(everything).work);
  std::vector<TableColumn> columns;
  for (std::size_t i = 0; i < plan.names.size(); ++i) {
    if (plan.names[i].empty()) Fail("视图 '", view.name.name, "' 的第 ", i + 1, " 列没有列名。");
    columns.push_back({plan.names[i], plan.types[i]});
  }
  return columns;
}

}  // namespace tav::tsql
