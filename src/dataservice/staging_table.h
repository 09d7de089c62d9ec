#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/database.h"
#include "common/schema.h"

namespace tav {

// The global temporary table in which one page of an import is staged: a column per plain field,
// and for a reference its id and a column per part.
class StagingTable {
 public:
  // The schema and the connection must outlive the object.
  StagingTable(Connection& connection, const Schema& schema, std::int32_t page_number);

  const std::string& Name() const { return name_; }

  // Makes the table anew, with one row per record of the page as the workbook holds it.
  void Fill(const Recordset& rows);
  Recordset ReadBack();

 private:
  std::string CreateSql() const;
  std::string SelectList() const;
  std::string_view Order() const;

  bool IsItemClass() const { return EqualsNoCase(schema_.ClassType, kItemType); }
  bool IsBaseClass(std::int32_t id) const;
  bool HoldsItems() const { return IsItemClass() && page_number_ == 1; }

  Connection& connection_;
  const Schema& schema_;
  std::int32_t page_number_;
  const Page& page_;
  std::string name_;
};

}  // namespace tav
