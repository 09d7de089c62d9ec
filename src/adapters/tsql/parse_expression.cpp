/*
 * Parses conditions and scalar expressions into trees by recursive descent, with one method for
 * each level of precedence. From loosest to tightest these are OR, AND, NOT, predicates, additive
 * operators, multiplicative operators, signs and primaries, and each level reads its operands
 * through the next. Primary closes the circle by reading a whole condition inside parentheses, or
 * a query through Subquery. The depth that Nesting counts belongs to the parser, so expressions,
 * queries and statements nested in one another draw on the same limit.
 */
#include <utility>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/parser.h"

namespace tav::tsql {
namespace {

using Kind = Expression::Kind;

constexpr int kMaxDepth = 200;
constexpr std::int32_t kDefaultCastLength = 30;

// Operands come in by value so that callers can move subtrees in, and the fold appends them in the
// order given.
template <class... Operands>
Expression Node(Kind kind, std::string_view name, Operands... operands) {
  Expression node{.kind = kind, .name = std::string(name)};
  (node.operands.push_back(std::move(operands)), ...);
  return node;
}

Expression NegatedIf(bool negated, Expression condition) {
  if (!negated) return condition;
  return Node(Kind::kNot, "", std::move(condition));
}

}  // namespace

// The count rises before the test, so level 200 passes and level 201 fails.
void Parser::Nesting::Deepen() {
  if (++parser_.depth_ > kMaxDepth) Fail("SQL 语句的某些部分嵌套得太深。");
}

Expression Parser::Condition() { return Junction("OR", &Parser::Conjunction); }

Expression Parser::Conjunction() { return Junction("AND", &Parser::Negation); }

// Builds one flat node: "a OR b OR c" becomes a junction of three operands rather than a nested
// pair. A lone operand is returned unwrapped.
Expression Parser::Junction(std::string_view keyword, Expression (Parser::*operand)()) {
  Expression first = (this->*operand)();
  // Looks without taking, because the loop below takes the first keyword too.
  if (!tokens_.Is(keyword)) return first;
  Expression junction = Node(Kind::kJunction, keyword, std::move(first));
  while (tokens_.Accept(keyword)) junction.operands.push_back((this->*operand)());
  return junction;
}

Expression Parser::Negation() {
  const Nesting nesting(*this);
  // NOT covers the whole predicate after it, so "NOT a = b" negates the comparison.
  if (tokens_.Accept("NOT")) return NegatedIf(true, Negation());
  if (tokens_.Accept("EXISTS")) return {.kind = Kind::kExists, .query = Subquery()};
  return Predicate();
}

// Returns the bare scalar when no operator follows. Primary depends on this, since it reads "(a +
// 1)" as a condition.
Expression Parser::Predicate() {
  Expression left = Scalar();
  const std::string_view comparison = tokens_.AcceptAny({"=", "<>", "!=", "<", "<=", ">", ">="});
  if (!comparison.empty()) return Node(Kind::kComparison, comparison, std::move(left), Scalar());
  if (tokens_.Accept("IS")) {
    const bool negated = tokens_.Accept("NOT");
    tokens_.Expect("NULL");
    return NegatedIf(negated, Node(Kind::kIsNull, "", std::move(left)));
  }

  const bool negated = tokens_.Accept("NOT");
  if (tokens_.Accept("IN")) return NegatedIf(negated, Membership(std::move(left)));
  if (tokens_.Accept("LIKE")) {
    return NegatedIf(negated, Node(Kind::kLike, "", std::move(left), Scalar()));
  }
  // After a NOT in this position just IN or LIKE can follow.
  if (negated) tokens_.FailHere();
  return left;
}

// The tested value is operand 0 and listed values come after it, so "x IN (1, 2)" has three
// operands. With a subquery it stays the sole operand.
Expression Parser::Membership(Expression tested) {
  Expression membership = Node(Kind::kIn, "", std::move(tested));
  // The opening parenthesis is still ahead, as both Subquery and ValueRow expect to take it.
  if (tokens_.Is("SELECT", 1)) {
    membership.query = Subquery();
  } else {
    for (Expression& value : ValueRow()) membership.operands.push_back(std::move(value));
  }
  return membership;
}

Expression Parser::Scalar() { return Chain({"+", "-", "&", "|"}, &Parser::Product); }

Expression Parser::Product() { return Chain({"*", "/", "%"}, &Parser::Signed); }

// Groups to the left: "a - b - c" becomes (a - b) - c. The loop does not recurse, yet the tree
// gets one level deeper per operator, so each is counted to keep later recursive walks bounded.
Expression Parser::Chain(std::initializer_list<std::string_view> operators,
                         Expression (Parser::*operand)()) {
  Expression left = (this->*operand)();
  Nesting nesting(*this);
  for (std::string_view name; !(name = tokens_.AcceptAny(operators)).empty(); nesting.Deepen()) {
    Expression right = (this->*operand)();
    left = Node(Kind::kArithmetic, name, std::move(left), std::move(right));
  }
  return left;
}

Expression Parser::Signed() {
  const Nesting nesting(*this);
  if (tokens_.Accept("-")) return Node(Kind::kNegation, "", Signed());
  // A plus sign leaves no node behind.
  return tokens_.Accept("+") ? Signed() : Primary();
}

Expression Parser::Primary() {
  if (tokens_.Peek().kind == TokenKind::kLiteral) return tokens_.TakeLiteral();
  if (tokens_.Peek().kind == TokenKind::kVariable) return VariableValue();
  // Must come before the plain parenthesis below, which would take the token that Subquery
  // expects.
  if (tokens_.Is("(") && tokens_.Is("SELECT", 1)) {
    return {.kind = Kind::kSubquery, .query = Subquery()};
  }
  if (tokens_.Accept("(")) {
    Expression inner = Condition();
    tokens_.Expect(")");
    return inner;
  }
  // Has to precede the test for a following parenthesis, or "CASE (x) WHEN" would be read as a
  // function call.
  if (tokens_.Accept("CASE")) return Case();
  if (!tokens_.Is("(", 1)) return ColumnReference();
  return tokens_.Is("CAST") || tokens_.Is("CONVERT") ? Cast() : FunctionCall();
}

Expression Parser::VariableValue() {
  // Names with two at signs are not looked up among the declared variables; they become calls
  // without operands.
  if (tokens_.Peek().text.starts_with("@@")) return Node(Kind::kCall, tokens_.Take().text);
  const std::size_t slot = ValueVariable();
  return {.kind = Kind::kVariable, .index = slot, .type = variables_[slot].type};
}

// Operands are the tested value, if the form is simple, then WHEN and THEN pairs, then any ELSE.
// The parity shows whether there is an ELSE: "CASE WHEN a THEN 1 ELSE 2 END" has three operands,
// and without the ELSE two.
Expression Parser::Case() {
  const bool simple = !tokens_.Is("WHEN");
  Expression choice = simple ? Node(Kind::kSimpleCase, "", Scalar()) : Node(Kind::kCase, "");
  tokens_.Expect("WHEN");
  do {
    choice.operands.push_back(simple ? Scalar() : Condition());
    tokens_.Expect("THEN");
    choice.operands.push_back(Scalar());
  } while (tokens_.Accept("WHEN"));
  if (tokens_.Accept("ELSE")) choice.operands.push_back(Scalar());
  tokens_.Expect("END");
  return choice;
}

Expression Parser::Cast() {
  Expression cast{.kind = Kind::kCast};
  const bool type_first = tokens_.AcceptAny({"CAST", "CONVERT"}) == "CONVERT";
  tokens_.Expect("(");
  if (type_first) {
    cast.type = Type(kDefaultCastLength);
    tokens_.Expect(",");
    cast.operands.push_back(Scalar());
  } else {
    cast.operands.push_back(Scalar());
    tokens_.Expect("AS");
    cast.type = Type(kDefaultCastLength);
  }
  tokens_.Expect(")");
  return cast;
}

Expression Parser::FunctionCall() {
  // LEFT is also a join keyword, so these two are let through by name besides ordinary names.
  if (!tokens_.IsName() && !tokens_.Is("LEFT") && !tokens_.Is("RIGHT")) tokens_.FailHere();
  Expression call = Node(Kind::kCall, tokens_.Take().text);
  tokens_.Expect("(");
  call.distinct = tokens_.Accept("DISTINCT");
  if (tokens_.Accept("*")) {
    call.operands.push_back({.kind = Kind::kStar});
  } else if (!tokens_.Is(")")) {
    call.operands = ListOf(&Parser::Scalar);
  }
  tokens_.Expect(")");
  return call;
}

// Keeps the last two parts: "a.b.c" ends with qualifier b and name c. A star ends the loop, as
// nothing may follow it.
Expression Parser::ColumnReference() {
  Expression column{.kind = Kind::kColumn, .name = Name()};
  while (column.kind == Kind::kColumn && tokens_.Accept(".")) {
    column.qualifier = std::move(column.name);
    if (tokens_.Accept("*")) column.kind = Kind::kStar;
    column.name = column.kind == Kind::kStar ? "" : Name();
  }
  return column;
}

}  // namespace tav::tsql
