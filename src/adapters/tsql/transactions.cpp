#include "adapters/tsql/transactions.h"

#include <algorithm>
#include <array>
#include <string>

namespace tav::tsql {
namespace {

constexpr std::int64_t kRowVersionCounter = 0;  // No object has this id.

// For the lasting schema, then for the temporary one.
const std::array<std::string, 2> kBegin = {"BEGIN IMMEDIATE", "BEGIN"};
const std::array<std::string, 2> kReadCounter = {"SELECT value FROM main.syscounters WHERE id = ?",
                                                 "SELECT value FROM temp.syscounters WHERE id = ?"};
const std::array<std::string, 2> kWriteCounter = {"REPLACE INTO main.syscounters VALUES(?, ?)",
                                                  "REPLACE INTO temp.syscounters VALUES(?, ?)"};

}  // namespace

void Transactions::Begin(bool temporary_only) {
  if (count_ == 0) sqlite_.Query(kBegin[temporary_only]);
  ++count_;
}

void Transactions::Commit() {
  if (count_ == 1) {
    SaveCounters();
    sqlite_.Query("COMMIT");
    objects_changed_ = false;
  }
  --count_;
}

void Transactions::Rollback() {
  count_ = 0;
  counters_.clear();
  if (std::exchange(objects_changed_, false)) catalog_.Invalidate();
  if (sqlite_.InTransaction()) sqlite_.Query("ROLLBACK");  // Some failures have done it already.
}

void Transactions::Abandon(int count) {
  if (count == 0) Rollback();
  count_ = count;
}

void Transactions::ObjectsChanged() {
  SaveCounters();  // Before their table goes, and its id is used again.
  objects_changed_ = true;
  catalog_.Invalidate();
}

std::int64_t Transactions::NextRowVersion(const Object& table) {
  return ++Counter(table.name.temporary, kRowVersionCounter, 0);
}

std::int64_t Transactions::NextIdentity(const Object& table, const TableColumn& column) {
  return LastIdentity(table, column) += column.increment;
}

void Transactions::PassIdentity(const Object& table, const TableColumn& column,
                                std::int64_t value) {
  std::int64_t& last = LastIdentity(table, column);
  last = std::max(last, value);
}

std::int64_t& Transactions::Counter(bool temporary, std::int64_t id, std::int64_t initial) {
  if (const auto found = counters_.find({temporary, id}); found != counters_.end()) {
    return found->second;
  }
  const Rows stored = sqlite_.Query(kReadCounter[temporary], {id});
  return counters_[{temporary, id}] = stored.empty() ? initial : stored[0][0].ToInt64();
}

std::int64_t& Transactions::LastIdentity(const Object& table, const TableColumn& column) {
  return Counter(table.name.temporary, table.id, column.seed - column.increment);
}

void Transactions::SaveCounters() {
  for (const auto& [key, value] : counters_) {
    sqlite_.Query(kWriteCounter[key.first], {key.second, value});
  }
  counters_.clear();
}

}  // namespace tav::tsql
