#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "adapters/tsql/catalog.h"
#include "adapters/tsql/sqlite.h"

namespace tav::tsql {

// The transaction of one connection, and the counters that are drawn from within it.
class Transactions {
 public:
  Transactions(Sqlite& sqlite, Catalog& catalog) : sqlite_(sqlite), catalog_(catalog) {}

  int Count() const { return count_; }  // @@TRANCOUNT

  // The outermost Begin takes the account set's write lock, unless only temporary tables will be
  // written. The outermost Commit commits; Rollback undoes all levels, if there are any.
  void Begin(bool temporary_only = false);
  void Commit();
  void Rollback();
  // Leaves the levels above `count`, in which nothing was written.
  void Abandon(int count);

  // Announces a change of objects, whose plans hold no longer, nor again after a Rollback.
  void ObjectsChanged();

  std::int64_t NextRowVersion(const Object& table);
  std::int64_t NextIdentity(const Object& table, const TableColumn& column);
  // Keeps the identity beyond a value that was inserted as given.
  void PassIdentity(const Object& table, const TableColumn& column, std::int64_t value);

 private:
  std::int64_t& Counter(bool temporary, std::int64_t id, std::int64_t initial);
  std::int64_t& LastIdentity(const Object& table, const TableColumn& column);
  void SaveCounters();

  Sqlite& sqlite_;
  Catalog& catalog_;
  int count_ = 0;
  bool objects_changed_ = false;
  // Those used in this transaction, by schema and object id.
  std::map<std::pair<bool, std::int64_t>, std::int64_t> counters_;
};

}  // namespace tav::tsql
