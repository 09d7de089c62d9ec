#pragma once

// What some classes ask of a record as a whole, once its cells have been read.

#include <memory>
#include <vector>

#include "common/recordset.h"
#include "workbook/data_row.h"
#include "workbook/data_sheet.h"
#include "workbook/sheet_header_check.h"

namespace tav {

class RecordRules {
 public:
  virtual ~RecordRules() = default;

  // Fills the record's auto-fill fields, and reports every rule that the row breaks.
  virtual void Apply(DataRow& row) = 0;
};

// The page-1 fields that the class's schema lists but its sheet has no column for.
std::vector<Column> AutoFillFields(const SheetClass& of_class);

// Null for a class without rules. `page` is page 1.
std::unique_ptr<RecordRules> MakeRecordRules(const DataSheet& sheet, const PageHeader& page);

// The same two for one class each.
std::vector<Column> MeasureUnitAutoFillFields();
std::vector<Column> AccountAutoFillFields();
std::vector<Column> MaterialAutoFillFields();
std::unique_ptr<RecordRules> MakeMeasureUnitRules(const PageHeader& page);
std::unique_ptr<RecordRules> MakeAccountRules(const PageHeader& page, SheetFaults& faults);
std::unique_ptr<RecordRules> MakeEmployeeRules(SheetFaults& faults);
std::unique_ptr<RecordRules> MakeMaterialRules(const PageHeader& page, SheetFaults& faults);

}  // namespace tav
