/*
 * Exports classes of base data to workbook sheets and checks the cells, the dumped sheet, or the
 * pages that come out when the workbook is read back. Where a test needs unusual data, it first
 * alters the account set by SQL through Run, then calls Export, which returns a record count and a
 * list of failures. Cell, Captions and Sheet look at the fixture's current workbook, so they must
 * follow the export that they judge. The two tests at the end build the failure list and the
 * sub-row index directly, without the fixture.
 */
#include <algorithm>
#include <map>

#include "support/errors.h"
#include "support/workbook_dump.h"
#include "workbook/class_workbook.h"
#include "workbook/export_failures.h"
#include "workbook/sub_row_index.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::ThrowsMessage;

using DataSheetExport = ClassWorkbook;

TEST_F(DataSheetExport, EveryClassPassesItsOwnCheckInBothFormats) {
  std::map<std::string_view, AccountSetDump> read_from_xlsx;
  for (const char* file : {"book.xlsx", "book.xls"}) {
    // Neither Export nor Read is given a file name, so the fixture's path selects the format for
    // the whole inner loop.
    path = folder.Path(file);
    for (const DataClassInfo& of_class :
         {kAccounts, kCurrencies, kUnits, kSettleTypes, kCustomers, kDepartments, kEmployees,
          kMaterials, kAuxProps, kProjects, DataClassInfo{"凭证字", kBaseDataType, 3},
          DataClassInfo{"辅助资料", kBaseDataType, 20}, DataClassInfo{"仓库", kItemType, 5},
          DataClassInfo{"供应商", kItemType, 8}}) {
      SCOPED_TRACE(Concat(of_class.name, " in ", file));
      const DataSheetResult result = Export(of_class);
      EXPECT_THAT(result.failures, IsEmpty());
      const std::optional<PageData> pages = Read();
      // The pages are dereferenced below, so a failed read has to end the test here, classes still
      // to come included.
      ASSERT_TRUE(pages) << Join(faults, "\n");
      EXPECT_THAT(*pages, SizeIs(target_schema.pages.size()));
      EXPECT_EQ(pages->front().RecordCount(), result.lTotalRecords);
      // Both formats give every record the same values.
      const AccountSetDump read = Pages(*pages);
      // In the round of book.xlsx the insertion succeeds and there is nothing to compare yet. In
      // the round of book.xls the name is already present, so try_emplace keeps the stored dump
      // and `xlsx` points at what the first file gave.
      const auto [xlsx, first] = read_from_xlsx.try_emplace(of_class.name, read);
      if (!first) {
        EXPECT_THAT(Changes(xlsx->second, read), IsEmpty());
      }
    }
  }
}

TEST_F(DataSheetExport, HeaderTellsThePagesApartAndTheTemplateHasTheSame) {
  EXPECT_EQ(Export(kCustomers).lTotalRecords, 6);
  EXPECT_EQ(desktop.progress.caption, "引出客户");
  EXPECT_EQ(desktop.progress.value, 6);
  EXPECT_FALSE(desktop.hourglass);
  const SheetDump data = DumpWorkbook(Save()).Sheet("客户");
  // Gives the address of a caption's header cell: a caption in column C yields "C1". Looking
  // columns up by caption keeps the checks independent of where a column stands.
  const auto at = [&](std::string_view caption) { return LettersOf(caption) + "1"; };
  // A custom field of the record itself and the captions marked (1), (2) and (3) for the sub pages
  // each have a fill of their own.
  EXPECT_EQ(data.fills.at(at("客户等级")), "FFFF00");
  EXPECT_EQ(data.fills.at(at("(1)条形码")), "CCFFCC");
  EXPECT_EQ(data.fills.at(at("(2)联系人")), "99CCFF");
  EXPECT_EQ(data.fills.at(at("(3)图片文件")), "FFCC99");
  EXPECT_EQ(data.comments.at(at("名称")), "必填。");
  EXPECT_EQ(data.comments.at(at("客户等级")), "自定义字段");
  EXPECT_EQ(data.comments.at(at("(2)部门")), "部门");
  EXPECT_EQ(data.comment_boxes.at("A1"), "hidden 94 126");
  // Six customers below the header fill rows 2 to 7, so this is the last record's cell, in the
  // last page's column.
  EXPECT_EQ(data.styles.at(LettersOf("(3)图片文件") + "7"), "9 thin @");
  EXPECT_THAT(data.rows, SizeIs(7));

  ExportTemplate(kCustomers);
  const SheetDump header_only = DumpWorkbook(Save()).Sheet("客户");
  // The template consists of the header row alone, and that row must equal the one of a full
  // export, because both are meant to be filled in and read alike.
  EXPECT_THAT(header_only.rows, ElementsAre(data.rows[0]));
  EXPECT_EQ(header_only.fills, data.fills);
  EXPECT_EQ(header_only.comments, data.comments);
  EXPECT_EQ(header_only.column_formats, data.column_formats);
}

TEST_F(DataSheetExport, ClassWithoutWizardRowsTakesItsCaptionsFromTheSchema) {
  // The barcode of item 903 is inserted before that of 902, so barcodes handed out by position
  // instead of by record would end up swapped in the rows below.
  Run("INSERT t_BarCode VALUES (3001, 903, 'P1', 'x'), (3001, 902, 'P0', '')");
  Export(kProjects);
  const SheetDump sheet = DumpWorkbook(Save()).Sheet("项目");
  EXPECT_THAT(sheet.rows[0],
              ElementsAre("代码", "名称", "明细", "项目经理_名称", "项目经理_编号", "项目状态_编码",
                          "项目状态_名称", "开工日期", "预算", "(1)条形码", "(1)备注"));
  // Without wizard rows the flag stays True and is not turned into a word. The empty remark gives
  // an empty cell, whereas the missing date of the next record is written as the text Null.
  EXPECT_THAT(sheet.rows[2], ElementsAre("01.01", "西湖店装修", "True", "张伟", "001", "01",
                                         "进行中", "2024/03/01 00:00:00", "260000.5", "P0", ""));
  EXPECT_THAT(sheet.rows[3], ElementsAre("02", "网店改版", "True", "李娜", "002", "02", "已完成",
                                         "Null", "30000", "P1", "x"));
  EXPECT_FALSE(sheet.comments.contains("A1"));
  EXPECT_EQ(sheet.comments.at("I1"), "自定义字段");
  EXPECT_EQ(sheet.comments.at("J1"), "可多条，用\",\"分隔(注：前面(1)表示编码和名称可以包含多个)");
}

TEST_F(DataSheetExport, CellsShowCodesAsWordsAndJoinTheSubRows) {
  // The first of two barcodes loses its remark. Its place must stay in the joined cell, giving
  // ",整箱", or the second remark would seem to belong to the first barcode.
  Run("UPDATE t_BarCode SET FRemark = NULL WHERE FBarCode = '6901234000016'");
  Export(kMaterials);
  EXPECT_THAT(Captions(), testing::Not(Contains(HasSubstr("生产计量单位"))));
  EXPECT_EQ(Cell("01.001", "库存计量单位"), "件");
  EXPECT_EQ(Cell("01.001", "明细"), "是");
  EXPECT_EQ(Cell("01.001", "(1)条形码"), "6901234000016,6901234000023");
  EXPECT_EQ(Cell("01.001", "(1)条形码备注"), ",整箱");
  EXPECT_EQ(Cell("01.002", "(1)条形码"), "");
  EXPECT_EQ(Cell("01.002", "(2)属性名称"), "红色");

  Export(kAccounts);
  EXPECT_EQ(Cell("2202", "余额方向"), "贷");
  EXPECT_EQ(Cell("2202", "(1)核算项目名称"), "供应商");
}

TEST_F(DataSheetExport, SubRowsStayWithTheirRecordWhateverItsKey) {
  // The two tables now spell the same key O'1 and o'1. The contact must still reach its customer,
  // and the quote, doubled here for SQL, must not break a query built from the key.
  Run("UPDATE t_Item SET FNumber = 'O''1' WHERE FItemID = 106 "
      "UPDATE t_Organization SET FNumber = 'o''1' WHERE FItemID = 106 "
      "UPDATE t_ExpImpWizardInfo SET FMustSelect = 1 WHERE FMustSelect = 100");
  EXPECT_THAT(Export(kCustomers).failures, IsEmpty());
  EXPECT_EQ(Cell("O'1", "名称"), "O'Neil Trading");
  EXPECT_EQ(Cell("O'1", "(2)联系人"), "Sean O'Neil");
  EXPECT_EQ(Cell("01.002", "(2)联系人"), "");
}

TEST_F(DataSheetExport, SubRowsThatFindNoRecordAreReported) {
  // Renaming the organization but not its item leaves the contacts under a key that no exported
  // record has. The record's own page counts as page 1, so the contacts marked (2) are reported as
  // page 3.
  Run("UPDATE t_Organization SET FNumber = 'old' WHERE FItemID = 106");
  EXPECT_THAT(Export(kCustomers).failures, ElementsAre("代码【old】：第3页的数据找不到所属的记录"));
}

TEST_F(DataSheetExport, SingleSubRowWithAnEmptyValueComesBack) {
  Run("UPDATE t_Contact SET FContact = '' WHERE FID = 3");
  Export(kCustomers);
  // A lone contact without a name joins to an empty cell, which looks the same as no contact at
  // all. The third row must come back nevertheless, since its position and e-mail show that it
  // exists.
  EXPECT_THAT(Records(ReadPages(), "Page3"),
              ElementsAre("FContact=刘洋|FDeptName=采购部|FPosition=经理|FPhone=|"
                          "FMobilePhone=13900139001|FFax=|FEmail=liuyang@example.com|FQQNum=|"
                          "FPhoto=|FIsFirst=True|FAddress=|FNumber=01.001|"
                          "FName=北京华联商贸有限公司",
                          "FContact=孙丽|FDeptName=财务部|FPosition=会计|FPhone=|"
                          "FMobilePhone=13900139002|FFax=|FEmail=|FQQNum=|FPhoto=|FIsFirst=False|"
                          "FAddress=|FNumber=01.001|FName=北京华联商贸有限公司",
                          "FContact=|FDeptName=|FPosition=Owner|FPhone=|FMobilePhone=|FFax=|"
                          "FEmail=sean@example.com|FQQNum=|FPhoto=|FIsFirst=True|FAddress=|"
                          "FNumber=02.001|FName=O'Neil Trading"));

  // The same holds in the second column of a page of two.
  Run("UPDATE t_AuxItem SET FName = '' WHERE FNumber = 'Y01'");
  Export(kMaterials);
  // The only property of 01.002 has lost its name, which reads back as a single blank, while its
  // code Y01 keeps the sub row.
  EXPECT_THAT(Records(ReadPages(), "Page3"),
              ElementsAre("FAuxPropNumber=Z01|FAuxPropName=红色/M|FNumber=01.001|FName=纯棉T恤",
                          "FAuxPropNumber=Z02|FAuxPropName=红色/L|FNumber=01.001|FName=纯棉T恤",
                          "FAuxPropNumber=Z03|FAuxPropName=蓝色/L|FNumber=01.001|FName=纯棉T恤",
                          "FAuxPropNumber=Y01|FAuxPropName= |FNumber=01.002|FName=帆布袋"));
}

TEST_F(DataSheetExport, SeparatorInsideASubRowIsWrittenWholeWithAWarning) {
  Run("UPDATE t_BarCode SET FRemark = 'a,b' WHERE FTypeID = 4");
  EXPECT_THAT(Export(kMaterials).failures, IsEmpty());
  // Two barcodes with the remark "a,b" each join to four pieces, which cannot be split into two
  // remarks again. The cell is still written in full, and the log carries a warning while the list
  // of failures stays empty.
  EXPECT_EQ(Cell("01.001", "(1)条形码备注"), "a,b,a,b");
  EXPECT_EQ(Cell("02.02", "(1)条形码备注"), "a,b");
  EXPECT_THAT(
      desktop.export_log.Lines(),
      ElementsAre(Concat("基础资料【物料】第3行(代码【01.001】)", LettersOf("(1)条形码备注"),
                         "列【(1)条形码备注】的内容含有分隔符\",\"，已完整引出，"
                         "但无法按原样引入，请在引入前修改！"),
                  HasSubstr("代码【02.02】")));
}

TEST_F(DataSheetExport, WarningsOfSeparatorsStayFew) {
  // Twenty cells are named, and only those beyond them are counted.
  const std::pair<std::int32_t, std::string_view> kCases[] = {
      {20, "列【(1)条形码备注】"}, {21, "另有1个单元格"}, {25, "另有5个单元格"}};
  // The sample is given 30 materials here, because the largest case needs 25 of them.
  SwitchTo(Books::kSample, 30);
  for (const auto& [cells, last_line] : kCases) {
    SCOPED_TRACE(cells);
    // Removes the barcodes of the former case, then gives exactly `cells` materials one barcode
    // each with a separator in its remark, so that each of them makes one cell to warn about.
    Run(
        Concat("DELETE t_BarCode "
               "INSERT t_BarCode(FTypeID, FItemID, FBarCode, FRemark) "
               "SELECT TOP ",
               cells,
               " 4, FItemID, FNumber, 'a,b' FROM t_Item "
               "WHERE FItemClassID = 4 AND FDetail = 1 AND FDeleted = 0"));
    // Clears the warnings of the former case, so that the count below is that of this export
    // alone.
    desktop.export_log.Clear();
    EXPECT_THAT(Export(kMaterials).failures, IsEmpty());
    // 20 cells give 20 lines, while 21 and 25 cells both give 21: twenty named cells and one line
    // that counts the other 1 or 5.
    ASSERT_THAT(desktop.export_log.Lines(), SizeIs(std::min(cells, 21)));
    EXPECT_THAT(desktop.export_log.Lines().back(), HasSubstr(last_line));
  }
}

TEST_F(DataSheetExport, PicturesGoIntoAFolderPerRecord) {
  // The stored name holds a whole path, of which just the extension reaches the file, with its
  // case kept. The bytes 41 00 42 are "A", a zero and "B", which shows that the picture is not cut
  // at a zero byte.
  Run("UPDATE t_UploadPictures SET FFileName = 'c:\\x\\b.JPG', FFileStreamSmallData = 0x410042 "
      "WHERE FFileName = 'blue.bmp'");
  // A file from an earlier export already has the name of the second picture and must be
  // overwritten.
  folder.Write("图片/物料/01.001/01.001_2.JPG", "old");
  Export(kMaterials);
  EXPECT_EQ(Cell("01.001", "(3)图片文件夹"), ".\\图片\\物料\\01.001");
  EXPECT_EQ(Cell("01.002", "(3)图片文件夹"), "");
  EXPECT_THAT(folder.List("图片/物料/01.001"), ElementsAre("01.001_1.bmp", "01.001_2.JPG"));
  // The length is passed because a string made from the literal alone would end at the zero byte.
  EXPECT_EQ(folder.Read("图片/物料/01.001/01.001_2.JPG"), std::string("A\0B", 3));
}

TEST_F(DataSheetExport, PictureThatCannotBeNamedInItsFolderIsSkippedAlone) {
  // The first name would give the extension "bmp:x", which a file name cannot hold. The second has
  // folders behind its dot, and none of them may lead out of the record's own folder.
  Run("UPDATE t_UploadPictures SET FFileName = 'red.bmp:x' WHERE FFileName = 'red.bmp' "
      "UPDATE t_UploadPictures SET FFileName = 'a.bmp/../../blue' WHERE FFileName = 'blue.bmp'");
  EXPECT_THAT(Export(kMaterials).failures, IsEmpty());
  EXPECT_EQ(Cell("01.001", "(3)图片文件夹"), ".\\图片\\物料\\01.001");
  // The skipped picture keeps its number, so the other one is still number 2. Its name ends in
  // "blue", without an extension, which leaves nothing after the dot.
  EXPECT_THAT(folder.List("图片/物料/01.001"), ElementsAre("01.001_2."));
  EXPECT_THAT(desktop.export_log.Lines(),
              ElementsAre("基础资料【物料】第3行(代码【01.001】)的图片【red.bmp:x】"
                          "的扩展名不能用于文件名，该图片未引出！"));
}

TEST_F(DataSheetExport, KeyThatCannotNameAFolderWritesNoPicture) {
  // Both tables get the new key, so the contacts still find their record and the key itself is the
  // one failure listed.
  Run("UPDATE t_Item SET FNumber = '../x' WHERE FItemID = 102 "
      "UPDATE t_Organization SET FNumber = '../x' WHERE FItemID = 102");
  EXPECT_THAT(Export(kCustomers).failures, ElementsAre(HasSubstr("../x")));
  EXPECT_THAT(folder.List(), IsEmpty());

  // Nor does a folder that cannot be made.
  files.disk_full = [](std::string_view file) { return file.ends_with("01.001"); };
  // The path ending in 01.001 is the folder of that material, so it is the making of the folder
  // that fails here, before any picture is written.
  const ErrorList failures = Export(kMaterials).failures;
  EXPECT_THAT(failures,
              ElementsAre(Concat("第3行", LettersOf("(3)图片文件夹"), "列：无法创建图片文件夹 ",
                                 folder.Path("图片/物料/01.001"))));
  EXPECT_THAT(folder.List("图片/物料"), IsEmpty());
}

TEST_F(DataSheetExport, FailuresAreListedAndTheRestIsWritten) {
  // Sets up three unrelated faults for one export: the barcode query fails, no .bmp file can be
  // written, and the display rule of FStockTime is malformed.
  FailBatchesWith("t_BarCode");
  files.disk_full = [](std::string_view file) { return file.ends_with(".bmp"); };
  Run("UPDATE t_ExpImpWizardInfo SET FDefaultValue = 'Case:{1;' WHERE FFieldName = 'FStockTime'");
  const DataSheetResult result = Export(kMaterials);
  // The failures come in a fixed order: the page that could not be queried, then the field with
  // the bad rule, then the cell of the picture folder.
  EXPECT_THAT(result.failures,
              ElementsAre(AllOf(HasSubstr("第2页数据"), HasSubstr(kFault)), HasSubstr("FStockTime"),
                          HasSubstr(Concat("第3行", LettersOf("(3)图片文件夹"), "列"))));
  // Each fault costs no more than its own part: the barcodes stay empty, the next page is filled,
  // and the field with the unusable rule shows its plain code.
  EXPECT_EQ(Cell("01.001", "(1)条形码"), "");
  EXPECT_EQ(Cell("01.002", "(2)属性代码"), "Y01");
  EXPECT_EQ(Cell("02.01.001", "是否需要库龄管理"), "1");

  const std::pair<const char*, const char*> kSteps[] = {{"t_ExpImpWizardInfo", "表格"},
                                                        {"#tmpID", "第1页数据"}};
  for (const auto& [table, step] : kSteps) {
    FailBatchesWith(table);
    // A fault in either of these steps yields exactly one message, which names the step, and no
    // further ones for the steps that depend on it.
    EXPECT_THAT(Export(kCurrencies).failures, ElementsAre(Concat(step, "：", kFault))) << table;
  }
}

TEST_F(DataSheetExport, PageWithoutItsCaptionStopsAndTheNextKeepsItsColumns) {
  Export(kMaterials);
  const Texts whole = Captions();
  // The barcodes' page stops at the field, and so loses the columns from there on.
  const std::pair<std::string_view, Texts> kCases[] = {
      {"FRemark", {"(1)条形码备注"}},
      {"FBarCode", {"(1)条形码", "(1)条形码备注"}},
  };
  for (const auto& [field, lost] : kCases) {
    SCOPED_TRACE(field);
    // Starts again from the untouched sample, so that the caption deleted in the former case is
    // back.
    SwitchTo(Books::kSample);
    Run(Concat("DELETE t_ExpImpWizardInfo WHERE FFieldName = '", field, "' AND FItemClassID = 4"));
    const std::string reason = Concat("t_ExpImpWizardInfo 中缺少字段 ", field, " 的列标题");
    EXPECT_THAT(Export(kMaterials).failures, ElementsAre("第2页标题：" + reason));
    Texts expected = whole;
    // Removing the lost captions from the full list keeps the order of the others, so the
    // comparison also proves that no remaining column has moved.
    std::erase_if(expected, [&](const std::string& caption) {
      return std::ranges::find(lost, caption) != lost.end();
    });
    EXPECT_EQ(Captions(), expected);
    EXPECT_EQ(Cell("01.002", "(2)属性代码"), "Y01");
    // The same missing caption that an export puts on its list of failures makes the template
    // throw. The hourglass must be off again after the throw as well.
    EXPECT_THAT([&] { ExportTemplate(kMaterials); },
                ThrowsError(errors::kNoCurrentRecord, "AddExcelColHeader", reason));
    EXPECT_FALSE(desktop.hourglass);
  }
}

TEST_F(DataSheetExport, NoGoodsAuxiliaryPropertyAtAllIsNoFailure) {
  SwitchTo(Books::kBlank);
  const DataSheetResult result = Export(kAuxProps);
  EXPECT_EQ(result.lTotalRecords, 0);
  EXPECT_THAT(result.failures, IsEmpty());
  // The nine captions are still written when there is no record to put below them.
  EXPECT_THAT(Captions(), SizeIs(9));
}

TEST_F(DataSheetExport, ADamagedPropertyClassFailsTheExportButCostsNoRow) {
  // The damaged class is named in a failure of page 1, yet all seven records are counted.
  Run("UPDATE t_ItemPropDesc SET FSearch = 777 WHERE FItemClassID = 3004");
  const DataSheetResult result = Export(kAuxProps);
  EXPECT_EQ(result.lTotalRecords, 7);
  EXPECT_THAT(result.failures,
              testing::ElementsAre(testing::StartsWith("第1页数据：【颜色尺码】")));
}

TEST_F(DataSheetExport, TracesItsSteps) {
  const Texts steps =
      TracedSteps("TAVWizardExpAndImp.clsExcel.ExportDataToExcel.", [&] { Export(kAccounts); });
  // A change to the steps or to their numbering has to be repeated here, since the trace is
  // compared as a whole, with the 19 accounts in step 2.1.
  EXPECT_EQ(Join(steps, "|"), "1|2|2.1 lTotalRecords=19|3|3.1|4|5|6|6.1|7|7.1|8|9|10|11|12");
}

TEST_F(DataSheetExport, QueriesDoNotGrowWithTheRows) {
  const auto batches_for = [&](std::int32_t materials) {
    SwitchTo(Books::kSample, materials);
    // Forgets the batches that switching the books has run, so that just the export and the
    // reading are counted.
    batches.clear();
    Export(kMaterials);
    for (std::int32_t row = 12; row <= Sheet().UsedRows(); ++row) {
      if (Sheet().Text(row, ColumnOf("计量单位组")) != "重量组") continue;
      Sheet().SetText(row, ColumnOf("辅助计量单位"), "克");
    }
    // A reading that stopped at a fault could run fewer batches and make the comparison below
    // meaningless.
    EXPECT_TRUE(Read()) << Join(faults, "\n");
    return batches.size();
  };
  // One query per material would make the second count larger by 190.
  EXPECT_EQ(batches_for(10), batches_for(200));
}

TEST(ExportFailures, StayFewHoweverManyRecordsFail) {
  ExportFailures failures;
  // Adds 1000 rows with two failures each: one reason shared by all in column 28, which is AB (26
  // + 2), and one that differs from row to row in column A.
  for (std::int32_t row = 2; row < 1002; ++row) {
    failures.AddForCell(row, 28, "磁盘已满");
    failures.AddForCell(row, 1, Concat("原因", row));
  }
  const ErrorList messages = failures.Messages();
  // The shared reason collapses into one message, which leaves 1001 different ones. Twenty are
  // listed, the shared one and 19 others, and the last line counts the remaining 1001 - 20 = 981.
  EXPECT_THAT(messages, SizeIs(21));
  EXPECT_EQ(messages.front(), "第2行AB列等1000处：磁盘已满");
  EXPECT_EQ(messages.back(), "另有981处未能引出");

  // A single failure beyond those listed is counted too.
  ExportFailures one_more;
  std::vector<std::string> expected;
  // Rows 2 to 22 make 21 failures. Those up to row 21 fill the twenty places, and row 22 is the
  // one that is counted.
  for (std::int32_t row = 2; row < 23; ++row) {
    one_more.AddForCell(row, 1, Concat("原因", row));
    if (row < 22) expected.push_back(Concat("第", row, "行A列：原因", row));
  }
  expected.push_back("另有1处未能引出");
  EXPECT_EQ(one_more.Messages(), expected);
}

TEST(SubRowIndex, KeysThatDifferInCaseDoNotShareSubRows) {
  Recordset rows({{"FNumber"}});
  // Two rows match "A1" exactly. "a1 " belongs to "a1" in spite of its trailing blank, and the row
  // with a null key goes to neither and is not reported as a stray.
  for (const Value& key : {Value("A1"), Value("a1 "), Value("A1"), Value::Null()}) {
    rows.AddRecord({key});
  }
  const SubRowIndex index(rows, 0, {"a1", "A1"});
  EXPECT_THAT(index.Of("a1"), SizeIs(1));
  EXPECT_THAT(index.Of("A1"), SizeIs(2));
  EXPECT_THAT(index.Strays(), IsEmpty());
}

}  // namespace
}  // namespace tav::test
