#include "host/components/table.h"

#include <algorithm>
#include <utility>

#include "common/error.h"
#include "common/platform/host_updates.h"
#include "host/components/rules.h"
#include "host/components/sql.h"
#include "session/records.h"
#include "session/sql_literal.h"

namespace tav::host {
namespace {

constexpr std::string_view kKeptBySuite[] = {"FItemID", "FItemClassID", "FParentID",
                                             "FLevel",  "FFullName",    "FDetail",
                                             "FLocked", "FSystem",      "FModifyTime"};

bool IsKeptBySuite(std::string_view column) {
  return std::ranges::any_of(kKeptBySuite, [&](auto kept) { return EqualsNoCase(kept, column); });
}

Value ToColumnType(AdoType type, const Value& value) {
  // A custom property of any type may live in a text column; a flag gets one character there.
  if (value.GetType() == Value::Type::kBool) return ConvertTo(type, value.ToInt());
  if (value == Value(kEmptyDate)) return Value::Null();
  return ConvertTo(type, value);
}

}  // namespace

Table::Table(Connection& connection, std::string_view name, std::string_view key)
    : name_(SqlName(name)), key_(key) {
  const Recordset none = connection.Execute(Concat("SELECT * FROM ", name_, " WHERE 1 = 0"));
  for (const Column& column : none.Fields()) {
    const bool settable = !EqualsNoCase(column.name, key) && !IsKeptBySuite(column.name);
    columns_.Set(column.name, {SqlName(column.name), column.type, settable});
  }
}

Dictionary Table::Pick(const Dictionary& row) const {
  Dictionary values;
  values.Reserve(columns_.Count());
  for (const auto& [name, column] : columns_) {
    const Value* value = column.settable ? row.Find(name) : nullptr;
    if (value != nullptr && !value->IsEmpty()) values.Set(name, ToColumnType(column.type, *value));
  }
  return values;
}

bool Table::Contains(Connection& connection, std::int32_t id) const {
  return Exists(connection, name_, Concat(key_, " = ", id));
}

Dictionary Table::Load(Connection& connection, std::int32_t id) const {
  const Recordset rows = connection.Execute(Concat("SELECT * FROM ", name_, Where(id)));
  if (rows.Eof()) throw Error(errors::kRecordNotFound, kSuiteName, Concat("记录 ", id, " 不存在"));
  return RecordToDictionary(rows.Current());
}

std::int32_t Table::NextID(Connection& connection, std::int32_t first) const {
  const Value highest = Scalar(connection, Concat("SELECT MAX(", key_, ") FROM ", name_));
  return std::max(Value(highest.ToInt64() + 1).ToInt(), first);
}

void Table::Insert(Connection& connection, std::int32_t id, const Dictionary& values) const {
  std::string sql = Concat("INSERT ", name_, " (", key_);
  for (const auto& entry : values) Append(sql, ',', SqlNameOf(entry.key));
  Append(sql, ") VALUES (", id);
  for (const auto& entry : values) Append(sql, ',', Literal(entry.value));
  connection.Execute(sql += ')');
}

void Table::Update(Connection& connection, std::int32_t id, const Dictionary& values) const {
  if (values.Count() == 0) return;
  std::string sql = Concat("UPDATE ", name_, " SET");
  char lead = ' ';
  for (const auto& [column, value] : values) {
    Append(sql, std::exchange(lead, ','), SqlNameOf(column), '=', Literal(value));
  }
  connection.Execute(sql += Where(id));
}

void Table::Delete(Connection& connection, std::int32_t id) const {
  connection.Execute(Concat("DELETE FROM ", name_, Where(id)));
}

std::int32_t Table::AddNamed(Connection& connection, std::string_view name,
                             std::int32_t first) const {
  const Change change(Dictionary{{"FName", name}});
  RequireTexts(change, {"FName"});
  RefuseDuplicate(connection, name_, change, {"FName"});
  const std::int32_t id = NextID(connection, first);
  Insert(connection, id, change.values);
  return id;
}

const std::string& Table::SqlNameOf(std::string_view column) const {
  if (const ColumnInfo* found = columns_.Find(column)) return found->sql_name;
  throw Error(errors::kNoSuchField, kSuiteName, Concat("表 ", name_, " 中没有列 ", column));
}

std::string Table::Where(std::int32_t id) const { return Concat(" WHERE ", key_, " = ", id); }

}  // namespace tav::host
