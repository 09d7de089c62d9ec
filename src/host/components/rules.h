#pragma once

// The refusals that the update components share.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/platform/database.h"
#include "common/value.h"

namespace tav::host {

// The kinds of record that sp_ObjectInUsed knows.
enum class ObjectType {
  kAccount = 0,
  kCurrency = 1,
  kItem = 3,
  kVoucherGroup = 5,
  kMeasureUnit = 7,
  kSettleType = 10,
  kAuxData = 2004,
};

using ColumnNames = std::initializer_list<std::string_view>;

// A record about to be written.
class Change {
 public:
  // `stored` is empty for a new record.
  explicit Change(Dictionary new_values, Dictionary stored = {});

  // What the column will hold.
  const Value& operator[](std::string_view column) const;
  const Value& Stored(std::string_view column) const { return stored_[column]; }
  bool Alters(std::string_view column) const;
  bool AltersAny(ColumnNames columns) const;
  // "column = value" for each, joined by AND.
  std::string Condition(ColumnNames columns) const;

  Dictionary values;  // The columns to write.

 private:
  Dictionary stored_;
};

[[noreturn]] void ThrowIncomplete(std::string_view description);

// Throws kIncompleteData when one of the columns will be blank.
void RequireTexts(const Change& change, ColumnNames columns);

// Throws kIncompleteData when the change points `column` to an id that the same column of `table`
// lacks.
void RequireReference(Connection& connection, const Change& change, std::string_view column,
                      std::string_view table, std::string_view caption);

// Throws kRecordExists when the change gives the record another one's values in all of `columns`,
// the first of which names it.
void RefuseDuplicate(Connection& connection, std::string_view table, const Change& change,
                     ColumnNames columns);

// Throws kRecordInUse when business data uses the record, which `label` names.
void RefuseInUse(Connection& connection, ObjectType type, std::int32_t id, const Value& label);

}  // namespace tav::host
