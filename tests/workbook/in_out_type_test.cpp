/*
 * Tests the export and import of income and expense categories, which have a class of their own.
 * An import takes two steps: Check reads the saved sheet, logs its faults and collects the usable
 * rows, and Import then writes those rows to the account set. The rows are handed over in the
 * fixture, so Import works on whatever the latest Check left there. Most outcomes are read from
 * the import log and from the difference between two dumps of the account set.
 */
#include "workbook/in_out_type.h"

#include "support/errors.h"
#include "support/power_cut.h"
#include "support/workbook_dump.h"
#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::string_view kSheet = "收支类别";
const Texts kHeader = {"收支类别编码", "收支类别名称", "所属类别", "对应科目代码"};

class InOutType : public ClassWorkbook {
 protected:
  // The export tests write straight into this workbook, so it has to exist before the test body
  // runs.
  InOutType() { book = CurrentPlatform().excel.Add(); }

  // Starts a new workbook each time, so that a test can write the sheet repeatedly, and saves it,
  // because the check opens the file by its path.
  void Write(const std::vector<Texts>& lines) {
    book = CurrentPlatform().excel.Add();
    WriteLines(book->AddSheet(kSheet), lines);
    Save();
  }

  // Empties the rows and the log first, so that both describe this check alone. With bOverride
  // false, rows whose category already exists are not handed on.
  bool Check(bool bOverride = true) {
    rows.clear();
    desktop.import_log.Clear();
    return categories.ImportDataCheck(Props(), path, kSheet, rows, bOverride);
  }

  bool Import(bool bShowError = true) {
    return categories.ImportInOutTypeData(Props(), kSheet, rows, bShowError);
  }

  // Each row that the check hands on, whole.
  Texts Passed() const {
    Texts lines;
    for (const InOutTypeRow& row : rows) {
      lines.push_back(Concat(row.FNumber, "|", row.FName, "|", row.FParentID, "|", row.FAcctId, "|",
                             row.RowNum));
    }
    return lines;
  }

  // Takes the prefix that names the class off each line, so that the expected texts can be short.
  Texts Log() {
    Texts lines = desktop.import_log.Lines();
    for (std::string& line : lines) line = ReplaceAll(line, "基础资料【收支类别】", "");
    return lines;
  }

  // The caption of the progress panel, and where it stands of how many, while it is shown.
  std::string Progress() const {
    const RecordedProgress& progress = desktop.progress;
    return progress.visible ? Concat(progress.caption, " ", progress.value, "/", progress.max) : "";
  }

  clsInOutType categories;
  std::vector<InOutTypeRow> rows;
};

TEST_F(InOutType, ExportKeepsItsHeaderAboveItsColumns) {
  // Puts the caption of the first column back as a newly inserted row, so that the order of the
  // wizard rows no longer has to match that of the columns. One category also gets a quote in its
  // name and the account 0, which is exported as an empty cell.
  Run("DELETE t_ExpImpWizardInfo WHERE FWizardType = 'InOut' AND FFieldName = 'FNumber' "
      "INSERT t_ExpImpWizardInfo (FWizardType, FItemClassID, FFieldName, FCaption, FDetail) "
      "VALUES ('InOut', 1000207, 'FNumber', N'收支类别编码', N'说明') "
      "UPDATE t_RP_InOutType SET FName = 'O''Neil', FAcctId = 0 WHERE FNumber = '02'");
  desktop.progress.values.clear();
  const DataSheetResult result = categories.ExportDataToExcel(Props(), *book, kSheet, false);
  EXPECT_EQ(Progress(), "引出收支类别 4/4");
  // The panel starts at 0 and moves once for each of the four records.
  EXPECT_THAT(desktop.progress.values, ElementsAre(0, 1, 2, 3, 4));
  categories.ExportTemplate(Props(), *book, "模板");
  EXPECT_EQ(result.lTotalRecords, 4);
  EXPECT_THAT(result.failures, IsEmpty());
  // With true as the last argument category 04 is exported too, which makes five records in place
  // of four.
  EXPECT_EQ(categories.ExportDataToExcel(Props(), *book, "全部", true).lTotalRecords, 5);

  const WorkbookDump dump = DumpWorkbook(Save());
  const SheetDump& sheet = dump.Sheet(kSheet);
  EXPECT_THAT(sheet.rows, ElementsAre(kHeader, Texts{"01", "销售收入", "收入", "6001"},
                                      Texts{"01.01", "服务收入", "收入", "6051"},
                                      Texts{"02", "O'Neil", "支出", ""},
                                      Texts{"03", "差旅支出", "支出", "6602.02.01"}));
  EXPECT_EQ(sheet.comments.at("A1"), "说明");
  EXPECT_EQ(sheet.fills.at("D1"), "FFFF00");
  EXPECT_EQ(sheet.styles.at("D5"), "9 thin @");
  EXPECT_THAT(dump.Sheet("模板").rows, ElementsAre(kHeader));
  EXPECT_THAT(dump.Sheet("全部").rows, ElementsAre(kHeader, Texts{"01", "销售收入", "收入", "6001"},
                                                   Texts{"01.01", "服务收入", "收入", "6051"},
                                                   Texts{"02", "O'Neil", "支出", ""},
                                                   Texts{"03", "差旅支出", "支出", "6602.02.01"},
                                                   Texts{"04", "通讯支出", "支出", "6602.01"}));
}

TEST_F(InOutType, ExportWithoutCategoriesLeavesTheSheetEmpty) {
  SwitchTo(Books::kBlank);
  EXPECT_EQ(categories.ExportDataToExcel(Props(), *book, kSheet, true).lTotalRecords, 0);
  // Without any category not even the header is written.
  EXPECT_EQ(book->Sheet(kSheet).Text(1, 1), "");
}

TEST_F(InOutType, ExportWithoutTheCaptionOfAColumnWritesNothing) {
  Run("DELETE t_ExpImpWizardInfo WHERE FWizardType = 'InOut' AND FFieldName = 'FName'");
  EXPECT_THAT([&] { categories.ExportDataToExcel(Props(), *book, kSheet, false); },
              ThrowsError(errors::kNoCurrentRecord, "WriteHeaderRow",
                          "t_ExpImpWizardInfo 中缺少字段 FName 的列标题"));
  // The missing caption belongs to the second column, yet the first one must not be left behind in
  // the sheet.
  EXPECT_EQ(book->Sheet(kSheet).Text(1, 1), "");
}

TEST_F(InOutType, CheckRefusesAWrongHeader) {
  const Texts row = {"05", "a", "收入", "6001"};
  const auto repeated = [](char column) {
    return Concat("第", column, "列名与其它列有重名，与模板不一致！");
  };
  // Pairs the lines of a sheet with the log expected for it: no row below the header, a value
  // beyond the fourth column, a wrong caption, and a caption repeated but for a trailing blank.
  const std::pair<std::vector<Texts>, Texts> kCases[] = {
      {{kHeader}, {"没有任何数据可以进行导入，导入失败！"}},
      {{kHeader, {"05", "a", "收入", "6001", "x"}}, {"模板列数不正，与模板不一致！"}},
      {{{kHeader[0], "名称", kHeader[2], kHeader[3]}, row}, {"第B列标题不正确，与模板不一致！"}},
      {{{kHeader[0], kHeader[0] + " ", kHeader[2], kHeader[3]}, row},
       {repeated('B'), repeated('C'), repeated('D')}},
  };
  for (const auto& [lines, log] : kCases) {
    Write(lines);
    EXPECT_FALSE(Check());
    EXPECT_EQ(Log(), log);
    EXPECT_THAT(rows, IsEmpty());
  }
}

TEST_F(InOutType, CheckReportsEveryFaultyRow) {
  // The rows range from missing values over malformed numbers such as "05..1" and ".6" to unknown
  // accounts and accounts that have others below them. Row 5 gives the kind of category by its
  // code 2 and is valid.
  Write({kHeader,
         {"05.", " ", "其他", ""},
         {"05..1", "a", "其他", "9999"},
         {".6", "a", "支出", "6602"},
         {"07", "a", "2", "6001"},
         {"08", "a", "2", "6001"}});
  // Makes B6 an error value, which the lines written above cannot express, and saves the workbook
  // again for the check.
  SaveWithErrorValues(kSheet, {"B6"});
  EXPECT_FALSE(Check());
  // The empty cells of row 2 are all that is reported for it, although its number and its kind are
  // wrong as well. Row 3 has its required cells filled and gets a message for each of its three
  // faults.
  EXPECT_THAT(
      Log(),
      ElementsAre("第2行，第B列为必填字段，不允许为空！", "第2行，第D列为必填字段，不允许为空！",
                  "第3行，【收支类别编码】格式不正确！",
                  "第3行，【所属类别】必须为[收入]或者[支出]！",
                  "第3行，对应科目代码【9999】不存在！", "第4行，【收支类别编码】格式不正确！",
                  "第4行，对应科目代码【6602】不是最明细科目！",
                  "第6行，第B列的数据类型错误，无法进行类型转换！"));
  // A row without a fault is collected even though the check as a whole fails. Its account number
  // 6001 has become the id 12.
  EXPECT_THAT(Passed(), ElementsAre("07|a|2|12|5"));
}

TEST_F(InOutType, ImportUpdatesAndInsertsInSheetOrder) {
  // The columns stand in reverse order, so they have to be found by their captions.
  Write({{kHeader[3], kHeader[2], kHeader[1], kHeader[0]},
         {"6051", "支出", "改名", "01"},
         {"6001", "收入", "早到", "05.01"},
         {"6001", "收入", " O'Neil ", "05"},
         {"1001", "支出", "下级", "05.02"}});
  ASSERT_TRUE(Check(false));
  // Row 2 is left out because category 01 exists and must not be overridden. In the others 收入 has
  // become 1 and 支出 has become 2, and the blanks around the name are gone.
  EXPECT_THAT(Passed(), ElementsAre("05.01|早到|1|12|3", "05|O'Neil|1|12|4", "05.02|下级|2|1|5"));
  ASSERT_TRUE(Check(true));
  EXPECT_THAT(Passed(), ElementsAre("01|改名|2|13|2", "05.01|早到|1|12|3", "05|O'Neil|1|12|4",
                                    "05.02|下级|2|1|5"));
  const AccountSetDump before = Dump();
  // The import succeeds as a whole although one of its rows is refused, as the log shows.
  EXPECT_TRUE(Import(false));
  EXPECT_EQ(Progress(), "引入收支类别 4/4");
  // Row 3 needs the parent 05, which comes in row 4 and so does not exist yet; row 5 needs it too
  // and finds it. The refused row also takes no id: the highest one rises by two, from 1004 to
  // 1006.
  EXPECT_THAT(Log(),
              ElementsAre("正在引入第1条", "正在引入第2条", "第3行，缺少上级收支类别，无法引入！",
                          "正在引入第3条", "正在引入第4条"));
  // A category that exists takes a new name and account, and keeps its place.
  EXPECT_THAT(
      Changes(before, Dump()),
      ElementsAre("ICMaxNum FTableName=t_RP_InOutType: FMaxNum 1004 → 1006",
                  "t_RP_InOutType FID=1000: FName 销售收入 → 改名; FAcctId 12 → 13",
                  "+ t_RP_InOutType FID=1005|FNumber=05|FName=O'Neil|FFullName=|FParentID=1|"
                  "FPreNumber=|FDetail=True|FAcctId=12|FClassTypeID=1000207|FDiscontinued=False",
                  "+ t_RP_InOutType FID=1006|FNumber=05.02|FName=下级|FFullName=|FParentID=2|"
                  "FPreNumber=05|FDetail=True|FAcctId=1|FClassTypeID=1000207|FDiscontinued=False",
                  "t_RP_InOutTypeEntry FID=1000: FName 销售收入 → 改名",
                  "+ t_RP_InOutTypeEntry FID=1005|FName=O'Neil|FNumber=05",
                  "+ t_RP_InOutTypeEntry FID=1006|FName=下级|FNumber=05.02"));
}

TEST_F(InOutType, FailedRowIsLoggedAndOnlyALostTableEndsTheSheet) {
  // A name of 300 characters is too long for its column, which the check lets pass and the
  // database refuses.
  Write({kHeader, {"05", std::string(300, 'a'), "收入", "6001"}, {"06", "b", "收入", "6001"}});
  ASSERT_TRUE(Check());
  const AccountSetDump before = Dump();
  EXPECT_TRUE(Import());
  EXPECT_THAT(Log(), ElementsAre("第2行，收支类别保存失败，无法引入！(将截断字符串或二进制数据。"
                                 "（表 t_RP_InOutType，列 FName）)"));
  // The failed row has left nothing behind, not even a used id, so the next row gets 1005.
  EXPECT_THAT(Changes(before, Dump()),
              ElementsAre("ICMaxNum FTableName=t_RP_InOutType: FMaxNum 1004 → 1005",
                          "+ t_RP_InOutType FID=1005|FNumber=06|FName=b|FFullName=|FParentID=1|"
                          "FPreNumber=|FDetail=True|FAcctId=12|FClassTypeID=1000207|"
                          "FDiscontinued=False",
                          "+ t_RP_InOutTypeEntry FID=1005|FName=b|FNumber=06"));

  desktop.import_log.Clear();
  FailBatchesWith("t_RP_InOutType");
  // With the table itself failing, the second row is not tried: the log holds the fault of row 2
  // and the line that the import was broken off.
  EXPECT_FALSE(Import());
  EXPECT_THAT(Log(), ElementsAre(AllOf(HasSubstr("第2行"), HasSubstr(kFault)), HasSubstr("中止")));
}

// Bases are constructed in the order listed, so the disk is being watched before InOutType sets up
// its workbook.
class InOutTypeOnADisk : public WatchedDisk, public InOutType {};

// A full disk is no fault of the row that it meets: the sheet ends there and its class fails.
TEST_F(InOutTypeOnADisk, AnAccountSetThatCannotWriteEndsTheSheetInPlaceOfRefusingTheRow) {
  Write({kHeader, {"05", "a", "收入", "6001"}, {"06", "b", "收入", "6001"}});
  ASSERT_TRUE(Check());
  const AccountSetDump before = Dump();
  // The disk fills up after the check and the first dump, so that the import is the first to meet
  // it.
  power_cut.disk_full = true;
  EXPECT_THAT([&] { Import(); },
              ThrowsError(errors::kDiskFull, "EmbeddedDatabase", "磁盘已满，无法写入账套。"));
  // Frees the disk before the second dump, which must show that the interrupted import changed
  // nothing.
  power_cut.disk_full = false;
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(Changes(before, Dump()), IsEmpty());
}

}  // namespace
}  // namespace tav::test
