#include <algorithm>
#include <array>
#include <utility>

#include "adapters/tsql/collation.h"
#include "adapters/tsql/failure.h"
#include "adapters/tsql/functions.h"
#include "adapters/tsql/translator.h"

namespace tav::tsql {
namespace {

using Kind = Expression::Kind;

[[noreturn]] void FailOperator(std::string_view name, const SqlType& type) {
  Fail("运算符 ", name, " 不能用于数据类型 ", TraitsOf(type.kind).name, "。");
}

}  // namespace

Translator::Term Translator::Scalar(const Expression& expression) {
  switch (expression.kind) {
    case Kind::kLiteral:
      return Literal(expression);
    case Kind::kVariable:
      return Parameter({Operand::Source::kVariable, expression.index, expression.type});
    case Kind::kColumn:
      return Resolve(expression).term;
    case Kind::kCall:
      return Call(expression);
    case Kind::kCast:
      return Cast(expression);
    case Kind::kNegation:
      return Negation(expression);
    case Kind::kArithmetic:
      return Arithmetic(expression);
    case Kind::kCase:
    case Kind::kSimpleCase:
      return Case(expression);
    case Kind::kSubquery:
      return Subquery(*expression.query);
    default:
      Fail("在应使用值的位置指定了条件或 '*'。");
  }
}

std::vector<Translator::Term> Translator::Scalars(std::span<const Expression> expressions) {
  std::vector<Term> terms;
  for (const Expression& expression : expressions) terms.push_back(Scalar(expression));
  return terms;
}

Translator::Term Translator::Literal(const Expression& literal) {
  const bool in_view = view_depth_ > 0;
  const TypeKind kind = KindOfLiteral(in_view ? literal.value : literals_[literal.index]);
  const SqlType type = {std::max(kind, literal.type.kind)};
  if (in_view) return Parameter({.type = type, .constant = literal.value});
  assumptions_.push_back({literal.index, kind});
  return Parameter({Operand::Source::kLiteral, literal.index, type});
}

Translator::Term Translator::Parameter(Operand operand) {
  parameters_.push_back(std::move(operand));
  return {Concat('?', parameters_.size()), parameters_.back().type};
}

Translator::Term Translator::Cast(const Expression& cast) {
  const Term value = Scalar(cast.operands.front());
  if (FamilyOf(value.type) == Family::kText) ++text_conversions_;
  return {ConversionCall(value.sql, value.type, cast.type), cast.type};
}

Translator::Term Translator::Negation(const Expression& negation) {
  const Term value = Scalar(negation.operands.front());
  if (!IsNumber(value.type)) FailOperator("-", value.type);
  return {Concat("(- ", value.sql, ')'), value.type};
}

Translator::Term Translator::Arithmetic(const Expression& arithmetic) {
  const std::string& name = arithmetic.name;
  std::vector<Term> terms = Scalars(arithmetic.operands);
  const TypeKind kind = Unify(terms).kind;
  const std::string& left = terms[0].sql;
  const std::string& right = terms[1].sql;
  // Nothing binds more tightly than ||, and a long chain of them must not nest.
  if (FamilyOf({kind}) == Family::kText && name == "+") return {left + "||" + right, {kind}};

  const bool fraction = FamilyOf({kind}) == Family::kFraction;
  const bool bitwise = name == "&" || name == "|";
  if ((kind != TypeKind::kUnknown && !IsNumber({kind})) || (fraction && bitwise)) {
    FailOperator(name, {kind});
  }
  const bool decimal = fraction && kind != TypeKind::kFloat;
  if (decimal && (name == "+" || name == "-")) {
    return {Concat("tsql_add(", left, ',', name, ' ', right, ')'), {kind}};
  }
  std::string sql = Concat('(', left, ' ', name, ' ', right, ')');
  if (name == "/" || name == "%") {
    sql = Concat(name == "/" ? "tsql_divide(" : "tsql_remainder(", left, fraction ? "*1.0," : ",",
                 right, ')');
  }
  if (decimal) sql = Concat("tsql_exact(", sql, ')');
  return {std::move(sql), {bitwise ? kind : std::max(kind, TypeKind::kInt)}};
}

Translator::Term Translator::Case(const Expression& choice) {
  const bool simple = choice.kind == Kind::kSimpleCase;
  std::span<const Expression> rest = choice.operands;
  std::vector<Term> tests;
  std::vector<Term> results;
  if (simple) tests.push_back(Scalar(rest.front()));
  for (rest = rest.subspan(simple ? 1 : 0); rest.size() > 1; rest = rest.subspan(2)) {
    tests.push_back(simple ? Scalar(rest[0]) : Term{Condition(rest[0])});
    results.push_back(Scalar(rest[1]));
  }
  if (!rest.empty()) results.push_back(Scalar(rest.front()));
  Unify(tests);
  const SqlType type = Unify(results);

  std::string sql = simple ? "CASE " + Collated(tests.front()) : "CASE";
  auto result = results.begin();
  for (const Term& test : std::span(tests).subspan(simple ? 1 : 0)) {
    Append(sql, " WHEN ", test.sql, " THEN ", result++->sql);
  }
  if (result != results.end()) Append(sql, " ELSE ", result->sql);
  return {sql + " END", type};
}

Translator::Term Translator::Subquery(const Query& query) {
  const Relation relation = SingleColumn(query);
  return {Concat("(SELECT iif(tsql_check_single(count(*)),c0,NULL) FROM (", relation.sql, "))"),
          relation.fields.front().term.type};
}

Translator::Relation Translator::SingleColumn(const Query& query) {
  Relation relation = RelationOf(query);
  if (relation.fields.size() != 1) Fail("没有用 EXISTS 引入的子查询只能选择一个表达式。");
  return relation;
}

std::string Translator::Condition(const Expression& condition) {
  const std::vector<Expression>& operands = condition.operands;
  switch (condition.kind) {
    case Kind::kJunction:
      return Junction(condition);
    case Kind::kNot:
      return Concat("(NOT ", Condition(operands[0]), ')');
    case Kind::kIsNull:
      return Concat('(', Scalar(operands[0]).sql, " IS NULL)");
    case Kind::kIn:
      return Membership(condition);
    case Kind::kExists:
      return Concat("EXISTS(", RelationOf(*condition.query).sql, ')');
    case Kind::kLike: {
      const std::vector<Term> terms = Scalars(operands);
      const SqlType text = {TypeKind::kNVarChar};
      return Concat("tsql_like(", As(terms[0], text).sql, ',', As(terms[1], text).sql, ')');
    }
    case Kind::kComparison: {
      std::vector<Term> terms = Scalars(operands);
      Unify(terms);
      return Concat('(', Collated(terms[0]), condition.name, terms[1].sql, ')');
    }
    default:
      Fail("在应使用条件的位置指定了非布尔类型的表达式。");
  }
}

// Conditions that convert a text come last, so that they see only the rows that the others keep.
std::string Translator::Junction(const Expression& junction) {
  std::vector<std::string> safe;
  std::vector<std::string> converting;
  for (const Expression& operand : junction.operands) {
    const int before = text_conversions_;
    std::string sql = Condition(operand);
    (text_conversions_ == before ? safe : converting).push_back(std::move(sql));
  }
  safe.insert(safe.end(), converting.begin(), converting.end());
  return Concat('(', Join(safe, Concat(' ', junction.name, ' ')), ')');
}

std::string Translator::Membership(const Expression& membership) {
  std::vector<Term> terms = Scalars(membership.operands);
  std::optional<Relation> relation;
  if (membership.query) {
    relation = SingleColumn(*membership.query);
    terms.push_back({"c0", relation->fields.front().term.type});
  }
  Unify(terms);
  std::vector<std::string> members;
  for (const Term& term : std::span(terms).subspan(1)) members.push_back(term.sql);
  const std::string set =
      relation ? Concat("SELECT ", members[0], " FROM (", relation->sql, ')') : Join(members, ",");
  return Concat('(', Collated(terms[0]), " IN (", set, "))");
}

// The implicit conversion, which neither cuts nor rounds.
Translator::Term Translator::As(Term term, const SqlType& type) {
  const Family from = FamilyOf(term.type);
  const bool widens = from == Family::kWhole && FamilyOf(type) == Family::kFraction;
  if (from != FamilyOf(type) && from != Family::kUnknown && !widens) {
    if (from == Family::kText) ++text_conversions_;
    const SqlType unsized = {type.kind, type.kind == TypeKind::kRowVersion ? 8 : SqlType::kAny};
    term.sql = ConversionCall(term.sql, term.type, unsized);
  }
  term.type = type;
  return term;
}

// Converts all terms to their common type, and returns that.
SqlType Translator::Unify(std::span<Term> terms) {
  SqlType common;
  for (const Term& term : terms) common = CommonType(common, term.type);
  for (Term& term : terms) term = As(std::move(term), common);
  return common;
}

// For a place where the value is compared, sorted or grouped.
std::string Translator::Collated(const Term& term) {
  return FamilyOf(term.type) == Family::kText ? Concat(term.sql, kCollate) : term.sql;
}

}  // namespace tav::tsql
