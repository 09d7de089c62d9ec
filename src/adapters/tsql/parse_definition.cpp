/*
 * Parses CREATE, ALTER TABLE, DROP and the data types written in column definitions, declarations
 * and casts. The statement methods start after their leading keyword, which the caller has already
 * taken. An index created on its own and a column's inline key both become entries in a table's
 * list of indexes, so CREATE TABLE, ALTER TABLE and CREATE INDEX share the same small readers. A
 * view or procedure is handed to the query and statement parsers for checking, and what is stored
 * is its source text.
 */
#include <utility>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/parser.h"

namespace tav::tsql {
namespace {

constexpr std::int64_t kMaxBytes = 8000;
constexpr std::int64_t kMaxPrecision = 38;
constexpr std::int32_t kDefaultPrecision = 18;

// Compares in 64 bits before narrowing, so the cast keeps the value as long as both bounds fit in
// 32 bits, as those passed here do.
std::int32_t Within(std::int64_t size, std::int64_t low, std::int64_t high) {
  if (size < low || size > high) Fail("指定的长度、精度或小数位数 ", size, " 无效。");
  return static_cast<std::int32_t>(size);
}

}  // namespace

Statement Parser::CreateStatement() {
  // INDEX may come second, as in CREATE CLUSTERED INDEX, or third after UNIQUE CLUSTERED; testing
  // UNIQUE covers the latter.
  if (tokens_.Is("INDEX") || tokens_.Is("INDEX", 1) || tokens_.Is("UNIQUE")) return CreateIndex();
  const ObjectKind kind = KindOfObject();
  if (kind != ObjectKind::kTable) return CreateModuleStatement(kind);

  CreateTable table{.table = tokens_.TakeObjectName()};
  tokens_.Expect("(");
  // A comma directly before the closing parenthesis is accepted here, while in ALTER TABLE a comma
  // must be followed by another element.
  do {
    TableElement(table);
  } while (tokens_.Accept(",") && !tokens_.Is(")"));
  tokens_.Expect(")");
  SkipFileGroups();
  return {Definition{std::move(table)}};
}

Statement Parser::AlterStatement() {
  tokens_.Expect("TABLE");
  ExtendTable addition{{.table = tokens_.TakeObjectName()}};
  tokens_.Expect("ADD");
  do {
    TableElement(addition);
  } while (tokens_.Accept(","));
  return {Definition{std::move(addition)}};
}

Statement Parser::DropStatement() {
  // Braced initializers run left to right, so the kind is taken before the name.
  return {Definition{Drop{.kind = KindOfObject(), .name = tokens_.TakeObjectName()}}};
}

Statement Parser::CreateIndex() {
  Index index{.unique = tokens_.Accept("UNIQUE")};
  tokens_.AcceptAny({"CLUSTERED", "NONCLUSTERED"});
  tokens_.Expect("INDEX");
  index.name = Name();
  tokens_.Expect("ON");
  ExtendTable addition{{.table = tokens_.TakeObjectName()}};
  index.columns = ParenthesizedListOf(&Parser::IndexColumn);
  SkipFileGroups();
  addition.indexes.push_back(std::move(index));
  return {Definition{std::move(addition)}};
}

// The module takes the rest of the batch; it is kept as text, and parsed here only to check it.
Statement Parser::CreateModuleStatement(ObjectKind kind) {
  // Two tokens are taken by now, CREATE and the kind; any earlier token, even a lone semicolon,
  // makes the position larger.
  if (tokens_.Position() != 2) Fail("CREATE VIEW 和 CREATE PROCEDURE 必须是批中的第一个语句。");
  CreateModule module{.kind = kind, .name = tokens_.TakeObjectName()};
  if (kind == ObjectKind::kView) tokens_.Expect("AS");
  // A view's text starts after AS, at its query, but a procedure's starts at its parameters, since
  // ReadProcedure reads them and the AS itself.
  const std::size_t start = tokens_.Position();
  if (kind == ObjectKind::kView) {
    ReadView();
  } else {
    ReadProcedure();
  }
  module.text = tokens_.TextSince(start);
  return {Definition{std::move(module)}};
}

ObjectKind Parser::KindOfObject() {
  if (tokens_.Accept("TABLE")) return ObjectKind::kTable;
  if (tokens_.Accept("VIEW")) return ObjectKind::kView;
  if (!tokens_.Accept("PROC")) tokens_.Expect("PROCEDURE");
  return ObjectKind::kProcedure;
}

// A leading name means a column, so CONSTRAINT, PRIMARY and UNIQUE must not count as names or a
// table constraint would be read as one.
void Parser::TableElement(CreateTable& table) {
  if (tokens_.IsName()) {
    TableColumn column{.name = Name(), .type = Type()};
    while (ColumnOption(column, table)) continue;
    table.columns.push_back(std::move(column));
    return;
  }
  const std::string name = tokens_.Accept("CONSTRAINT") ? Name() : "";
  std::optional<Index> key = Key();
  if (!key) tokens_.FailHere();
  key->name = name;
  key->columns = ParenthesizedListOf(&Parser::IndexColumn);
  SkipFileGroups();
  table.indexes.push_back(std::move(*key));
}

// Takes one option and returns whether there was one, which ends the caller's loop. A constraint's
// name is kept for a key alone.
bool Parser::ColumnOption(TableColumn& column, CreateTable& table) {
  const std::string constraint = tokens_.Accept("CONSTRAINT") ? Name() : "";
  if (std::optional<Index> key = Key()) {
    key->name = constraint;
    // "id int PRIMARY KEY" thus yields the same index as a separate "PRIMARY KEY (id)".
    key->columns = {column.name};
    table.indexes.push_back(std::move(*key));
  } else if (tokens_.Accept("DEFAULT")) {
    column.default_value = DefaultValue();
  } else if (tokens_.Accept("IDENTITY")) {
    column.seed = column.increment = 1;
    if (!tokens_.Accept("(")) return true;
    column.seed = Within(tokens_.TakeInteger(), INT32_MIN, INT32_MAX);
    tokens_.Expect(",");
    // The increment must be at least 1, while the seed may be negative.
    column.increment = Within(tokens_.TakeInteger(), 1, INT32_MAX);
    tokens_.Expect(")");
  } else if (tokens_.Accept("NOT")) {
    tokens_.Expect("NULL");
    column.nullable = false;
  } else {
    return tokens_.Accept("NULL");
  }
  return true;
}

// Returns the default as text without its parentheses: ((0)) becomes 0. Each pair recurses and so
// counts towards the nesting limit.
std::string Parser::DefaultValue() {
  const Nesting nesting(*this);
  if (tokens_.Accept("(")) {
    std::string value = DefaultValue();
    tokens_.Expect(")");
    return value;
  }
  // The range starts at 0 and ends at INT32_MAX, so the negation cannot overflow.
  if (tokens_.Accept("-")) return Concat(-Within(tokens_.TakeInteger(), 0, INT32_MAX));
  const std::string_view literal = tokens_.Peek().text;
  tokens_.TakePinnedLiteral();
  return std::string(literal);
}

// Takes nothing when no key starts here. The caller fills in the name and columns.
std::optional<Index> Parser::Key() {
  const bool primary = tokens_.Accept("PRIMARY");
  if (primary) {
    tokens_.Expect("KEY");
  } else if (!tokens_.Accept("UNIQUE")) {
    return std::nullopt;
  }
  tokens_.AcceptAny({"CLUSTERED", "NONCLUSTERED"});
  return Index{.unique = true, .primary = primary};
}

std::string Parser::IndexColumn() {
  std::string name = Name();
  tokens_.AcceptAny({"ASC", "DESC"});
  return name;
}

// There is one file.
void Parser::SkipFileGroups() {
  if (tokens_.Accept("ON")) Name();
}

SqlType Parser::Type(std::int32_t default_length) {
  const std::string name = Name();
  std::optional<SqlType> type = TypeNamed(name);
  if (!type) FailUnsupported("数据类型 ", name);

  if (type->kind == TypeKind::kDecimal) {
    type->length = kDefaultPrecision;
    type->scale = 0;
    if (!tokens_.Accept("(")) return *type;
    type->length = Within(tokens_.TakeInteger(), 1, kMaxPrecision);
    // The scale is bounded by the precision just read: decimal(10,2) passes, decimal(2,3) fails.
    if (tokens_.Accept(",")) type->scale = Within(tokens_.TakeInteger(), 0, type->length);
    tokens_.Expect(")");
  } else if (ContainsNoCase(name, "char") || ContainsNoCase(name, "binary")) {
    type->length = default_length;
    if (!tokens_.Accept("(")) return *type;
    // MAX is tried for the variable-length names alone; in char(MAX) it reaches TakeInteger
    // instead.
    const bool unlimited = ContainsNoCase(name, "var") && tokens_.Accept("MAX");
    // National characters take two bytes, so nvarchar stops at 4000 where varchar stops at 8000.
    const std::int64_t most = IsNational(*type) ? kMaxBytes / 2 : kMaxBytes;
    type->length = unlimited ? SqlType::kAny : Within(tokens_.TakeInteger(), 1, most);
    tokens_.Expect(")");
  }
  return *type;
}

}  // namespace tav::tsql
