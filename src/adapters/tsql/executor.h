#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "adapters/tsql/batch_cache.h"
#include "adapters/tsql/catalog.h"
#include "adapters/tsql/plan.h"
#include "adapters/tsql/transactions.h"
#include "common/platform/code_page.h"

namespace tav::tsql {

// What a connection remembers from one statement to the next.
struct SessionState {
  std::int64_t fetch_status = -1;
  std::optional<ObjectName> identity_insert;  // The table whose identities must be given.
};

// The rows of a query. The plan lives until the query runs again.
struct Selection {
  const QueryPlan& plan;
  Rows rows;
};

// Runs the statements that read and write rows, planning each only when no earlier plan holds.
// After a failure, the caller must roll back.
class Executor {
 public:
  Executor(Sqlite& sqlite, Catalog& catalog, Transactions& transactions, SessionState& session,
           const CodePage& code_page);
  Executor(const Executor&) = delete;
  Executor& operator=(const Executor&) = delete;

  Selection Select(const Query& query, const Frame& frame);

  // For an Insert, an Update or a Delete.
  template <class Change>
  void Write(const Change& change, const Frame& frame);

 private:
  template <class Node, class Action>
  auto WithPlan(const Node& node, const Frame& frame, Action action);
  bool Holds(const Plan& plan, const Frame& frame);

  Rows Run(const QueryPlan& plan, const Frame& frame);
  void Run(const WritePlan& plan, const Frame& frame);
  void UpdateInStretches(const WritePlan& plan, const Frame& frame, std::span<const Row> selected);
  Row NewValues(const WritePlan& plan, const RowSource& source, const Frame& frame,
                const Row& selected);
  Value StoredValue(const Object& table, const TableColumn& column, const Operand& operand,
                    const Value& given);
  void NoteIdentity(const Object& table, const TableColumn& column, const Value& value, bool given);
  Value Evaluate(const Operand& operand, const Frame& frame) const;

  Sqlite& sqlite_;
  Catalog& catalog_;
  Transactions& transactions_;
  SessionState& session_;
  const CodePage& code_page_;
  Rows stretch_;  // The new values of the rows that are being updated together.
};

}  // namespace tav::tsql
