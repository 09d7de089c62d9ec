#pragma once

// The syntax tree of a batch. Variables are resolved to slots; tables and columns are still names.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "adapters/tsql/sql_type.h"
#include "common/value.h"

namespace tav::tsql {

struct Query;

struct Expression {
  enum class Kind {
    kLiteral,     // `index` among the batch's literals; `value` as first parsed; `type` if N'..'.
    kVariable,    // `index` of its slot; `type`
    kColumn,      // `qualifier`.`name`
    kStar,        // `qualifier`.*
    kCall,        // `name`(operands), also for a @@name
    kCast,        // The operand as `type`.
    kNegation,    // -operand
    kArithmetic,  // operand `name` operand
    kCase,        // WHEN and THEN in turn, then ELSE if there is one.
    kSimpleCase,  // The value tested, then as kCase.
    kSubquery,    // `query`
    // The conditions:
    kComparison,  // operand `name` operand
    kJunction,    // All operands joined by `name`, AND or OR.
    kNot,
    kIsNull,
    kLike,
    kIn,  // The first operand among the others, or in `query`.
    kExists,
  };

  Kind kind = Kind::kLiteral;
  std::string name;
  std::string qualifier;
  std::size_t index = 0;
  Value value;
  SqlType type;
  bool distinct = false;  // Of an aggregate call.
  std::vector<Expression> operands;
  std::shared_ptr<const Query> query;
};

struct ObjectName {
  std::string name;
  bool temporary = false;  // It lies in tempdb.
};

struct TableSource {
  std::string join;  // The operator that ties it to the sources before it.
  ObjectName table;
  std::shared_ptr<const Query> derived;  // In place of a table.
  std::string alias;
  std::optional<Expression> on;
};

struct SelectItem {
  Expression value;
  std::string alias;
};

struct Select {
  bool union_all = false;  // How it is joined to the selects before it.
  bool distinct = false;
  std::optional<Expression> top;
  std::vector<SelectItem> items;
  std::vector<TableSource> from;
  std::optional<Expression> where;
  std::vector<Expression> group_by;
  std::optional<Expression> having;
};

struct Ordering {
  Expression key;  // A literal is the position of a column.
  bool descending = false;
};

struct Query {
  std::vector<Select> selects;
  std::vector<Ordering> order_by;
};

struct Insert {
  ObjectName table;
  std::vector<std::string> columns;
  std::vector<std::vector<Expression>> rows;
  std::optional<Query> query;  // In place of rows.
};

// The rows that an UPDATE or a DELETE works on.
struct RowChoice {
  ObjectName target;  // A table, or the alias of one in `from`.
  std::vector<TableSource> from;
  std::optional<Expression> where;
};

struct Update {
  RowChoice rows;
  std::vector<std::pair<std::string, Expression>> assignments;
};

struct Delete {
  RowChoice rows;
};

struct TableColumn {
  std::string name;
  SqlType type;
  bool nullable = true;
  std::string default_value;  // The text of a literal; empty for none.
  std::int64_t seed = 0;
  std::int64_t increment = 0;  // Not 0 for an identity column.
};

struct Index {
  std::string name;
  std::vector<std::string> columns;
  bool unique = false;
  bool primary = false;
};

enum class ObjectKind { kTable, kView, kProcedure };

struct CreateTable {
  ObjectName table;
  std::vector<TableColumn> columns;
  std::vector<Index> indexes;
};

// ALTER TABLE .. ADD, and CREATE INDEX.
struct ExtendTable : CreateTable {};

// A view or a procedure.
struct CreateModule {
  ObjectKind kind;
  ObjectName name;
  std::string text;  // What follows the name of a procedure, or the AS of a view.
};

struct Drop {
  ObjectKind kind;
  ObjectName name;
};

using Definition = std::variant<CreateTable, ExtendTable, CreateModule, Drop>;

struct Statement;
using Block = std::vector<Statement>;

// The values that the statements below need are selected by a query, one column for each.

// SET, and SELECT @v=..
struct Assign {
  std::vector<std::size_t> variables;
  Query query;
  bool reads_variables = false;  // The values depend on the variables that they go to.
};

struct If {
  Query condition;  // Gives a row when it holds.
  Block then;
  Block otherwise;
};

struct While {
  Query condition;
  Block body;
};

struct Return {
  std::optional<Query> status;
};

struct Print {
  Query text;
};

struct ExecuteText {
  Query text;
};

struct Call {
  std::string procedure;
  std::optional<std::size_t> status_variable;
  std::vector<std::string> argument_names;  // Empty for an argument passed by position.
  std::optional<Query> arguments;
};

struct CursorStep {
  enum class Action { kDefine, kOpen, kFetch, kClose, kDeallocate };

  Action action;
  std::size_t cursor;
  Query query;                         // Of kDefine.
  std::vector<std::size_t> variables;  // Of kFetch.
};

enum class TransactionStep { kBegin, kCommit, kRollback };

struct SetIdentityInsert {
  ObjectName table;
  bool on;
};

struct Statement {
  std::variant<Block, Query, Insert, Update, Delete, Definition, Assign, If, While, Return, Print,
               ExecuteText, Call, CursorStep, TransactionStep, SetIdentityInsert>
      node;
};

struct Variable {
  std::string name;
  SqlType type;
  bool cursor = false;
};

// The value of a literal that the tree was built from, such as the n of varchar(n).
struct PinnedLiteral {
  std::size_t index;
  Value value;
};

struct Batch {
  Block statements;
  std::vector<Variable> variables;
  std::size_t parameter_count = 0;  // Of a procedure: its first variables.
  // The tree serves every batch of its shape that agrees in these literals.
  std::vector<PinnedLiteral> pinned;
};

}  // namespace tav::tsql
