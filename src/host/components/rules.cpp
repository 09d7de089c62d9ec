#include "host/components/rules.h"

#include <algorithm>
#include <utility>

#include "common/error.h"
#include "common/platform/host_updates.h"
#include "host/components/sql.h"

namespace tav::host {

Change::Change(Dictionary new_values, Dictionary stored)
    : values(std::move(new_values)), stored_(std::move(stored)) {}

const Value& Change::operator[](std::string_view column) const {
  const Value* value = values.Find(column);
  return value ? *value : stored_[column];
}

bool Change::Alters(std::string_view column) const { return (*this)[column] != stored_[column]; }

bool Change::AltersAny(ColumnNames columns) const {
  return std::ranges::any_of(columns, [this](std::string_view column) { return Alters(column); });
}

std::string Change::Condition(ColumnNames columns) const {
  std::string condition;
  for (const std::string_view column : columns) {
    Append(condition, condition.empty() ? "" : " AND ", column, " = ", Literal((*this)[column]));
  }
  return condition;
}

void ThrowIncomplete(std::string_view description) {
  throw Error(errors::kIncompleteData, kSuiteName, std::string(description));
}

void RequireTexts(const Change& change, ColumnNames columns) {
  for (const std::string_view column : columns) {
    if (IsBlank(change[column].AsText())) ThrowIncomplete("代码和名称不能为空");
  }
}

void RequireReference(Connection& connection, const Change& change, std::string_view column,
                      std::string_view table, std::string_view caption) {
  if (change[column].HasValue() && !change.Alters(column)) return;
  if (!Exists(connection, table, change.Condition({column}))) {
    ThrowIncomplete(Concat(caption, "不存在"));
  }
}

void RefuseDuplicate(Connection& connection, std::string_view table, const Change& change,
                     ColumnNames columns) {
  // The database ignores case, so a record whose text is only spelt anew would find itself.
  const bool moves = std::ranges::any_of(columns, [&](std::string_view column) {
    return !EqualsNoCase(change[column].ToText(), change.Stored(column).ToText());
  });
  if (moves && Exists(connection, table, change.Condition(columns))) {
    throw Error(errors::kRecordExists, kSuiteName,
                Concat(change[*columns.begin()].ToText(), "已经存在"));
  }
}

void RefuseInUse(Connection& connection, ObjectType type, std::int32_t id, const Value& label) {
  const std::string question = Concat("DECLARE @InUse int EXEC @InUse = dbo.sp_ObjectInUsed ",
                                      static_cast<int>(type), ", ", id, " SELECT @InUse");
  if (Scalar(connection, question).ToBool()) {
    throw Error(errors::kRecordInUse, kSuiteName, Concat(label.ToText(), "已经使用，不能修改"));
  }
}

}  // namespace tav::host
