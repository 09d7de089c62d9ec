// An import during which one statement fails, for each of its statements in turn.

#include "common/text.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using testing::IsEmpty;
using testing::Not;

struct SmallImport {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the others.
  std::string test_name;
  Names classes;
  // Takes some of the exported records away and changes others, whatever an import has left.
  std::string undo;
};

// Each undo deletes records, which the import must insert again, and alters others, which it must
// update, so both paths meet the faults. Where ICMaxNum is set back, the next import hands out the
// same ids as the first; otherwise its records would differ from the complete state by their ids
// alone.
const SmallImport kImports[] = {
    {"PlainBaseData",
     {"币别", "凭证字", "结算方式"},
     "DELETE t_Currency WHERE FNumber = 'JPY' UPDATE t_Currency SET FName = FNumber"
     " DELETE t_VoucherGroup WHERE FName = N'付' UPDATE t_VoucherGroup SET FNote = ''"
     " DELETE t_Settle WHERE FNumber = 'JF02' UPDATE t_Settle SET FAcctID = 0"},
    {"UnitsAndAuxiliaryData",
     {"计量单位", "辅助资料"},
     "DELETE t_MeasureUnit WHERE FNumber = 'CI' DELETE t_UnitGroup WHERE FName = N'服务组'"
     " UPDATE t_MeasureUnit SET FName = 'old' WHERE FNumber = 'T'"
     " DELETE t_SubMessage WHERE FTypeID > 10000 DELETE t_SubMesType WHERE FTypeID > 10000"
     " UPDATE t_SubMessage SET FName = 'old' WHERE FID = 'HB'"},
    {"Accounts",
     {"科目"},
     "DELETE t_Account WHERE FNumber IN ('1221', '1411', '6602.02.01')"
     " UPDATE t_Account SET FDetail = 1 WHERE FNumber = '6602.02'"
     " UPDATE t_Account SET FHelpCode = ''"
     " DELETE t_ItemDetail WHERE FDetailID > 2 DELETE t_ItemDetailV WHERE FDetailID > 2"},
    {"Customers",
     {"客户"},
     "DELETE t_Organization WHERE FNumber = '02.001'"
     " DELETE t_Item WHERE FItemClassID = 1 AND FNumber LIKE '02%'"
     " UPDATE t_Organization SET FShortName = '', FEmpID = 0, F_101 = ''"
     " DELETE t_Contact WHERE FID > 1 UPDATE t_Contact SET FEmail = ''"
     " UPDATE ICMaxNum SET FMaxNum = 1 WHERE FTableName = 't_Contact'"
     " DELETE t_BarCode DELETE t_UploadPictures"},
    {"Materials",
     {"物料"},
     "DELETE t_ICItem WHERE FNumber = '01.002'"
     " DELETE t_Item WHERE FItemClassID = 4 AND FNumber = '01.002'"
     " UPDATE t_ICItem SET FModel = '', FSource = 0"
     " DELETE t_BarCode DELETE ICItemAuxProp DELETE t_UploadPictures"},
    {"Categories",
     {"收支类别"},
     "DELETE t_RP_InOutType WHERE FID > 1000 DELETE t_RP_InOutTypeEntry WHERE FID > 1000"
     " UPDATE t_RP_InOutType SET FAcctId = 0 WHERE FID = 1000"
     " UPDATE ICMaxNum SET FMaxNum = 1000 WHERE FTableName = 't_RP_InOutType'"},
};

class ImportFaultTest : public WizardFixture, public testing::WithParamInterface<SmallImport> {
 protected:
  // What differs from `complete`, but for the columns that count the writes so far.
  Names Unlike(const AccountSetDump& complete) {
    // These columns differ even between two complete imports, so comparing them would report
    // changes where no fault did harm.
    return Changes(complete, Dump(), {"FModifyTime", "t_UploadPictures.FID"});
  }
};

TEST_P(ImportFaultTest, WhicheverStatementFailsTheRunSaysSoOrIsComplete) {
  ASSERT_TRUE(Export(GetParam().classes));
  InWindow([&](WizardEvents& events) {
    Choose(Tab::kImport, GetParam().classes, book);
    // With the number 0 no statement fails.
    const auto import_failing = [&](std::int32_t number) {
      // Comes before the list of batches is emptied and the fault is set, so that the undo's own
      // batch cannot be counted or take the fault meant for the import.
      Run(GetParam().undo);
      desktop.import_log.Clear();
      desktop.messages.clear();
      batches.clear();
      FailBatchNumber(number);
      return events.cmdImport_Click();
    };
    ASSERT_TRUE(import_failing(0));
    const AccountSetDump complete = Dump();
    const Names quiet = ClassLines(desktop.import_log);
    // Two lines for each class, its start and its end: any further line would mean that even the
    // run without a fault had something to report.
    ASSERT_EQ(quiet.size(), 2 * GetParam().classes.size()) << desktop.import_log.text;
    Run(GetParam().undo);
    // Proves that the undo really takes something away. If it did not, the comparisons below would
    // hold even for an import that writes nothing.
    ASSERT_THAT(Unlike(complete), Not(IsEmpty()));

    // Until the number is beyond the run's last statement.
    for (std::int32_t number = 1;; ++number) {
      const bool succeeded = import_failing(number);
      // With 40 statements, number 41 is never reached. That run has had no fault, and its result
      // is what the last check looks at.
      if (std::ssize(batches) < number) break;
      SCOPED_TRACE(batches[number - 1]);
      // Success alone is not taken as silence. A run that returns true but logs more than the
      // quiet one has reported its fault, and belongs to the other branch.
      if (succeeded && ClassLines(desktop.import_log) == quiet) {
        EXPECT_THAT(Unlike(complete), IsEmpty());
      } else {
        // The fault may be named by its own text or just by a word for failure, in the log or in a
        // box; either is enough to warn the user.
        EXPECT_THAT(desktop.import_log.text + Join(desktop.messages, "\n"),
                    testing::ContainsRegex(Concat(kFault, "|失败|不成功")));
      }
    }
    // No fault has left anything in the way of the last run.
    EXPECT_THAT(Unlike(complete), IsEmpty());
  });
}

INSTANTIATE_TEST_SUITE_P(Classes, ImportFaultTest, testing::ValuesIn(kImports),
                         [](const auto& import) { return import.param.test_name; });

}  // namespace
}  // namespace tav::test
