/*
 * Parses the statements that read or change rows, and the queries used in views, subqueries,
 * cursors and inserts. AnyQuery is the centre: it collects the SELECTs of a union through
 * OneSelect, which reads the clauses in their fixed order, and adds the ORDER BY of the whole.
 * SelectStatement passes it a list for the variables that the first SELECT assigns; with no list,
 * "@x = value" is not treated as an assignment. FROM, WHERE and target readers are shared by the
 * SELECT, UPDATE and DELETE forms that need them.
 */
#include <algorithm>
#include <utility>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/parser.h"

namespace tav::tsql {
namespace {

// Searches the expression and its operands recursively for a variable whose slot is in the list.
bool Reads(const Expression& value, const std::vector<std::size_t>& variables) {
  if (value.kind == Expression::Kind::kVariable) {
    return std::ranges::find(variables, value.index) != variables.end();
  }
  return std::ranges::any_of(value.operands,
                             [&](const Expression& operand) { return Reads(operand, variables); });
}

}  // namespace

// The query must be followed by the end of the text, apart from one semicolon, so a second
// statement in a view fails.
Query Parser::ReadView() {
  Query query = AnyQuery();
  ExpectEnd();
  return query;
}

Statement Parser::SelectStatement() {
  std::vector<std::size_t> assigned;
  Query query = AnyQuery(&assigned);
  if (assigned.empty()) return {std::move(query)};
  // Every item must assign: "SELECT @a = 1, b" has one variable for two items and fails. A union
  // fails as well.
  if (query.selects.size() > 1 || assigned.size() != query.selects.front().items.size()) {
    Fail("向变量赋值的 SELECT 语句不能与数据检索操作结合使用。");
  }
  // True for a SELECT such as "SELECT @s = @s + name", where an item uses a variable that the same
  // SELECT sets. Computed before the query is moved away below.
  const bool reads = std::ranges::any_of(query.selects.front().items, [&](const SelectItem& item) {
    return Reads(item.value, assigned);
  });
  return {Assign{std::move(assigned), std::move(query), reads}};
}

Statement Parser::InsertStatement() {
  tokens_.Accept("INTO");
  Insert insert{.table = Target()};
  // A parenthesis right after the target is taken as the column list, never as the start of a
  // query.
  if (tokens_.Is("(")) insert.columns = ParenthesizedListOf(&Parser::Name);
  if (tokens_.Accept("VALUES")) {
    insert.rows = ListOf(&Parser::ValueRow);
  } else {
    insert.query = AnyQuery();
  }
  return {std::move(insert)};
}

Statement Parser::UpdateStatement() {
  Update update{.rows = {.target = Target()}};
  tokens_.Expect("SET");
  update.assignments = ListOf(&Parser::ColumnAssignment);
  update.rows.from = From();
  update.rows.where = ConditionAfter("WHERE");
  return {std::move(update)};
}

Statement Parser::DeleteStatement() {
  tokens_.Accept("FROM");
  // The order of the initializers is the order of the clauses in the text, and braces guarantee
  // that they are evaluated so.
  return {Delete{{.target = Target(), .from = From(), .where = ConditionAfter("WHERE")}}};
}

Query Parser::AnyQuery(std::vector<std::size_t>* assigned) {
  const Nesting nesting(*this);
  Query query;
  query.selects.push_back(OneSelect(assigned));
  while (tokens_.Accept("UNION")) {
    const bool all = tokens_.Accept("ALL");
    // The flag sits on the later SELECT of each pair: in "a UNION ALL b" it is b that carries it.
    query.selects.emplace_back(OneSelect(nullptr)).union_all = all;
  }
  if (tokens_.Accept("ORDER")) {
    tokens_.Expect("BY");
    query.order_by = ListOf(&Parser::OrderItem);
  }
  return query;
}

std::shared_ptr<const Query> Parser::Subquery() {
  tokens_.Expect("(");
  auto query = std::make_shared<const Query>(AnyQuery());
  tokens_.Expect(")");
  // Checked once the query is complete, since TOP comes at its start and ORDER BY at its end.
  if (!query->order_by.empty() && !query->selects.front().top) {
    Fail("除非另外还指定了 TOP，否则 ORDER BY 子句在派生表和子查询中无效。");
  }
  return query;
}

Select Parser::OneSelect(std::vector<std::size_t>* assigned) {
  tokens_.Expect("SELECT");
  Select select{.distinct = tokens_.Accept("DISTINCT")};
  // Neither form reads on into an operator, so the star in "TOP 5 *" or "TOP (5) *" stays a select
  // item and does not become a multiplication.
  if (tokens_.Accept("TOP")) select.top = tokens_.Is("(") ? Primary() : tokens_.TakeLiteral();
  do {
    // Needs both tokens: a variable without the equals sign, as in "@x + 1", is left for Item to
    // read as a value.
    if (assigned && tokens_.Peek().kind == TokenKind::kVariable && tokens_.Is("=", 1)) {
      assigned->push_back(ValueVariable());
      tokens_.Expect("=");
    }
    select.items.push_back(Item());
  } while (tokens_.Accept(","));
  if (tokens_.Is("INTO")) FailUnsupported("SELECT INTO");
  select.from = From();
  select.where = ConditionAfter("WHERE");
  if (tokens_.Accept("GROUP")) {
    tokens_.Expect("BY");
    select.group_by = ListOf(&Parser::Scalar);
  }
  select.having = ConditionAfter("HAVING");
  return select;
}

SelectItem Parser::Item() {
  if (tokens_.Accept("*")) return {.value = {.kind = Expression::Kind::kStar}};
  // The older "alias = value" form must be recognized first, because Scalar would read the alias
  // as a column and stop at the equals sign.
  if (tokens_.IsName() && tokens_.Is("=", 1)) {
    std::string alias = Name();
    tokens_.Expect("=");
    return {.value = Scalar(), .alias = std::move(alias)};
  }
  return {.value = Scalar(), .alias = Alias()};
}

Ordering Parser::OrderItem() {
  // A literal key is taken alone, without going through Scalar.
  const bool position = tokens_.Peek().kind == TokenKind::kLiteral;
  return {.key = position ? tokens_.TakePinnedLiteral() : Scalar(),
          .descending = tokens_.AcceptAny({"ASC", "DESC"}) == "DESC"};
}

// Returns a flat list in the order written. The first source has no join and no condition; each
// later one carries those that attach it to what precedes it.
std::vector<TableSource> Parser::From() {
  std::vector<TableSource> sources;
  if (!tokens_.Accept("FROM")) return sources;
  sources.push_back(Source());
  for (std::string join = JoinOperator(); !join.empty(); join = JoinOperator()) {
    TableSource source = Source();
    // A cross join arrives here as a comma too, so neither form expects ON.
    if (join != ",") {
      tokens_.Expect("ON");
      source.on = Condition();
    }
    source.join = std::move(join);
    sources.push_back(std::move(source));
  }
  return sources;
}

// Reduces the spellings to three: "LEFT OUTER JOIN" gives LEFT JOIN, a bare JOIN gives INNER JOIN,
// and CROSS JOIN gives a comma. An empty result means that no join follows and ends the loop in
// From.
std::string Parser::JoinOperator() {
  if (tokens_.Accept(",")) return ",";
  if (tokens_.Accept("JOIN")) return "INNER JOIN";
  const std::string_view side = tokens_.AcceptAny({"INNER", "LEFT", "CROSS"});
  if (side.empty()) return "";
  if (side == "LEFT") tokens_.Accept("OUTER");
  tokens_.Expect("JOIN");
  return side == "CROSS" ? "," : Concat(side, " JOIN");
}

TableSource Parser::Source() {
  TableSource source;
  if (tokens_.Is("(")) {
    source.derived = Subquery();
  } else {
    source.table = tokens_.TakeObjectName();
  }
  source.alias = Alias();
  // A derived table must have an alias; a named one can do without.
  if (source.derived && source.alias.empty()) tokens_.FailHere();
  SkipTableHints();
  return source;
}

ObjectName Parser::Target() {
  ObjectName target = tokens_.TakeObjectName();
  SkipTableHints();
  return target;
}

// A transaction holds the whole database, which is more than these ask for.
void Parser::SkipTableHints() {
  if (!tokens_.Accept("WITH")) return;
  tokens_.Expect("(");
  do {
    // Hints other than these two fail rather than being ignored.
    if (tokens_.AcceptAny({"UPDLOCK", "HOLDLOCK"}).empty()) {
      tokens_.FailHere();
    }
  } while (tokens_.Accept(","));
  tokens_.Expect(")");
}

// After AS a name is required; without it the next token is an alias just when it is a name, so a
// clause keyword such as WHERE must not count as one.
std::string Parser::Alias() { return tokens_.Accept("AS") || tokens_.IsName() ? Name() : ""; }

std::optional<Expression> Parser::ConditionAfter(std::string_view keyword) {
  if (!tokens_.Accept(keyword)) return std::nullopt;
  return Condition();
}

std::pair<std::string, Expression> Parser::ColumnAssignment() {
  std::string column = Name();
  // In "t.price = 1" the qualifier is read and dropped, leaving price.
  if (tokens_.Accept(".")) column = Name();
  tokens_.Expect("=");
  return {std::move(column), Scalar()};
}

std::vector<Expression> Parser::ValueRow() { return ParenthesizedListOf(&Parser::Scalar); }

}  // namespace tav::tsql
