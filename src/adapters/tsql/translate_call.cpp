#include <algorithm>
#include <array>
#include <utility>

#include "adapters/tsql/collation.h"
#include "adapters/tsql/failure.h"
#include "adapters/tsql/translator.h"

namespace tav::tsql {
namespace {

using enum TypeKind;

struct SessionValue {
  std::string_view name;
  Operand::Source source;
  TypeKind type;
};

constexpr auto kSessionValues = std::to_array<SessionValue>({
    {"@@FETCH_STATUS", Operand::Source::kFetchStatus, kInt},
    {"@@TRANCOUNT", Operand::Source::kTransactionCount, kInt},
});

struct Function {
  std::string_view name;
  std::string_view parameters;  // A letter for each: Text, Number or Date.
  TypeKind result;
  std::string_view sql;  // Each "$" stands for the next argument.
};

constexpr auto kFunctions = std::to_array<Function>({
    {"LEN", "T", kInt, "tsql_len($)"},
    {"LEFT", "TN", kVarChar, "tsql_left($,$)"},
    {"RIGHT", "TN", kVarChar, "tsql_right($,$)"},
    {"SUBSTRING", "TNN", kVarChar, "tsql_substring($,$,$)"},
    {"LTRIM", "T", kVarChar, "tsql_ltrim($)"},
    {"RTRIM", "T", kVarChar, "tsql_rtrim($)"},
    {"CHARINDEX", "TT", kInt, "tsql_charindex($,$)"},
    {"REPLACE", "TTT", kVarChar, "tsql_replace($,$,$)"},
    {"REPLICATE", "TN", kVarChar, "tsql_replicate($,$)"},
    {"CHAR", "N", kVarChar, "tsql_char($)"},
    {"QUOTENAME", "T", kNVarChar, "tsql_quotename($)"},
    {"YEAR", "D", kInt, "tsql_year($)"},
    {"OBJECT_ID", "T", kInt,
     "(SELECT id FROM (SELECT id, name FROM main.sysobjects UNION ALL"
     " SELECT id, 'tempdb..' || name FROM temp.sysobjects)"
     " WHERE name COLLATE tsql = tsql_catalog_name($))"},
    {"OBJECTPROPERTY", "NT", kInt,
     "((SELECT type FROM main.sysobjects WHERE id = $) = tsql_type_of_property($))"},
});

SqlType ParameterType(char letter) {
  return {letter == 'T' ? kVarChar : letter == 'N' ? kInt : kDateTime};
}

bool IsAnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

void CheckArguments(const Expression& call, std::size_t count) {
  if (call.operands.size() != count) Fail("函数 ", call.name, " 需要 ", count, " 个参数。");
}

}  // namespace

Translator::Term Translator::Call(const Expression& call) {
  const std::string name = ToUpper(call.name);
  if (IsAnyOf(name, {"COUNT", "MIN", "MAX", "SUM"})) return Aggregate(call, name);
  if (call.distinct) Fail("函数 ", call.name, " 不能使用 DISTINCT。");
  if (name == "ISNULL") return IsNull(call);

  const auto* value = std::ranges::find(kSessionValues, name, &SessionValue::name);
  if (value != kSessionValues.end()) {
    CheckArguments(call, 0);
    return Parameter({.source = value->source, .type = {value->type}});
  }

  const auto* function = std::ranges::find(kFunctions, name, &Function::name);
  if (function == kFunctions.end()) FailUnsupported("函数 ", call.name);
  CheckArguments(call, function->parameters.size());
  const std::vector<std::string_view> pieces = Split(function->sql, "$");
  Term result{std::string(pieces.front()), {function->result}};
  for (std::size_t i = 0; i < call.operands.size(); ++i) {
    Term argument = Scalar(call.operands[i]);
    if (result.type.kind == kVarChar && IsNational(argument.type)) result.type.kind = kNVarChar;
    Append(result.sql, As(std::move(argument), ParameterType(function->parameters[i])).sql,
           pieces[i + 1]);
  }
  return result;
}

Translator::Term Translator::Aggregate(const Expression& call, std::string_view name) {
  CheckArguments(call, 1);
  if (name == "COUNT" && call.operands[0].kind == Expression::Kind::kStar) {
    return {"count(*)", {kInt}};
  }
  const Term value = Scalar(call.operands[0]);
  std::string sql = Concat(name, call.distinct ? "(DISTINCT " : "(", Collated(value), ')');
  if (name == "COUNT") return {std::move(sql), {kInt}};
  if (value.type.kind == kBit || (name == "SUM" && !IsNumber(value.type))) {
    Fail("函数 ", call.name, " 不能用于数据类型 ", TraitsOf(value.type.kind).name, "。");
  }
  if (name != "SUM") return {std::move(sql), value.type};
  if (value.type.kind == kDecimal || value.type.kind == kMoney) sql = "tsql_exact(" + sql + ')';
  return {std::move(sql), {.kind = std::max(value.type.kind, kInt), .scale = value.type.scale}};
}

// The result has the type of the first argument.
Translator::Term Translator::IsNull(const Expression& call) {
  CheckArguments(call, 2);
  const std::vector<Term> terms = Scalars(call.operands);
  const SqlType type = terms[terms[0].type.kind == kUnknown ? 1 : 0].type;
  return {Concat("ifnull(", terms[0].sql, ',', As(terms[1], type).sql, ')'), type};
}

}  // namespace tav::tsql
