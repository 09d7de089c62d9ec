/*
 * Turns INSERT, UPDATE and DELETE into a WritePlan: the SQLite statement that writes a row, and
 * the sources that supply its values. Each value is an Operand that says where it comes from, such
 * as a literal, a variable, a constant or a field of the source's select. UPDATE and DELETE go
 * through EnterChoice to select the rowids of their rows, and then write by rowid. In a finished
 * plan, the columns and the values of each source match one to one, so whatever adds a column must
 * add a value to every source.
 */
#include <algorithm>
#include <utility>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/lexer.h"
#include "adapters/tsql/translator.h"

namespace tav::tsql {
namespace {

bool IsRowVersion(const TableColumn& column) { return column.type.kind == TypeKind::kRowVersion; }

bool Writes(const std::vector<std::size_t>& columns, std::size_t column) {
  return std::ranges::find(columns, column) != columns.end();
}

// Keeps the order in which the statement names the columns, since values are matched to them by
// position. An identity column passes here; the UPDATE refuses it itself.
void AddWrittenColumn(const Object& table, std::string_view name,
                      std::vector<std::size_t>& columns) {
  const std::size_t index = table.ColumnIndex(name);
  if (Writes(columns, index)) Fail("多次指定了列名 '", name, "'。");
  if (IsRowVersion(table.columns[index])) Fail("不能为时间戳列 '", name, "' 指定值。");
  columns.push_back(index);
}

// A column without a default gives an explicit Null, which AddImplicitColumns relies on for a
// column that is not nullable.
Operand DefaultOf(const TableColumn& column) {
  if (column.default_value.empty()) return {.constant = Value::Null()};
  return {.constant = ValueOfLiteral(column.default_value)};
}

void AddToAllRows(WritePlan& plan, std::size_t column, const Operand& value) {
  plan.columns.push_back(column);
  for (RowSource& source : plan.sources) source.values.push_back(value);
}

// The written columns, each followed by `suffix`.
std::string ColumnList(const WritePlan& plan, std::string_view suffix) {
  std::vector<std::string> names;
  for (const std::size_t column : plan.columns) {
    names.push_back(Concat(Quoted(plan.table->columns[column].name), suffix));
  }
  return Join(names, ",");
}

// For columns a and b this assigns a from the function's arguments (_rowid_-?1,0) and b from
// (_rowid_-?1,1). ?1 is the first rowid of the stretch, so with ?1 = 100 the row 103 asks for the
// values at offset 3. The second argument is the column's position in plan.columns.
std::string StretchAssignments(const WritePlan& plan) {
  std::vector<std::string> assignments;
  for (const std::size_t column : plan.columns) {
    assignments.push_back(Concat(Quoted(plan.table->columns[column].name), '=', kNewValueFunction,
                                 "(_rowid_-?1,", assignments.size(), ')'));
  }
  return Join(assignments, ",");
}

}  // namespace

// OR FAIL spares SQLite the journal that undoes one statement: a failure undoes the transaction.
Plan Translator::Translate(const Insert& insert) {
  WritePlan plan{.table = catalog_.GetTable(insert.table)};
  plan.columns = InsertedColumns(insert, *plan.table);
  for (const std::vector<Expression>& row : insert.rows) plan.sources.push_back(InsertedRow(row));
  if (insert.query) {
    // A query is one source for all its rows. Its values are its own fields in order, the first
    // with index 0, so they meet the columns by position.
    RowSource& source = plan.sources.emplace_back(Prepare(RelationOf(*insert.query)));
    for (const SqlType& type : source.query->types) {
      source.values.push_back({Operand::Source::kSelected, source.values.size(), type});
    }
  }
  // This must come before AddImplicitColumns, which lengthens both lists alike. Here the sizes
  // still compare what the statement itself wrote.
  for (const RowSource& source : plan.sources) {
    if (source.values.size() != plan.columns.size()) Fail("INSERT 语句中值的数目与列的数目不符。");
  }
  AddImplicitColumns(plan);
  // Built last, because each implicit column needs its name in the list and a '?' of its own.
  plan.write = sqlite_.Plan(
      Concat("INSERT OR FAIL INTO ", plan.table->StoredName(), '(', ColumnList(plan, ""),
             ") VALUES(", Join(std::vector<std::string>(plan.columns.size(), "?"), ","), ')'));
  return PlanOf(std::move(plan));
}

Plan Translator::Translate(const Update& update) {
  WritePlan plan;
  Arm arm;
  // Has to come first: it sets plan.table, which the assignments look up, and makes the rowid
  // field 0 of the select. Computed values therefore start at field 1.
  const std::string table = EnterChoice(update.rows, plan, arm);
  RowSource& source = plan.sources.emplace_back();
  for (const auto& [name, value] : update.assignments) {
    AddWrittenColumn(*plan.table, name, plan.columns);
    if (plan.table->columns[plan.columns.back()].increment != 0)
      Fail("无法更新标识列 '", name, "'。");
    source.values.push_back(OperandOf(value, arm));
  }
  // The select can be made only now, since every computed assignment has added a field to the arm.
  source.query = Prepare({SelectOf(arm, false), arm.fields});
  // Every UPDATE renews the row version, though the statement may not name it. The value comes
  // from a counter and needs no field, so it can follow the select.
  for (std::size_t i = 0; i < plan.table->columns.size(); ++i) {
    if (IsRowVersion(plan.table->columns[i])) {
      AddToAllRows(plan, i, {Operand::Source::kNextRowVersion, 0, {TypeKind::kBigInt}});
    }
  }
  // The parameters are the new values in the order of plan.columns, then the rowid.
  plan.write = sqlite_.Plan(
      Concat("UPDATE OR FAIL ", table, " SET ", ColumnList(plan, "=?"), " WHERE _rowid_=?"));
  // The same update for a range of rowids, both ends included. Only the ends are parameters; the
  // new values come from the function.
  plan.write_stretch =
      sqlite_.Plan(Concat("UPDATE OR FAIL ", table, " SET ", StretchAssignments(plan),
                          " WHERE _rowid_ BETWEEN ?1 AND ?2"));
  return PlanOf(std::move(plan));
}

Plan Translator::Translate(const Delete& deletion) {
  WritePlan plan;
  Arm arm;
  const std::string table = EnterChoice(deletion.rows, plan, arm);
  // With no values to compute, the rowid is the only field of this select.
  plan.sources.emplace_back(Prepare({SelectOf(arm, false), arm.fields}));
  plan.write = sqlite_.Plan(Concat("DELETE FROM ", table, " WHERE _rowid_=?"));
  return PlanOf(std::move(plan));
}

std::vector<std::size_t> Translator::InsertedColumns(const Insert& insert,
                                                     const Object& table) const {
  std::vector<std::size_t> columns;
  for (const std::string& name : insert.columns) AddWrittenColumn(table, name, columns);
  if (!columns.empty()) return columns;
  // Without a column list, values are expected for all columns but the identity and the row
  // version, in table order. For a table of an identity, a name and a row version, VALUES takes
  // one value.
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    if (table.columns[i].increment == 0 && !IsRowVersion(table.columns[i])) columns.push_back(i);
  }
  return columns;
}

// Each row has an arm of its own, so its field indexes start at 0. A row of nothing but literals
// and variables gets no query.
RowSource Translator::InsertedRow(std::span<const Expression> row) {
  RowSource source;
  Arm arm;
  for (const Expression& value : row) source.values.push_back(OperandOf(value, arm));
  if (!arm.fields.empty()) source.query = Prepare({SelectOf(arm, false), arm.fields});
  return source;
}

// Those that an INSERT leaves out, and that do not simply stay Null.
void Translator::AddImplicitColumns(WritePlan& plan) {
  for (std::size_t i = 0; i < plan.table->columns.size(); ++i) {
    const TableColumn& column = plan.table->columns[i];
    if (Writes(plan.columns, i)) continue;
    if (column.increment != 0) {
      AddToAllRows(plan, i, {Operand::Source::kNextIdentity});
    } else if (IsRowVersion(column)) {
      AddToAllRows(plan, i, {Operand::Source::kNextRowVersion, 0, {TypeKind::kBigInt}});
    } else if (!column.default_value.empty() || !column.nullable) {
      AddToAllRows(plan, i, DefaultOf(column));
    }
  }
}

// Opens the scope of an UPDATE or a DELETE, and begins the select of its rows with their rowid.
// Returns the stored name of its table.
std::string Translator::EnterChoice(const RowChoice& rows, WritePlan& plan, Arm& arm) {
  // FromClause and Enter put their sources into the innermost scope, so it must be open before
  // either runs.
  scopes_.emplace_back();
  arm.clauses = FromClause(rows.from);
  const Scope& scope = scopes_.back();
  const auto find = [&](auto name_of) {
    return std::ranges::find_if(scope, [&](const Source& source) {
      return source.object && EqualsNoCase(name_of(source), rows.target.name);
    });
  };
  // The name that the statement gives a source wins over the table's own name. With FROM T1 T2, T2
  // x, the target T2 is the first source, T1. A derived table has no object and never matches.
  auto target = find([](const Source& source) { return source.name; });
  if (target == scope.end())
    target = find([](const Source& source) { return source.object->name.name; });
  if (target == scope.end()) {
    // A target that FROM does not mention joins as one more source. The search is taken up anew
    // from the end of the scope, as the addition may invalidate the iterator.
    Append(arm.clauses, rows.from.empty() ? " FROM " : ",", Enter({.table = rows.target}));
    target = scope.end() - 1;
  }
  plan.table = catalog_.GetTable(target->object->name);
  plan.by_rowid = true;
  arm.fields.push_back({.term = {target->alias + "._rowid_", {TypeKind::kBigInt}}});
  // Comes after the target has entered the scope, so that the condition can name its columns.
  arm.clauses += ClauseOf(" WHERE ", rows.where);
  return plan.table->StoredName();
}

// A literal or a variable goes straight to its column, so the plan serves literals of every kind.
// Anything else becomes a field of the select.
Operand Translator::OperandOf(const Expression& value, Arm& arm) {
  if (value.kind == Expression::Kind::kLiteral) return {Operand::Source::kLiteral, value.index};
  if (value.kind == Expression::Kind::kVariable) {
    return {Operand::Source::kVariable, value.index, value.type};
  }
  // The index is the field's place in the arm, so fields may be appended later but not inserted or
  // reordered.
  arm.fields.push_back({.term = Scalar(value)});
  return {Operand::Source::kSelected, arm.fields.size() - 1, arm.fields.back().term.type};
}

}  // namespace tav::tsql
