/*
 * Runs queries, inserts, updates and deletes from plans cached in the program, under the address
 * of their syntax node. Select and Write both go through WithPlan, which translates a node when
 * its plan no longer holds and starts over when SQLite finds the plan outdated. A write first
 * reads the rows of all its sources, then computes and converts the new values row by row. Updates
 * of neighbouring rows can share one statement, which fetches its values from stretch_ through an
 * SQL function.
 */
#include "adapters/tsql/executor.h"

#include <algorithm>
#include <utility>

#include "adapters/tsql/conversion.h"
#include "adapters/tsql/failure.h"
#include "adapters/tsql/translator.h"

namespace tav::tsql {
namespace {

// Counts the first attempt too, so a statement is retried 24 times at most.
constexpr int kMaxPlannings = 25;
constexpr std::size_t kMaxStretch = 256;

std::int64_t RowidOf(const Row& selected) { return selected.front().ToInt64(); }

// A join may find a row several times, and an outer join may find none.
void KeepEachRowidOnce(Rows& rows) {
  // Rows without a rowid go first, since the sort and the comparison below read it as a number.
  std::erase_if(rows, [](const Row& row) { return row.front().IsNull(); });
  if (rows.size() < 2) return;
  // The stable sort lets the first match of each row win: rowids 7, 3, 7 become 3, 7, 7, and
  // unique keeps the earlier 7. UpdateInStretches also relies on this ascending order.
  if (!std::ranges::is_sorted(rows, {}, RowidOf)) std::ranges::stable_sort(rows, {}, RowidOf);
  const auto same = [](const Row& a, const Row& b) { return RowidOf(a) == RowidOf(b); };
  rows.erase(std::unique(rows.begin(), rows.end(), same), rows.end());
}

}  // namespace

Executor::Executor(Sqlite& sqlite, Catalog& catalog, Transactions& transactions,
                   SessionState& session, const CodePage& code_page)
    : sqlite_(sqlite),
      catalog_(catalog),
      transactions_(transactions),
      session_(session),
      code_page_(code_page) {
  // The first argument picks the row within stretch_, the second the value within that row. The
  // lambda holds this, so the executor must outlive any statement that calls the function.
  sqlite_.DefineFunction(kNewValueFunction, [this](std::span<const Value> place) {
    return stretch_.at(place[0].ToInt64()).at(place[1].ToInt64());
  });
}

template <class Node, class Action>
auto Executor::WithPlan(const Node& node, const Frame& frame, Action action) {
  auto& plans = frame.program->plans;
  for (int plannings = 1;; ++plannings) {
    // A failed attempt may have passed Begin without reaching Commit; Abandon gets this count to
    // return to.
    const int open_transactions = transactions_.Count();
    try {
      auto found = plans.find(&node);
      if (found == plans.end() || !Holds(found->second, frame)) {
        catalog_.Refresh();
        Plan plan = Translator(sqlite_, catalog_, frame.literals).Translate(node);
        // Replaces an outdated plan, which ends the life of the one an earlier Selection refers
        // to.
        found = plans.insert_or_assign(&node, std::move(plan)).first;
      }
      return action(found->second);
    } catch (const Error& error) {
      // Another connection has changed the tables, which shows before anything is written.
      if (error.Number() != kPlanOutdated || plannings == kMaxPlannings) throw;
      transactions_.Abandon(open_transactions);
      catalog_.Invalidate();
    }
  }
}

Selection Executor::Select(const Query& query, const Frame& frame) {
  return WithPlan(query, frame, [&](const Plan& plan) {
    const auto& work = std::get<QueryPlan>(plan.work);
    return Selection{work, Run(work, frame)};
  });
}

template <class Change>
void Executor::Write(const Change& change, const Frame& frame) {
  WithPlan(change, frame, [&](const Plan& plan) { Run(std::get<WritePlan>(plan.work), frame); });
}

// The template's body is visible only here, so a further kind of change needs its own line.
template void Executor::Write(const Insert&, const Frame&);
template void Executor::Write(const Update&, const Frame&);
template void Executor::Write(const Delete&, const Frame&);

// The same node can run with other literals, so a plan also depends on the kinds of those it was
// translated for. A view's text lives in the catalog, hence the refresh before generations are
// compared; for other plans, a change by another connection surfaces as kPlanOutdated when they
// run.
bool Executor::Holds(const Plan& plan, const Frame& frame) {
  if (plan.reads_views) catalog_.Refresh();
  return plan.generation == catalog_.Generation() &&
         std::ranges::all_of(plan.assumptions, [&](const Assumption& assumption) {
           return KindOfLiteral(frame.literals[assumption.literal]) == assumption.kind;
         });
}

Rows Executor::Run(const QueryPlan& plan, const Frame& frame) {
  Row parameters;
  parameters.reserve(plan.parameters.size());
  for (const Operand& operand : plan.parameters) parameters.push_back(Evaluate(operand, frame));
  return plan.statement->Run(parameters, plan.types);
}

void Executor::Run(const WritePlan& plan, const Frame& frame) {
  transactions_.Begin(plan.table->name.temporary);
  std::vector<Rows> selected;
  for (const RowSource& source : plan.sources) {
    // All sources are read before the first write, so an INSERT that selects from its own table
    // does not meet its new rows. A source without a query yields one empty row, and so writes
    // once.
    selected.push_back(source.query ? Run(*source.query, frame) : Rows(1));
    if (plan.by_rowid) KeepEachRowidOnce(selected.back());
  }
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (plan.write_stretch && selected[i].size() > 1) {
      UpdateInStretches(plan, frame, selected[i]);
      continue;
    }
    for (const Row& row : selected[i])
      plan.write->Run(NewValues(plan, plan.sources[i], frame, row));
  }
  transactions_.Commit();
}

// SQLite copies each text of a row that it changes into a buffer of its own. One statement for many
// rows allocates those buffers once, and walks the table instead of searching it for each row.
void Executor::UpdateInStretches(const WritePlan& plan, const Frame& frame,
                                 std::span<const Row> selected) {
  // Rowids 5, 6, 7, 9 give two stretches, 5 to 7 and 9 alone. A gap must end a stretch because the
  // statement is told only the first and last rowid, and would also reach an unselected row 8.
  // Subtracting 1 from the later rowid cannot overflow, whereas adding 1 to the earlier one could.
  for (auto row = selected.begin(); row != selected.end();) {
    const std::int64_t first = RowidOf(*row);
    stretch_.clear();
    do {
      stretch_.push_back(NewValues(plan, plan.sources.front(), frame, *row++));
    } while (row != selected.end() && RowidOf(*row) - 1 == RowidOf(row[-1]) &&
             stretch_.size() < kMaxStretch);
    plan.write_stretch->Run(Row{first, RowidOf(row[-1])});
  }
}

Row Executor::NewValues(const WritePlan& plan, const RowSource& source, const Frame& frame,
                        const Row& selected) {
  const Object& table = *plan.table;
  Row values;
  values.reserve(plan.columns.size() + 1);
  for (std::size_t i = 0; i < plan.columns.size(); ++i) {
    const TableColumn& column = table.columns[plan.columns[i]];
    const Operand& operand = source.values[i];
    const auto store = [&](const Value& value) {
      values.push_back(StoredValue(table, column, operand, value));
    };
    switch (operand.source) {
      case Operand::Source::kLiteral:
        store(frame.literals[operand.index]);
        break;
      case Operand::Source::kSelected:
        store(selected[operand.index]);
        break;
      case Operand::Source::kNextIdentity:
        store(transactions_.NextIdentity(table, column));
        break;
      case Operand::Source::kNextRowVersion:
        store(transactions_.NextRowVersion(table));
        break;
      default:
        store(Evaluate(operand, frame));
    }
    // Runs after store, so the identity is checked and noted as converted to the column's type.
    if (column.increment != 0) {
      NoteIdentity(table, column, values.back(), operand.source != Operand::Source::kNextIdentity);
    }
  }
  // The rowid comes last, after the values in the order of plan.columns.
  if (plan.by_rowid) values.push_back(selected.front());
  return values;
}

Value Executor::StoredValue(const Object& table, const TableColumn& column, const Operand& operand,
                            const Value& given) {
  const auto place = [&] { return Concat("（表 ", table.name.name, "，列 ", column.name, "）"); };
  if (!given.HasValue() && !column.nullable) {
    FailWith(kConstraintViolated, "不能将值 NULL 写入不允许有空值的列。", place());
  }
  try {
    // Text too long for the column is refused here, not cut as in a CAST. The handler keeps the
    // error's number and adds the table and column.
    return Convert(given, {operand.type, column.type, Excess::kRefuse}, code_page_);
  } catch (const Error& error) {
    FailWith(error.Number(), error.what(), place());
  }
}

void Executor::NoteIdentity(const Object& table, const TableColumn& column, const Value& value,
                            bool given) {
  const auto& open_table = session_.identity_insert;
  // Fails both ways: for a value given while IDENTITY_INSERT is not on for this table, and for one
  // left out while it is.
  if (given != (open_table && EqualsNoCase(open_table->name, table.name.name))) {
    Fail("当且仅当 IDENTITY_INSERT 设置为 ON 时，才为表 '", table.name.name, "' 的标识列指定值。");
  }
  if (given) transactions_.PassIdentity(table, column, value.ToInt64());
}

// Covers the sources that need no selected row. NewValues must handle selected values, identities
// and row versions itself, as here they would fall through to the constant.
Value Executor::Evaluate(const Operand& operand, const Frame& frame) const {
  switch (operand.source) {
    case Operand::Source::kLiteral:
      return frame.literals[operand.index];
    case Operand::Source::kVariable:
      return frame.variables[operand.index];
    case Operand::Source::kFetchStatus:
      return session_.fetch_status;
    case Operand::Source::kTransactionCount:
      return transactions_.Count();
    default:
      return operand.constant;
  }
}

}  // namespace tav::tsql
