#pragma once

// A class carried out of the account set into a sheet of its own and back, as the wizard's runs
// carry it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/excel.h"
#include "common/schema.h"
#include "wizard/wizard.h"

namespace tav::test {

struct SheetClass {
  std::string name;  // Of the class and of its sheet.
  DataType type;
  std::int32_t id;
  std::string number_caption = "代码";
  std::string name_caption = "名称";

  // The customers' sheet holds their contacts.
  bool WithContacts() const { return type == DataType::kItem && id == item_class::kCustomer; }
};

inline const SheetClass kAccounts{"科目", DataType::kBaseData, 105, "科目代码", "科目名称"};
inline const SheetClass kUnits{"计量单位", DataType::kBaseData, 100, "单位代码", "单位名称"};
inline const SheetClass kCustomers{"客户", DataType::kItem, 1};
inline const SheetClass kEmployees{"职员", DataType::kItem, 3};
inline const SheetClass kMaterials{"物料", DataType::kItem, 4};
inline const SheetClass kProjects{"项目", DataType::kItem, 3001};
inline const SheetClass kAuxProps{"商品辅助属性", DataType::kAuxProp, 3333, "属性值代码",
                                  "属性值名称"};
inline const SheetClass kCategories{"收支类别", DataType::kInOutType, 0, "收支类别编码",
                                    "收支类别名称"};

// A field that the workbook is to lack: its key, and the captions of its columns.
struct LeftOut {
  std::string_view key;
  std::vector<std::string_view> captions;
};

// Exports the class into `book`, disabled records too, for a workbook that will be saved at `path`:
// the one record of that number, or all.
ExportResult ExportSheet(const std::string& props, const SheetClass& of, const std::string& path,
                         Workbook& book, std::string_view number = "");

// Imports the class's sheet of the workbook at `path`, overwriting the records that it names or
// only adding the new ones. What the import logs goes to the desktop.
Outcome ImportSheet(const std::string& props, const SheetClass& of, const std::string& path,
                    bool overwrite);

}  // namespace tav::test
