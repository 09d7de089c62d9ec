#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/database.h"
#include "common/recordset.h"
#include "common/value.h"

namespace tav::host {

// A table with an integer key, and the columns that it had when this object was made. Only their
// names ever enter a statement; the keys of a row merely choose among them.
class Table {
 public:
  Table(Connection& connection, std::string_view name, std::string_view key);

  bool Has(std::string_view column) const { return columns_.Lookup(column); }

  // What a caller's row sets in this table, converted to the columns' types. The key, and the
  // columns that the suite keeps itself, are not the caller's to set.
  Dictionary Pick(const Dictionary& row) const;

  bool Contains(Connection& connection, std::int32_t id) const;
  Dictionary Load(Connection& connection, std::int32_t id) const;  // Throws kRecordNotFound.
  // A free id, at least `first`. It stays free only inside a Write.
  std::int32_t NextID(Connection& connection, std::int32_t first = 1) const;

  // Both throw kNoSuchField for a key of `values` that is no column.
  void Insert(Connection& connection, std::int32_t id, const Dictionary& values) const;
  void Update(Connection& connection, std::int32_t id, const Dictionary& values) const;
  void Delete(Connection& connection, std::int32_t id) const;

  // For a table that is a list of names: adds this one and gives its id. Throws kRecordExists for
  // a name that the table has, since finding a record by its name is the caller's part.
  std::int32_t AddNamed(Connection& connection, std::string_view name, std::int32_t first) const;

 private:
  struct ColumnInfo {
    std::string sql_name;
    AdoType type = AdoType::kVariant;
    bool settable = false;
  };

  const std::string& SqlNameOf(std::string_view column) const;
  std::string Where(std::int32_t id) const;

  std::string name_;
  std::string key_;
  BasicDictionary<ColumnInfo> columns_;
};

}  // namespace tav::host
