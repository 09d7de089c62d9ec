#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/tsql/catalog.h"
#include "adapters/tsql/plan.h"
#include "adapters/tsql/syntax.h"

namespace tav::tsql {

// Translates one statement to SQLite. It resolves every name and works out the type of every
// expression itself, and spells out each conversion that T-SQL implies, so that none of SQLite's
// own rules for mixed types ever applies. Literals and variables become parameters.
class Translator {
 public:
  Translator(Sqlite& sqlite, Catalog& catalog, std::span<const Value> literals)
      : sqlite_(sqlite), catalog_(catalog), literals_(literals) {}

  Plan Translate(const Query& query);
  Plan Translate(const Insert& insert);
  Plan Translate(const Update& update);
  Plan Translate(const Delete& deletion);

 private:
  // An SQLite expression that can stand as an operand, and the T-SQL type of its value.
  struct Term {
    std::string sql;
    SqlType type;
  };
  // A column of a source, or of a result.
  struct Field {
    std::string name;
    Term term;
  };
  struct Source {
    std::string name;                      // What the statement calls it.
    std::string alias;                     // What SQLite calls it.
    std::shared_ptr<const Object> object;  // None for a derived table.
    std::vector<Field> fields;
  };
  using Scope = std::vector<Source>;
  // A select whose items may still be converted to the types of a union.
  struct Arm {
    std::vector<Field> fields;
    std::string clauses;  // From FROM to HAVING.
    std::string order;
    std::string limit;
  };
  // A whole query. SQLite calls its columns c0, c1 and so on.
  struct Relation {
    std::string sql;
    std::vector<Field> fields;
  };

  // translate_query.cpp
  Plan PlanOf(std::variant<QueryPlan, WritePlan> work);
  QueryPlan Prepare(const Relation& relation);
  Relation RelationOf(const Query& query);
  Relation RelationOfView(const Object& view);
  Arm ArmOf(const Select& select, std::span<const Ordering> order_by);
  static std::string SelectOf(const Arm& arm, bool distinct);
  void AddFields(const SelectItem& item, std::vector<Field>& fields);
  std::string FromClause(std::span<const TableSource> from);
  std::string Enter(const TableSource& source);
  std::string OrderClause(std::span<const Ordering> order_by, std::span<const Field> fields,
                          bool of_union);
  std::string ClauseOf(std::string_view keyword, const std::optional<Expression>& condition);
  const Field& Resolve(const Expression& column) const;

  // translate_write.cpp
  std::vector<std::size_t> InsertedColumns(const Insert& insert, const Object& table) const;
  RowSource InsertedRow(std::span<const Expression> row);
  void AddImplicitColumns(WritePlan& plan);
  std::string EnterChoice(const RowChoice& rows, WritePlan& plan, Arm& arm);
  Operand OperandOf(const Expression& value, Arm& arm);

  // translate_expression.cpp
  Term Scalar(const Expression& expression);
  std::vector<Term> Scalars(std::span<const Expression> expressions);
  Term Literal(const Expression& literal);
  Term Parameter(Operand operand);
  Term Cast(const Expression& cast);
  Term Negation(const Expression& negation);
  Term Arithmetic(const Expression& arithmetic);
  Term Case(const Expression& choice);
  Term Subquery(const Query& query);
  Relation SingleColumn(const Query& query);
  std::string Condition(const Expression& condition);
  std::string Junction(const Expression& junction);
  std::string Membership(const Expression& membership);
  Term As(Term term, const SqlType& type);
  SqlType Unify(std::span<Term> terms);
  static std::string Collated(const Term& term);

  // translate_call.cpp
  Term Call(const Expression& call);
  Term Aggregate(const Expression& call, std::string_view name);
  Term IsNull(const Expression& call);

  Sqlite& sqlite_;
  Catalog& catalog_;
  std::span<const Value> literals_;
  std::vector<Assumption> assumptions_;
  std::vector<Operand> parameters_;  // Of the SQLite statement being made.
  std::vector<Scope> scopes_;        // The innermost last.
  bool reads_views_ = false;
  int aliases_ = 0;
  int text_conversions_ = 0;  // Counts the conversions that fail for some texts.
  int view_depth_ = 0;        // Within a view, the literals are not the batch's.
};

}  // namespace tav::tsql
