#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/account_list.h"
#include "workbook/column_plan.h"
#include "workbook/data_row.h"
#include "workbook/data_sheet.h"
#include "workbook/sheet_header_check.h"

namespace tav {

// Checks and converts the page-1 cells of a data sheet. A fault is reported, leaves its field Null,
// and stops neither the row nor the sheet.
class CellCheck {
 public:
  CellCheck(const DataSheet& sheet, const PageHeader& page);

  DataRow ReadRow(std::int32_t number);

 private:
  void ReadCell(DataRow& row, const ColumnPlan& column, DataCell& cell, Value& value);

  // Each is false, or gives none, after it has reported a fault of the cell.
  bool ApplyRole(DataRow& row, const ColumnPlan& column, std::string& text);
  bool CheckFilled(const DataRow& row, const ColumnPlan& column, std::string_view text);
  bool ReadDetail(DataRow& row, const ColumnPlan& column, std::string& text);
  bool CheckWidth(const DataRow& row, const ColumnPlan& column, std::string_view raw);
  bool CheckMustSelectValue(const DataRow& row, const ColumnPlan& column, std::string_view text);
  std::optional<Value> Convert(const DataRow& row, const ColumnPlan& column, std::string_view text);

  void CheckAccount(const DataRow& row, const ColumnPlan& column, std::string_view number);
  void ReportByCaption(const DataRow& row, const ColumnPlan& column, std::string_view ending);

  const DataSheet& sheet_;
  const PageHeader& page_;
  std::vector<ColumnPlan> columns_;
  std::int32_t service_column_ = 0;  // 0 when no row can be a service.
  AccountList accounts_;
};

}  // namespace tav
