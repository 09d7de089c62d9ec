#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "support/account_set_dump.h"
#include "support/suite_fixture.h"
#include "workbook/excel_engine.h"

namespace tav::test {

struct DataClassInfo {
  std::string_view name;
  std::string_view type;
  std::int32_t id = 0;
};

inline constexpr DataClassInfo kAccounts{"科目", kBaseDataType, base_class::kAccount};
inline constexpr DataClassInfo kCurrencies{"币别", kBaseDataType, base_class::kCurrency};
inline constexpr DataClassInfo kUnits{"计量单位", kBaseDataType, base_class::kMeasureUnit};
inline constexpr DataClassInfo kSettleTypes{"结算方式", kBaseDataType, base_class::kSettleType};
inline constexpr DataClassInfo kCustomers{"客户", kItemType, item_class::kCustomer};
inline constexpr DataClassInfo kDepartments{"部门", kItemType, item_class::kDepartment};
inline constexpr DataClassInfo kEmployees{"职员", kItemType, item_class::kEmployee};
inline constexpr DataClassInfo kMaterials{"物料", kItemType, item_class::kMaterial};
inline constexpr DataClassInfo kAuxProps{"商品辅助属性", kItemType, item_class::kAuxProp};
inline constexpr DataClassInfo kProjects{"项目", kItemType, 3001};  // Custom: no wizard rows.

using Texts = std::vector<std::string>;
using Edits = std::vector<std::pair<std::string_view, std::string>>;  // Caption and new text.

// Fills the sheet from A1.
void WriteLines(Worksheet& sheet, const std::vector<Texts>& lines);

// One class of the sample in a workbook: exported, edited as a user would, and read back.
class ClassWorkbook : public SuiteFixture {
 protected:
  // Each starts a new workbook. `filter` selects the records, all when it is empty.
  DataSheetResult Export(const DataClassInfo& of_class, std::string_view filter = "");
  void ExportTemplate(const DataClassInfo& of_class);

  Worksheet& Sheet() { return book->Sheet(class_.name); }
  Texts Captions();
  std::int32_t ColumnOf(std::string_view caption);
  std::string LettersOf(std::string_view caption);
  std::int32_t RowOf(std::string_view number);  // By the text in column A.
  std::string Cell(std::string_view number, std::string_view caption);
  void Edit(std::string_view number, const Edits& edits);
  // Appends a copy of the row of `number`, numbered `copy`, with the edits.
  void AddCopy(std::string_view number, std::string_view copy, const Edits& edits);
  void LeaveOut(std::string_view key, const std::vector<std::string_view>& captions);
  // Gives the field `key` another FValueType on the schema sheet.
  void SetValueType(std::string_view class_name, std::string_view key, std::string_view type);

  const std::string& Save();
  // Saves, and has another program put Excel's error value #N/A into the cells, such as "B3".
  void SaveWithErrorValues(std::string_view sheet_name, const Texts& cells);

  // Reads the saved workbook, and leaves in `faults` the messages without their common lead.
  std::optional<PageData> ReadSaved();
  std::optional<PageData> Read() { return Save(), ReadSaved(); }
  Texts Faults() { return Read(), faults; }
  // The pages of a reading, as Pages gives them; throws, naming the faults, when it fails.
  AccountSetDump ReadPages();

  // The pages as the tables "Page1" to "Page4", each record whole, so that Changes can tell all
  // that differs between two readings.
  static AccountSetDump Pages(const PageData& pages);
  // Each record of the page ("Page1" to "Page4") whole, as Changes shows an added one.
  static Texts Records(const AccountSetDump& pages, std::string_view page);
  // The record of page 1 whose FNumber is `number`, whole, as Changes shows an added one.
  static std::string WholeRecord(const AccountSetDump& pages, std::string_view number);
  // How the record of `copy` differs from that of `number` on page 1, as Changes tells a changed
  // record: every field but FNumber, under the number of the original.
  static Texts ChangesOfCopy(const AccountSetDump& pages, std::string_view number,
                             std::string_view copy);

  // Each record as its values of the fields, joined by "|".
  static Texts Values(const Recordset& records, const std::vector<std::string_view>& fields);

  clsExcel engine;
  std::string path = folder.Path("book.xlsx");
  bool with_contacts = true;
  std::unique_ptr<Workbook> book;
  Schema target_schema;  // As the last reading left it.
  Texts faults;

 private:
  bool IsMoblieCust() const;
  std::unique_ptr<IExchange> MakeExchange() const;
  void Start(const DataClassInfo& of_class);

  DataClassInfo class_;
};

}  // namespace tav::test
