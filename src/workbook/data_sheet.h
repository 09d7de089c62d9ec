#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/excel.h"
#include "common/schema.h"
#include "dataservice/wizard_rows.h"
#include "workbook/sheet_faults.h"

namespace tav {

// The class that a workbook claims to hold.
struct SheetClass {
  std::string type;
  std::int32_t id = 0;

  bool IsItem() const { return type == kItemType; }
  bool IsItem(std::int32_t item_class) const { return IsItem() && id == item_class; }
  bool IsBaseData(std::int32_t base_class) const {
    return type == kBaseDataType && id == base_class;
  }
};

// A data sheet while it is being read: what all its checks look at, and where they report.
struct DataSheet {
  const Worksheet& cells;
  std::string_view name;
  SheetClass of_class;
  const WorkbookSchema& schema;
  std::int32_t page_count = 0;  // Of the class, whatever the workbook says.
  const WizardRows& wizard_rows;
  bool isMoblieCust = false;
  SheetFaults& faults;
};

}  // namespace tav
