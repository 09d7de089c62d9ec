#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/schema.h"
#include "dataservice/sql_types.h"

namespace tav {

// The fields that an import stages, in the page's order.
std::vector<const Field*> SavedFields(const Page& page);

// Writes the INSERT statements of a staging table. Where each column's value is found in the
// workbook's rows, and how it is written, is worked out once.
class StagingInsert {
 public:
  struct Options {
    bool with_level = false;  // Also sets Level, the depth of the row's dotted number.
    bool bMaterial = false;
  };

  StagingInsert(std::string_view table, const Page& page, const Recordset& rows, Options options);

  // `row` is one of `rows`.
  void AppendStatement(std::string& batch, const Record& row) const;

 private:
  struct StagedColumn {
    std::optional<std::size_t> source;  // None: the workbook lacks it.
    ValueKind kind = ValueKind::kText;
    bool is_part = false;
    bool is_help_code = false;
    std::string absent;  // The literal staged when the workbook lacks it.
  };

  // The row's values as SQL literals, one per staged column, joined by ",".
  std::string GetRowValue(const Record& row) const;
  static std::string StagedValueToSql(const StagedColumn& column, const Value& value);
  static std::string AbsentValueToSql(const StagedColumn& column);

  std::string head_;
  std::optional<std::size_t> number_;  // Set only with_level.
  std::vector<StagedColumn> columns_;
};

}  // namespace tav
