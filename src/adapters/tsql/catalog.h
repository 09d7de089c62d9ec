#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "adapters/tsql/sqlite.h"
#include "adapters/tsql/syntax.h"

namespace tav::tsql {

// A table, a view or a procedure.
struct Object {
  std::int64_t id = 0;  // 0 for the catalog's own tables, which are read-only.
  ObjectName name;
  ObjectKind kind = ObjectKind::kTable;
  std::vector<TableColumn> columns;
  std::string text;  // Of a view or a procedure.

  // The name by which SQLite knows it.
  std::string StoredName() const;
  std::size_t ColumnIndex(std::string_view column) const;  // Throws Error for an unknown one.
};

// The SQLite schema that holds the temporary objects, or the lasting ones.
inline std::string_view SchemaOf(bool temporary) { return temporary ? "temp" : "main"; }

// What T-SQL knows about the objects and SQLite does not, such as the types of columns. It is kept
// in the tables sysobjects and syscolumns of each schema, and so is part of every transaction.
class Catalog {
 public:
  explicit Catalog(Sqlite& sqlite) : sqlite_(sqlite) {}

  // Makes the catalog's tables in a schema that has none.
  void Install(bool temporary);

  std::shared_ptr<const Object> Find(const ObjectName& name);      // Null if there is none.
  std::shared_ptr<const Object> Get(const ObjectName& name);       // Throws kNoSuchTable.
  std::shared_ptr<const Object> GetTable(const ObjectName& name);  // One that may be written.

  // Records an object without columns, and returns it with its id.
  Object Add(const ObjectName& name, ObjectKind kind, std::string_view text);
  void AddColumns(Object& object, std::span<const TableColumn> columns);
  void Remove(const Object& object);

  // Grows whenever what was planned before may no longer hold.
  std::uint64_t Generation() const { return generation_; }
  void Invalidate();
  // Notices the changes that other connections have made.
  void Refresh();

 private:
  std::shared_ptr<const Object> Load(const ObjectName& name);

  Sqlite& sqlite_;
  std::unordered_map<std::string, std::shared_ptr<const Object>> loaded_;
  std::int64_t schema_version_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace tav::tsql
