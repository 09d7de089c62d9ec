#include <algorithm>
#include <utility>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/parser.h"
#include "adapters/tsql/translator.h"

namespace tav::tsql {
namespace {

using Kind = Expression::Kind;

constexpr int kMaxViewDepth = 8;

}  // namespace

Plan Translator::Translate(const Query& query) { return PlanOf(Prepare(RelationOf(query))); }

Plan Translator::PlanOf(std::variant<QueryPlan, WritePlan> work) {
  return {std::move(work), std::move(assumptions_), catalog_.Generation(), reads_views_};
}

QueryPlan Translator::Prepare(const Relation& relation) {
  QueryPlan plan{sqlite_.Plan(relation.sql), std::exchange(parameters_, {})};
  for (const auto& [name, term] : relation.fields) {
    plan.names.push_back(name);
    plan.types.push_back(term.type);
  }
  return plan;
}

Translator::Relation Translator::RelationOf(const Query& query) {
  if (query.selects.size() == 1) {
    Arm arm = ArmOf(query.selects.front(), query.order_by);
    return {SelectOf(arm, query.selects.front().distinct), std::move(arm.fields)};
  }

  std::vector<Arm> arms;
  for (const Select& select : query.selects) arms.push_back(ArmOf(select, {}));
  Relation relation{.fields = arms.front().fields};
  for (const Arm& arm : arms) {
    if (arm.fields.size() != relation.fields.size()) Fail("UNION 的各个查询必须有相同数目的列。");
    for (std::size_t i = 0; i < arm.fields.size(); ++i) {
      SqlType& type = relation.fields[i].term.type;
      type = CommonType(type, arm.fields[i].term.type);
    }
  }
  for (std::size_t n = 0; n < arms.size(); ++n) {
    for (std::size_t i = 0; i < relation.fields.size(); ++i) {
      Term& term = arms[n].fields[i].term;
      term = As(std::move(term), relation.fields[i].term.type);
    }
    if (n > 0) relation.sql += query.selects[n].union_all ? " UNION ALL " : " UNION ";
    const std::string select = SelectOf(arms[n], query.selects[n].distinct);
    relation.sql += arms[n].limit.empty() ? select : Concat("SELECT * FROM (", select, ")");
  }
  relation.sql += OrderClause(query.order_by, relation.fields, true);
  return relation;
}

Translator::Relation Translator::RelationOfView(const Object& view) {
  if (++view_depth_ > kMaxViewDepth) Fail("视图 '", view.name.name, "' 嵌套得太深。");
  reads_views_ = true;
  std::vector<Scope> outside = std::exchange(scopes_, {});
  Relation relation = RelationOf(Parser(view.text).ReadView());
  scopes_ = std::move(outside);
  --view_depth_;
  return relation;
}

Translator::Arm Translator::ArmOf(const Select& select, std::span<const Ordering> order_by) {
  Arm arm;
  if (select.top) {
    arm.limit = Concat(" LIMIT max(0,", As(Scalar(*select.top), {TypeKind::kBigInt}).sql, ")");
  }
  scopes_.emplace_back();
  arm.clauses = FromClause(select.from);
  arm.clauses += ClauseOf(" WHERE ", select.where);
  std::vector<std::string> groups;
  for (const Term& key : Scalars(select.group_by)) groups.push_back(Collated(key));
  if (!groups.empty()) Append(arm.clauses, " GROUP BY ", Join(groups, ","));
  arm.clauses += ClauseOf(" HAVING ", select.having);
  for (const SelectItem& item : select.items) AddFields(item, arm.fields);
  arm.order = OrderClause(order_by, arm.fields, false);
  scopes_.pop_back();
  return arm;
}

std::string Translator::SelectOf(const Arm& arm, bool distinct) {
  std::string sql = distinct ? "SELECT DISTINCT " : "SELECT ";
  for (std::size_t i = 0; i < arm.fields.size(); ++i) {
    Append(sql, i > 0 ? "," : "", Collated(arm.fields[i].term), " AS c", i);
  }
  if (arm.fields.empty()) sql += "NULL";
  Append(sql, arm.clauses, arm.order, arm.limit);
  return sql;
}

void Translator::AddFields(const SelectItem& item, std::vector<Field>& fields) {
  const Expression& value = item.value;
  if (value.kind != Kind::kStar) {
    const bool own_name = item.alias.empty() && value.kind == Kind::kColumn;
    fields.push_back({own_name ? value.name : item.alias, Scalar(value)});
    return;
  }
  const std::size_t before = fields.size();
  for (const Source& source : scopes_.back()) {
    if (!value.qualifier.empty() && !EqualsNoCase(source.name, value.qualifier)) continue;
    fields.insert(fields.end(), source.fields.begin(), source.fields.end());
  }
  if (fields.size() == before) Fail("'", value.qualifier, "*' 没有可供选择的表。");
}

std::string Translator::FromClause(std::span<const TableSource> from) {
  std::string sql;
  for (const TableSource& source : from) {
    Append(sql, ' ', sql.empty() ? "FROM" : source.join, ' ', Enter(source));
    sql += ClauseOf(" ON ", source.on);
  }
  return sql;
}

// Adds a source to the innermost scope, and returns it as it stands in a FROM clause.
std::string Translator::Enter(const TableSource& from) {
  Source source{.name = from.alias.empty() ? from.table.name : from.alias,
                .alias = Concat("s", ++aliases_)};
  if (!from.derived) source.object = catalog_.Get(from.table);

  std::string sql;
  if (source.object && source.object->kind == ObjectKind::kTable) {
    sql = source.object->StoredName();
    for (const TableColumn& column : source.object->columns) {
      source.fields.push_back(
          {column.name, {source.alias + '.' + Quoted(column.name), column.type}});
    }
  } else {
    Relation relation = from.derived ? RelationOf(*from.derived) : RelationOfView(*source.object);
    sql = Concat('(', relation.sql, ')');
    source.fields = std::move(relation.fields);
    for (std::size_t i = 0; i < source.fields.size(); ++i) {
      source.fields[i].term.sql = Concat(source.alias, ".c", i);
    }
  }

  for (const Source& other : scopes_.back()) {
    if (EqualsNoCase(other.name, source.name)) Fail("FROM 子句中多次指定了 '", source.name, "'。");
  }
  Append(sql, ' ', source.alias);
  scopes_.back().push_back(std::move(source));
  return sql;
}

std::string Translator::OrderClause(std::span<const Ordering> order_by,
                                    std::span<const Field> fields, bool of_union) {
  std::string sql;
  for (const auto& [key, descending] : order_by) {
    sql += sql.empty() ? " ORDER BY " : ",";
    const bool may_name_field = key.kind == Kind::kColumn && (key.qualifier.empty() || of_union);
    const auto field = std::ranges::find_if(fields, [&, &name = key.name](const Field& candidate) {
      return may_name_field && EqualsNoCase(candidate.name, name);
    });
    if (field != fields.end()) {
      Append(sql, field - fields.begin() + 1);
    } else if (key.kind == Kind::kLiteral && key.value.GetType() == Value::Type::kInteger) {
      Append(sql, key.value.ToInt64());
    } else if (of_union || key.kind == Kind::kLiteral) {
      Fail("ORDER BY 项必须出现在选择列表中。");
    } else {
      sql += Collated(Scalar(key));
    }
    if (descending) sql += " DESC";
  }
  return sql;
}

std::string Translator::ClauseOf(std::string_view keyword,
                                 const std::optional<Expression>& condition) {
  return condition ? Concat(keyword, Condition(*condition)) : "";
}

const Translator::Field& Translator::Resolve(const Expression& column) const {
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    const Field* found = nullptr;
    for (const Source& source : *scope) {
      if (!column.qualifier.empty() && !EqualsNoCase(source.name, column.qualifier)) continue;
      for (const Field& field : source.fields) {
        if (!EqualsNoCase(field.name, column.name)) continue;
        if (found) Fail("列名 '", column.name, "' 不明确。");
        found = &field;
      }
    }
    if (found) return *found;
  }
  FailNoSuchColumn(column.qualifier.empty() ? column.name : column.qualifier + '.' + column.name);
}

}  // namespace tav::tsql
