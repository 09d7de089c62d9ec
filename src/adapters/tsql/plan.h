#pragma once

// What a statement is translated to: SQLite statements, and where their parameters come from.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "adapters/tsql/catalog.h"
#include "adapters/tsql/sql_type.h"
#include "adapters/tsql/sqlite.h"

namespace tav::tsql {

// A value that is at hand without asking SQLite.
struct Operand {
  enum class Source {
    kConstant,
    kLiteral,   // Of the batch, at `index`.
    kVariable,  // In slot `index`.
    kSelected,  // Column `index` of the row at hand.
    kFetchStatus,
    kTransactionCount,
    kNextIdentity,
    kNextRowVersion,
  };

  Source source = Source::kConstant;
  std::size_t index = 0;
  SqlType type;
  Value constant;
};

struct QueryPlan {
  std::shared_ptr<Prepared> statement;
  std::vector<Operand> parameters;
  std::vector<std::string> names;
  std::vector<SqlType> types;
};

// Rows to write: one for each row of the query, or a single one if there is no query.
struct RowSource {
  std::optional<QueryPlan> query;
  std::vector<Operand> values;  // One for each written column.
};

// Gives `write_stretch` its values: takes a row's place in the stretch, and a column's in the plan.
inline constexpr std::string_view kNewValueFunction = "tsql_new_value";

// All rows are selected before the first is written, each value being converted on its way.
struct WritePlan {
  std::shared_ptr<const Object> table;
  std::vector<std::size_t> columns;
  std::vector<RowSource> sources;
  std::shared_ptr<Prepared> write;  // Of one row; takes the values.
  // For UPDATE and DELETE: the query's first column is a rowid, which `write` takes last.
  bool by_rowid = false;
  // For UPDATE: writes rows whose rowids follow each other, and takes the first and the last.
  std::shared_ptr<Prepared> write_stretch;
};

// The kind that a plan takes a literal to be of.
struct Assumption {
  std::size_t literal;
  TypeKind kind;
};

struct Plan {
  std::variant<QueryPlan, WritePlan> work;
  std::vector<Assumption> assumptions;
  std::uint64_t generation = 0;  // Of the catalog.
  // SQLite notices a changed schema when it opens a table, which a view need not do.
  bool reads_views = false;
};

}  // namespace tav::tsql
