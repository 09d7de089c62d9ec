#pragma once

// How a class of master data is described: by the system (Schema), and by a workbook's hidden
// schema sheet (WorkbookSchema).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordset.h"
#include "common/value.h"

namespace tav {

// The values of `ClassType`. A class id means something only together with one of them: 3 is both
// the voucher groups and the employees.
inline constexpr std::string_view kBaseDataType = "BaseData";
inline constexpr std::string_view kItemType = "Item";

namespace base_class {
inline constexpr std::int32_t kVoucherGroup = 3;
inline constexpr std::int32_t kAuxData = 20;
inline constexpr std::int32_t kMeasureUnit = 100;
inline constexpr std::int32_t kAccount = 105;
inline constexpr std::int32_t kCurrency = 120;
inline constexpr std::int32_t kSettleType = 130;
}  // namespace base_class

namespace item_class {
inline constexpr std::int32_t kCustomer = 1;
inline constexpr std::int32_t kDepartment = 2;
inline constexpr std::int32_t kEmployee = 3;
inline constexpr std::int32_t kMaterial = 4;
inline constexpr std::int32_t kWarehouse = 5;
inline constexpr std::int32_t kSupplier = 8;
inline constexpr std::int32_t kAuxProp = 3333;  // All goods auxiliary properties, as one class.
}  // namespace item_class

// The income and expense categories, which have no schema.
inline constexpr std::int32_t kInOutTypeClass = 1000207;

// The timestamp text of a class without records; every row version lies above it.
inline constexpr std::string_view kZeroTimeStamp = "0x0000000000000000";

struct Field {
  std::string FCaption;
  std::string FKey;        // The database column.
  std::string FFieldName;  // The same; on import the workbook's name for it, "" if it has none.
  std::string FTableAs;    // The table that the export selects it from; "" for the page's own.
  bool FNeedSave = true;
  std::string FValueType;  // The SQL type text of its staging column.
  std::int32_t FColIndex = 0;
  std::int32_t FViewMask = 0;  // Bit 2: required.

  // A reference: the table and key that it points to, and the columns of that table, joined by "+",
  // that the export writes and by which the import finds the record.
  std::string FSrcTableName;
  std::string FSrcFieldName;
  std::string FExpFieldName;
  std::string FImpFieldName;
  std::string FItemPageName;

  // Fields of item classes only; FSearch on their references only.
  std::optional<std::int32_t> FValuePrecision;
  std::optional<std::int32_t> FTrueType;
  std::optional<bool> FIsShownList;
  std::optional<std::int32_t> FSearch;
  std::optional<std::string> FSearchName;

  bool IsReference() const { return !FSrcTableName.empty(); }
};

// Page 1 describes the records of a class, pages 2 to 4 lists that belong to a record.
struct Page {
  std::string TableName;          // A table, or a join text.
  BasicDictionary<Field> fields;  // By FKey.
};

struct Schema {
  std::string ClassType;
  std::int32_t ClassTypeID = 0;
  std::string PrimaryKey;
  std::string MasterTable;
  std::optional<std::string> ClassName;
  std::optional<std::string> ClassNumber;
  std::optional<std::string> ClassRemark;
  std::optional<std::string> LanguageID;
  std::vector<Page> pages;

  // Base data only: the statement that marks the staged rows whose record already exists.
  std::string sExistCheck;

  std::int32_t PageCount() const { return static_cast<std::int32_t>(pages.size()); }
  const Page& GetPage(std::int32_t number) const;  // From 1; throws kOutOfRange.
};

// The lines of one page of a schema sheet by their FKey cell. A line maps each header of the sheet
// to the text of its cell, Null for an empty one.
using WorkbookPage = BasicDictionary<Dictionary>;

// What a schema sheet says. All of it is outside input, as unchecked text.
struct WorkbookSchema {
  Dictionary attributes;                // ClassType, ClassTypeID, ClassName, ...
  BasicDictionary<WorkbookPage> pages;  // "Page1" to "Page4".

  std::string ClassType() const { return attributes["ClassType"].ToText(); }
  std::int32_t ClassTypeID() const;  // 0 when it is absent or no number.
  const WorkbookPage* FindPage(std::int32_t number) const;
  WorkbookPage* FindPage(std::int32_t number);
};

// One recordset per page of a class, page 1 first: as read from a data sheet, or as staged.
using PageData = std::vector<Recordset>;

using ErrorList = std::vector<std::string>;

}  // namespace tav
