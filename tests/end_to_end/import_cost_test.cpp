// What an import asks of the account set. A lookup that a sheet needs is sent once for the sheet,
// and each further row sends only the statements of its own record: a lookup sent for every row
// would make an import of some thousand rows take minutes instead of seconds.

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"
#include "end_to_end/sheet_import.h"
#include "support/left_out_field.h"
#include "support/sheet_cells.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

struct Cost {
  std::string test_name;
  const SheetClass* of;
  std::string number;  // Of the record whose row the sheet repeats.
  std::vector<LeftOut> left_out;
  // The captions of the cells that only the first row fills, as a record's sub-rows that every row
  // of the record takes.
  std::vector<std::string_view> first_row_only;
  std::vector<std::string_view> once;  // A text of each lookup that the sheet sends once.
  std::int32_t per_row;                // The batches that each row adds.
  std::string setup = "";              // SQL that runs before the export.
};

void PrintTo(const Cost& cost, std::ostream* out) { *out << cost.test_name; }

constexpr std::int32_t kFewRows = 2;
constexpr std::int32_t kMoreRows = 5;

std::int64_t CountOf(const std::vector<std::string>& sent, std::string_view text) {
  return std::ranges::count_if(sent,
                               [&](const std::string& batch) { return Contains(batch, text); });
}

// Each batch that `more` sends another number of times than `few`, with the difference.
std::string Growth(const std::vector<std::string>& few, const std::vector<std::string>& more) {
  std::map<std::string, std::int32_t> counts;
  for (const std::string& batch : few) --counts[batch];
  for (const std::string& batch : more) ++counts[batch];
  std::string growth;
  for (const auto& [batch, count] : counts) {
    if (count == 0) continue;
    const std::string line = ReplaceAll(ReplaceAll(batch, "\r\n", " "), "\n", " ");
    Append(growth, count > 0 ? "+" : "", count, ' ', LeftChars(line, 120), '\n');
  }
  return growth;
}

class ImportCostTest : public SuiteFixture, public testing::WithParamInterface<Cost> {
 protected:
  // Exports the class of the sample, and keeps the cells of the record's row.
  void Export(const Cost& cost) {
    of_ = cost.of;
    book_ = CurrentPlatform().excel.Add();
    const ExportResult result = ExportSheet(Props(), *of_, path_, *book_);
    ASSERT_TRUE(result.outcome) << result.outcome.reason;
    for (const auto& [key, captions] : cost.left_out) {
      LeaveOutField(*book_, of_->name, key, captions);
    }

    const Worksheet& sheet = Sheet();
    const std::int32_t row = LastRowOf(sheet, of_->number_caption, cost.number);
    ASSERT_GT(row, 1) << cost.number;
    for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
      first_row_.emplace_back(sheet.Text(row, column));
      const bool first_only = std::ranges::count(cost.first_row_only, sheet.Text(1, column)) > 0;
      later_row_.push_back(first_only ? "" : first_row_.back());
    }
  }

  // What an overwriting import of that many copies of the row sends. Every row is imported.
  std::vector<std::string> Import(std::int32_t rows) {
    const std::int32_t last = Sheet().UsedRows();
    Fill(2, first_row_);
    for (std::int32_t row = 3; row <= rows + 1; ++row) Fill(row, later_row_);
    for (std::int32_t row = rows + 2; row <= last; ++row) Fill(row, {});
    book_->SaveAs(path_, std::nullopt);
    batches.clear();
    desktop.import_log.Clear();
    const Outcome outcome = ImportSheet(Props(), *of_, path_, /*overwrite=*/true);
    EXPECT_TRUE(outcome) << outcome.reason;
    EXPECT_EQ(desktop.import_log.text, "");
    return batches;
  }

 private:
  Worksheet& Sheet() { return book_->Sheet(of_->name); }

  // Empties the cells that `cells` does not reach.
  void Fill(std::int32_t row, const std::vector<std::string>& cells) {
    for (std::size_t column = 0; column < first_row_.size(); ++column) {
      Sheet().SetText(row, static_cast<std::int32_t>(column) + 1,
                      column < cells.size() ? cells[column] : "");
    }
  }

  std::string path_ = folder.Path("book.xlsx");
  const SheetClass* of_ = nullptr;
  std::unique_ptr<Workbook> book_;
  // The cells of the record, as the sheet repeats them.
  std::vector<std::string> first_row_;
  std::vector<std::string> later_row_;
};

TEST_P(ImportCostTest, SendsALookupOnceAndForEachRowOnlyWhatItsRecordNeeds) {
  const Cost& cost = GetParam();
  if (!cost.setup.empty()) Run(cost.setup);
  Export(cost);
  const std::vector<std::string> few = Import(kFewRows);
  const std::vector<std::string> more = Import(kMoreRows);
  for (const std::string_view lookup : cost.once) {
    EXPECT_EQ(CountOf(few, lookup), 1) << lookup;
    EXPECT_EQ(CountOf(more, lookup), 1) << lookup;
  }
  EXPECT_EQ(std::ssize(more) - std::ssize(few), (kMoreRows - kFewRows) * cost.per_row)
      << Growth(few, more);
}

// The counts of a row include the statements of the stand-in suite's own components: an update of
// an item writes the item and its class's row in a transaction, and checks the parent.
std::vector<Cost> Costs() {
  constexpr std::string_view kAccountList =
      "Select FAccountID,FNumber,FName,FDetail From t_Account";
  constexpr std::string_view kKeptMaterials =
      "Select I.FNumber,I.FDetail,E.FName As FErpClsID_FName";
  constexpr std::string_view kStoredKinds = "Select I.FItemID,I.FDetail,M.FUnitGroupID,M.FErpClsID";
  constexpr std::string_view kUnitGroups = "From t_UnitGroup A Left Join t_MeasureUnit B";
  constexpr std::string_view kUnits = "From t_MeasureUnit Order By FUnitGroupID,FMeasureUnitID";
  constexpr std::string_view kStandardUnits =
      "Select a.FName,b.FUnitGroupID,b.FName as FUnitGroupName";
  return {
      // A material with a secondary unit, two barcodes, three property links and two pictures.
      // Once: what the materials keep, the units by group, the accounts, the home currency, the
      // standard units, the parent, and the rows staged. Each row: the lock, the stored settings
      // and the use (3); the host's update (8); each barcode found and tested (2 × 4); each link's
      // item and value found and the link tested (3 × 5); the pictures read, and the others than
      // those of the folder deleted (2).
      {"MaterialsThatLackTheirHighestStock",
       &kMaterials,
       "01.001",
       {{"FHighLimit", {"最高存量"}}},
       {},
       {kKeptMaterials, kUnitGroups, kUnits, kStandardUnits, kAccountList, "t2.FKey = 'FBWB'",
        "Select FUnitGroupID,FMeasureUnitID From t_MeasureUnit Where FStandard=1",
        "From t_Item Where FItemClassID=4 And FNumber='01'", " INSERT INTO ##Imp_t_Item("},
       36},
      // Once: what the materials keep, and the kinds of the items. Each row: the lock (1) and the
      // host's update of a group, which has no material row (5).
      {"MaterialGroupsThatLackTheirAttribute",
       &kMaterials,
       "01",
       {{"FErpClsID", {"物料属性代码", "物料属性名称"}}},
       {},
       {kKeptMaterials, kStoredKinds},
       6},
      // An account that counts quantities and carries customers, which each row takes from the one
      // line of detail items. Once: what the accounts keep, the units by group, the accounts and
      // the item classes as they were. Each row: the use (1); the host's combination of the items
      // (5) and its update, which reads the columns and checks the unit (7).
      {"AccountsThatLackQuantityAccounting",
       &kAccounts,
       "1403",
       {{"FQuantities", {"数量金额辅助核算"}}},
       {"(1)核算项目代码", "(1)核算项目名称"},
       {"Select A.FNumber,A.FQuantities,B.FName As FUnitGroupID_FName", kUnitGroups, kUnits,
        kStandardUnits, "Select FAccountID,FNumber,FDetailID,FParentID",
        "Select FItemClassID,FNumber,FName From t_ItemClass Where FItemClassID>0"},
       13,
       "UPDATE t_Account SET FDetailID = 1 WHERE FNumber = '1403'"},
      // Once: the kinds of the items, and whether siblings may share a name. Each row: the lock and
      // the names of the siblings (2), and the host's update (5).
      {"CustomerGroupsThatLackTheirDetailFlag",
       &kCustomers,
       "01",
       {{"FDetail", {"明细"}}},
       {},
       {kStoredKinds, "AllowSameNameBellowOneParent"},
       7},
      // Once: the customers for the contacts, and the parent. Each row: the lock and the names (2);
      // the host's update (8); the barcode (4); the picture read, and the others deleted (2); each
      // of the two contacts in a transaction of 3 (6).
      {"CustomersWithContacts",
       &kCustomers,
       "01.001",
       {},
       {},
       {"Select FItemID,FNumber From t_Organization",
        "From t_Item Where FItemClassID=1 And FNumber='01'"},
       22},
      // A combination of two parts that exist, whose missing parts would be made. Once: the two
      // settings and the separator. Each row: its class (1); in a transaction (2), the
      // highest id (1), the value (1), each part's class, column and properties (2 × 3), the
      // combination tested (1), the value renamed (1) and its parts written (1), and each part's
      // property, value and row (2 × 3).
      {"CombinationsOfAuxiliaryProperties",
       &kAuxProps,
       "Z01",
       {},
       {},
       {"AuxNameIsSameWithItemCombin", "AutoCreateBaseItemWhenImport", "FROM t_HostInfo"},
       20,
       "UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = 'AutoCreateBaseItemWhenImport'"},
      // Once: the accounts. Each row: a new id, the category found, and its update in a
      // transaction (5).
      {"IncomeAndExpenseCategories", &kCategories, "01", {}, {}, {kAccountList}, 5},
  };
}

INSTANTIATE_TEST_SUITE_P(Sheets, ImportCostTest, testing::ValuesIn(Costs()),
                         [](const auto& param) { return param.param.test_name; });

}  // namespace
}  // namespace tav::test
