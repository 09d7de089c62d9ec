#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "common/value.h"
#include "session/sql_literal.h"

namespace tav {

// The row that a statement writes, with each column named beside its value. Column and table names
// are SQL text.
class ColumnValues {
 public:
  ColumnValues& Text(std::string_view column, const Value& text) {
    return Sql(column, SqlValue(text));
  }
  ColumnValues& Number(std::string_view column, std::int32_t number) {
    return Sql(column, Concat(number));
  }
  ColumnValues& Sql(std::string_view column, std::string expression) {
    columns_.emplace_back(column);
    values_.push_back(std::move(expression));
    return *this;
  }

  // A whole statement, and a line break.
  std::string InsertInto(std::string_view table) const {
    return Concat("Insert Into ", table, '(', Join(columns_, ","), ") Values (", Join(values_, ","),
                  ')', kCrLf);
  }

  // What follows the Set of an update.
  std::string Assignments() const {
    std::vector<std::string> assignments;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      assignments.push_back(Concat(columns_[i], '=', values_[i]));
    }
    return Join(assignments, ",");
  }

 private:
  std::vector<std::string> columns_;
  std::vector<std::string> values_;
};

}  // namespace tav
