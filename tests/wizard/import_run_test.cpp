/*
 * Exports a workbook, damages or edits it or the account set, then runs the check or the import
 * and compares the log, the boxes and the exact changes in the database. Most tests follow one
 * order: export first, edit the workbook next, take the dump last, so that the changes since the
 * dump are the run's own. The check and the import share the steps that read a sheet and create
 * missing custom classes and properties, so a check can change the account set too. A fault in one
 * class's sheets lets the next class follow, while one outside them ends the run.
 */
#include "support/workbook_dump.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;

class ImportRunTest : public WizardFixture {
 protected:
  // The ids in this table count the writes, so pictures written anew would add lines to the exact
  // lists of changes below.
  ImportRunTest() { Run("DELETE FROM t_UploadPictures"); }

  // Finds the column by its caption and not by a number, so the tests do not depend on the order
  // of the columns.
  void SetCell(std::string_view name, std::int32_t row, std::string_view caption,
               std::string_view text) {
    EditBook([&](Workbook& opened) {
      Worksheet& sheet = opened.Sheet(name);
      sheet.SetText(row, ColumnOf(sheet, caption), text);
    });
  }

  // Two sheets with two faults and one.
  void ExportFaultySheets() {
    // A failed ASSERT leaves this helper but not the test that called it; the caller goes on with
    // whatever workbook there is.
    ASSERT_TRUE(Export({"币别", "仓库"}));
    SetCell("币别", 2, "币别代码", "");
    SetCell("币别", 4, "币别名称", "");
    SetCell("仓库", 3, "名称", "");
  }

  Names Log() { return ClassLines(desktop.import_log); }
};

TEST_F(ImportRunTest, AnExportPassesTheCheckInBothFormats) {
  for (const char* name : {"book.xlsx", "book.xls"}) {
    // The extension decides the format, so the same classes go through both.
    book = folder.Path(name);
    ASSERT_TRUE(Export(kAllClasses));
    EXPECT_TRUE(Check(kAllClasses)) << desktop.import_log.text;
    // One line for each of the 15 classes: the count has to grow with kAllClasses.
    EXPECT_THAT(Log(),
                testing::Contains(EndsWith("】未校验出明显错误，可以进行引入操作！")).Times(15));
    EXPECT_THAT(desktop.messages, ElementsAre("校验操作，执行完毕！"));
    EXPECT_THAT(desktop.SinceLastLog(),
                ElementsAre(StartsWith("执行基础资料校验完毕："), "校验操作，执行完毕！"));
  }
}

TEST_F(ImportRunTest, ACheckWritesNothingAndAnImportWritesTheRecords) {
  ASSERT_TRUE(Export({"币别", "仓库", "科目", "收支类别"}));
  // The workbook still holds these records, so the import has something to insert while the check
  // has something it must leave alone.
  Run("DELETE FROM t_Currency WHERE FNumber = 'JPY' DELETE FROM t_RP_InOutType WHERE FID = 1003"
      " DELETE FROM t_RP_InOutTypeEntry WHERE FID = 1003");
  // Taken after the deletions, so the missing records are part of the starting point and their
  // return shows up as additions.
  const AccountSetDump before = Dump();
  // The export above has moved the bar as well; its values must not mix with those of the check.
  desktop.progress.values.clear();
  EXPECT_TRUE(Check({"币别", "收支类别"}));
  EXPECT_THAT(ChangesSince(before), IsEmpty());
  // The run's bar counts the classes from none; the reader's bar of each sheet comes between.
  EXPECT_THAT(desktop.progress.values, ElementsAre(0, 1, 0, 0, 1, 2, 2));

  // The dump from before the check still serves, because the check has changed nothing. The
  // category returns as 1005 and not under its old id 1003: the id comes from the counter, which
  // goes from 1004 to 1005.
  EXPECT_TRUE(Import({"币别", "收支类别"}));
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("ICMaxNum FTableName=t_RP_InOutType: FMaxNum 1004 → 1005",
                          "+ t_Currency FCurrencyID=5|FNumber=JPY|FName=日元|FExchangeRate=20.85|"
                          "FOperator=/|FFixRate=False|FScale=0|FDeleted=False",
                          "+ t_RP_InOutType FID=1005|FNumber=03|FName=差旅支出|FFullName=|"
                          "FParentID=2|FPreNumber=|FDetail=True|FAcctId=18|FClassTypeID=1000207|"
                          "FDiscontinued=False",
                          "+ t_RP_InOutTypeEntry FID=1005|FName=差旅支出|FNumber=03"));
  // MatchesRegex has to fit the whole text, so one extra line, or a missing blank line between two
  // classes, fails the test.
  EXPECT_THAT(desktop.import_log.text,
              MatchesRegex("执行基础资料引入开始：[-0-9]{10} [:0-9]{8}\r\n"
                           "引入【币别】开始。\r\n引入【币别】完毕。\r\n\r\n"
                           "引入【收支类别】开始。\r\n引入【收支类别】完毕。\r\n\r\n"
                           "执行基础资料引入完毕：[-0-9]{10} [:0-9]{8}"));
  EXPECT_THAT(desktop.messages, ElementsAre("引入操作，执行完毕！"));
  EXPECT_THAT(desktop.SinceLastLog(),
              ElementsAre(StartsWith("执行基础资料引入完毕："), "引入操作，执行完毕！"));
}

TEST_F(ImportRunTest, TheOptionsDecideOnOverwritingAndOnTheLog) {
  ASSERT_TRUE(Export({"币别"}));
  Run("UPDATE t_Currency SET FName = N'改名' WHERE FNumber = 'USD'");
  const AccountSetDump renamed = Dump();
  // Assigning a whole new set of options puts the others back to their defaults. The assignment
  // further down therefore also turns overwriting on again.
  window.options = {.bOverride = false};
  EXPECT_TRUE(Import({"币别"}));
  EXPECT_THAT(ChangesSince(renamed), IsEmpty());
  EXPECT_THAT(Log(), Not(testing::Contains("导入第3条")));

  window.options = {.bShowError = false};
  EXPECT_TRUE(Import({"币别"}));
  EXPECT_THAT(ChangesSince(renamed), ElementsAre("t_Currency FCurrencyID=2: FName 改名 → 美元"));
  // The option works against expectation: with bShowError off, the log names each record it
  // imports; with it on, these lines are left out.
  EXPECT_THAT(Log(), testing::Contains("导入第3条"));
}

TEST_F(ImportRunTest, AClassThatCannotBeReadSaysWhyAndTheNextFollows) {
  ASSERT_TRUE(Export({"币别", "凭证字", "仓库"}));
  // Two kinds of damage: one class loses its schema sheet, the other keeps it with a wrong type. A
  // third class, 科目, is ticked below without ever having been exported.
  EditBook([](Workbook& opened) { opened.DeleteSheet("币别_Schema"); });
  EditSchema("凭证字", "ClassType", "FCaption", "Other");

  EXPECT_FALSE(Import({"币别", "科目", "凭证字", "仓库"}));
  // Each class that fails gives its reason, and 仓库 is still imported. 科目, which has no sheet, gets
  // no closing 失败 line, unlike the two whose sheets were found.
  EXPECT_THAT(Log(),
              ElementsAre(_, MatchesRegex("引入【币别】失败！\\(.+\\)"), "引入【币别】失败。", _,
                          "引入【科目】失败！(对应模板不正确，或不存在，请确认使用了正确的模板)", _,
                          "引入【凭证字】失败！(文件格式不正确)", "引入【凭证字】失败。", _,
                          "引入【仓库】完毕。"));
  EXPECT_THAT(desktop.messages, ElementsAre("引入操作，执行完毕！"));
}

TEST_F(ImportRunTest, AFileThatIsNoWorkbookEndsTheRun) {
  folder.Write("book.xlsx", "no workbook");
  EXPECT_FALSE(Check({"币别"}));
  // One box with the reason, and no word of completion in either place: the run breaks off before
  // any class.
  EXPECT_THAT(desktop.messages, ElementsAre(Not(HasSubstr("完毕"))));
  EXPECT_THAT(desktop.import_log.text, Not(HasSubstr("完毕")));
}

// The window's check trims the name; the run looks for the file under the name as it stands.
TEST_F(ImportRunTest, ANameWithBlanksAroundItPassesTheWindowButNotTheRun) {
  ASSERT_TRUE(Export({"币别"}));
  const AccountSetDump sample = Dump();
  for (const auto& [button, word] : {std::pair(&WizardEvents::cmdCheck_Click, "校验"),
                                     std::pair(&WizardEvents::cmdImport_Click, "引入")}) {
    EXPECT_FALSE(Click(button, {"币别"}, book + " "));
    // The message starts with a line break and stands alone, without the start and end lines of a
    // run. No box appears, so the log is the only place that tells the user.
    EXPECT_EQ(desktop.import_log.text,
              Concat(kCrLf, word, "【", book, " 】失败。(要引入的文件不存在)"));
    EXPECT_THAT(desktop.messages, IsEmpty());
  }
  EXPECT_THAT(ChangesSince(sample), IsEmpty());
}

TEST_F(ImportRunTest, WithoutExcelNothingIsLogged) {
  ASSERT_TRUE(Export({"币别"}));
  UninstallExcel();
  EXPECT_FALSE(Import({"币别"}));
  EXPECT_THAT(desktop.messages, ElementsAre("启动Excel失败,无法引入！"));
  // An export logs its start line before it notices that Excel is missing; an import notices first
  // and leaves the log empty.
  EXPECT_EQ(desktop.import_log.text, "");
}

TEST_F(ImportRunTest, AFailedTemporaryCopyEndsTheRunOrFailsItsClass) {
  ASSERT_TRUE(Export({"币别", "仓库"}));
  // The lambda owns its counter, which each call sets anew. With 2 the first write leaves 1 and
  // passes, the second leaves 0 and fails, and later ones go below zero and pass, so exactly one
  // copy fails.
  const auto import_failing_copy = [&](int number) {
    files.disk_full = [number](std::string_view) mutable { return --number == 0; };
    return Import({"币别", "仓库"});
  };
  EXPECT_FALSE(import_failing_copy(1));  // The one for the names of the sheets.
  EXPECT_THAT(desktop.messages, ElementsAre("磁盘已满"));
  EXPECT_THAT(Log(), IsEmpty());

  // The second copy is made for the currencies' own sheet, so its failure stays with that class
  // and the stocks are imported.
  EXPECT_FALSE(import_failing_copy(2));
  EXPECT_THAT(Log(), ElementsAre(_, "引入【币别】失败！(打开Excel文件失败！)", "引入【币别】失败。",
                                 _, "引入【仓库】完毕。"));

  // A failure that is no error of the system's own, such as a lack of memory, ends the run too.
  files.disk_full = [](std::string_view) -> bool { throw std::bad_alloc(); };
  EXPECT_FALSE(Import({"币别", "仓库"}));
  EXPECT_THAT(desktop.messages, ElementsAre(std::bad_alloc().what()));
  EXPECT_THAT(desktop.import_log.Lines(), ElementsAre(StartsWith("执行基础资料引入开始：")));
  // The progress bar must be hidden even when an exception ends the run, or it would stay on the
  // screen.
  EXPECT_FALSE(desktop.progress.visible);
}

TEST_F(ImportRunTest, AFailureOfStagingFailsTheClass) {
  ASSERT_TRUE(Export({"币别"}));
  // Hits the batches that name one of the global temporary tables in which the rows are staged.
  // The sheet itself is readable, so the failure arises in the database and must still be reported
  // as the class's own.
  FailBatchesWith("##Imp_");
  EXPECT_FALSE(Import({"币别"}));
  EXPECT_THAT(desktop.import_log.text,
              ContainsRegex("引入【币别】失败！\\(.*数据库故障\\)\r\n引入【币别】失败。"));
}

TEST_F(ImportRunTest, TheContactTableIsNeverTakenForAbsentBecauseItsTestFailed) {
  ASSERT_TRUE(Export({"客户"}));
  // Makes the question whether the table exists fail, instead of answering it with no. Taking the
  // error for a no would import the customers and silently drop their contacts, so the run has to
  // end; 仓库 is never reached.
  FailBatchesWith("IsUserTable");
  EXPECT_FALSE(Import({"客户", "仓库"}));
  EXPECT_EQ(desktop.import_log.Lines().back(), "引入【客户】失败！(数据库故障)");
}

TEST_F(ImportRunTest, MaterialsOnTheCustomersSheetKeepTheirLinksAndGetNoContacts) {
  ASSERT_TRUE(Export({"物料"}));
  // The sheets keep the materials' content and schema under the customers' name. What a sheet
  // holds must decide which of the special steps apply, not its name.
  RenameSheets("物料", "客户");
  const AccountSetDump sample = Dump();
  // Deleted after the dump, so an empty list of changes means that the import has restored every
  // link, and also that no contact was added.
  Run("DELETE FROM ICItemAuxProp");
  EXPECT_TRUE(Import({"客户"})) << desktop.import_log.text;
  EXPECT_THAT(ChangesSince(sample), IsEmpty());
}

TEST_F(ImportRunTest, OnlyAnImportOffersToSaveTheFaultsOfRejectedSheets) {
  ExportFaultySheets();
  // No answer is prepared and no question appears: a check reports the faults in its log alone.
  EXPECT_FALSE(Check({"币别"}));
  EXPECT_EQ(Log().back(), "【币别】数据存在错误或无引入数据，请确认后再行引入!");
  EXPECT_THAT(desktop.messages, ElementsAre("校验操作，执行完毕！"));

  InstallTemplate({"说明"});
  desktop.answers = {Answer::kYes};
  window.dialog_answer = folder.Path("errors.xlsx");
  EXPECT_FALSE(Import({"币别", "仓库"}));
  EXPECT_THAT(desktop.messages, ElementsAre(kSaveErrorsQuestion, "引入操作，执行完毕！"));
  // The question is missing from this list although it was asked, which shows that it comes before
  // the end line is logged.
  EXPECT_THAT(desktop.SinceLastLog(),
              ElementsAre(StartsWith("执行基础资料引入完毕："), "引入操作，执行完毕！"));
  // No is preselected, so pressing Enter by habit writes no file.
  EXPECT_EQ(desktop.last_default, Answer::kNo);

  const auto errors = Open(*window.dialog_answer);
  // The file starts from the installed template, whose own sheet stays behind the list of faults.
  ASSERT_THAT(errors->SheetNames(), ElementsAre("错误原因_Schema", "说明"));
  const Worksheet& sheet = errors->Sheet("错误原因_Schema");
  EXPECT_EQ(sheet.Text(1, 1), "错误原因");
  EXPECT_EQ(sheet.ColorIndex(1, 1), 6);
  EXPECT_THAT(ColumnTexts(sheet, 1),
              ElementsAre(StartsWith("基础资料【币别】第2行"), StartsWith("基础资料【币别】第4行"),
                          StartsWith("基础资料【仓库】第3行")));
  // As another program reads it: all text in 9 points, in a column as wide as its longest fault.
  const SheetDump dumped = DumpWorkbook(*window.dialog_answer).Sheet("错误原因_Schema");
  EXPECT_EQ(dumped.column_widths.at("A"), 56);
  // Four cells have a style: the header and the three faults.
  EXPECT_THAT(dumped.styles, AllOf(SizeIs(4), Each(Pair(_, "9 none @"))));
  EXPECT_THAT(dumped.column_formats, AllOf(SizeIs(20), Each(Pair(_, "@"))));
  EXPECT_THAT(dumped.comments, ElementsAre(Pair("A1", "错误原因")));
  EXPECT_THAT(dumped.comment_boxes, ElementsAre(Pair("A1", "hidden 300 50")));
}

TEST_F(ImportRunTest, AnErrorWorkbookThatIsNotWrittenSaysSoUnlessItWasCancelled) {
  ExportFaultySheets();
  // Without a name from the file dialog, answering yes to the question still counts as cancelling,
  // as the first call below shows.
  const auto boxes_after_yes = [&] {
    desktop.answers = {Answer::kYes};
    EXPECT_FALSE(Import({"币别"}));
    return desktop.messages;
  };
  EXPECT_THAT(boxes_after_yes(), ElementsAre(_, "引入操作，执行完毕！"));

  window.dialog_answer = folder.Write("errors.xlsx", "old");
  // Lets the error workbook be built and fails just its copy to the chosen place, so the old file
  // there must survive.
  files.disk_full = [](std::string_view path) { return path.ends_with("errors.xlsx"); };
  EXPECT_THAT(boxes_after_yes(), ElementsAre(_, "引出失败！复制文件失败。", _));

  // The disk has to work again, or the next message could come from the copy and not from the
  // template that cannot be opened.
  files.disk_full = nullptr;
  folder.Write("Common/TemplateFile/Export.xlsx", "no workbook");
  EXPECT_THAT(boxes_after_yes(), ElementsAre(_, MatchesRegex("引出失败！\\(.+\\)"), _));
  EXPECT_EQ(folder.Read("errors.xlsx"), "old");

  // Nor does a draft that cannot be saved, though it holds a whole copy of the template.
  InstallTemplate({"说明"});
  ScriptExcel();
  // Now the workbook already fails when the draft is saved, before any copy to the chosen place,
  // so the message carries the reason of the save.
  scripted_excel.disk_full = true;
  EXPECT_THAT(boxes_after_yes(),
              ElementsAre(_, "引出失败！(保存文件失败，原因：无法保存工作簿：磁盘空间不足。)", _));
  EXPECT_EQ(folder.Read("errors.xlsx"), "old");
}

TEST_F(ImportRunTest, ACheckCreatesTheCustomClassAndPropertyThatTheWorkbookNames) {
  ASSERT_TRUE(Export({"项目"}));
  // Name, number and id are all unknown to the account set, so the check must make a new class. It
  // gets the id 3005 and not the 3077 of the workbook: the new id is given by the account set.
  EditSchema("项目", "ClassName", "FCaption", "工程");
  EditSchema("项目", "ClassNumber", "FCaption", "GC");
  EditSchema("项目", "ClassTypeID", "FCaption", "3077");
  EditSchema("项目", "F_104", "FIsShownList", "True");
  const AccountSetDump sample = Dump();
  EXPECT_TRUE(Check({"项目"})) << desktop.import_log.text;
  // With its rights and menu entry, which every new class gets, and a place among the detail items
  // of accounts.
  EXPECT_THAT(ChangesSince(sample), Each(AnyOf(StartsWith("+ "), EndsWith(": F3005 (none) → 0"))));
  // Builds the expected line of one property. The same name goes into all three languages, and the
  // id also gives the column: 104 is stored in F_104.
  const auto property = [](std::int32_t id, std::string_view name, std::string_view type,
                           std::string_view source, std::string_view listed = "False") {
    return Concat("+ t_ItemPropDesc FItemClassID=3005|FPropID=", id, "|FName=", name,
                  "|FName_cht=", name, "|FName_en=", name, "|FSQLColumnName=F_", id, '|', type,
                  "|FBehavior=|FViewMask=0|FIsShownList=", listed, '|', source,
                  "|FPageName=9.自定义|FPageName_cht=9.自定义|FPageName_en=9.自定义");
  };
  const std::string_view reference =
      "FDataType=3|FPrecision=0|FScale=0|FActualType=3|FActualSize=40";
  const std::string_view no_source = "FSearch=0|FSrcTable=|FSrcField=|FDisplayField=";
  // The first comparison has shown that everything new is an addition, or the column F3005 with 0.
  // This one leaves out the tables for rights and menus and spells out the rest.
  EXPECT_THAT(
      Changes(sample, Dump(),
              {"FModifyTime", "t_ObjectType.*", "t_ObjectAccessType.*", "t_ObjectAccess.*",
               "t_FieldObject.*", "t_AccessRowData.*", "t_DataAccess.*", "Access_t_ItemDefine.*",
               "t_FunctionMenu.*"}),
      ElementsAre(
          "+ t_ItemClass FItemClassID=3005|FNumber=GC|FName=工程|FName_cht=工程|FName_en=工程|"
          "FSQLTableName=t_Item_3005|FVersion=0|FType=1|FRemark=",
          "t_ItemDetail FDetailID=1: F3005 (none) → 0",
          "t_ItemDetail FDetailID=2: F3005 (none) → 0",
          "t_ItemDetail FDetailID=3: F3005 (none) → 0",
          property(101, "项目经理", reference,
                   "FSearch=3|FSrcTable=t_Item|FSrcField=FItemID|FDisplayField=FName"),
          property(102, "项目状态", reference,
                   "FSearch=10001|FSrcTable=t_SubMessage|FSrcField=FInterID|FDisplayField=FName"),
          property(103, "开工日期",
                   "FDataType=7|FPrecision=100|FScale=0|FActualType=7|FActualSize=100", no_source),
          property(104, "预算", "FDataType=5|FPrecision=100|FScale=0|FActualType=5|FActualSize=100",
                   no_source, "True"),
          "+ table t_Item_3005"));

  ASSERT_TRUE(Export({"客户"}));
  // Exported from the sample books and checked against blank ones, so the customers' property is
  // missing there. The check fails in the end, yet the property it made remains.
  SwitchTo(Books::kBlank);
  const AccountSetDump blank = Dump();
  EXPECT_FALSE(Check({"客户"}));  // Their accounts are missing; the property is made before that.
  EXPECT_THAT(ChangesSince(blank),
              ElementsAre("+ t_ItemPropDesc FItemClassID=1|FPropID=101|FName=客户等级|"
                          "FName_cht=客户等级|FName_en=客户等级|FSQLColumnName=F_101|FDataType=200|"
                          "FPrecision=20|FScale=0|FActualType=200|FActualSize=20|FBehavior=NULL|"
                          "FViewMask=0|FIsShownList=False|FSearch=0|FSrcTable=|FSrcField=|"
                          "FDisplayField=|FPageName=9.自定义|FPageName_cht=9.自定义|"
                          "FPageName_en=9.自定义"));
}

// A class that the account set lacks is made only for an id of the ranges of new classes. Each id
// is a security object here, so that the range alone decides.
TEST_F(ImportRunTest, OnlyAnIdOfTheRangesOfNewClassesMakesTheMissingClass) {
  ASSERT_TRUE(Export({"项目"}));
  EditSchema("项目", "ClassName", "FCaption", "工程");
  EditSchema("项目", "ClassNumber", "FCaption", "GC");
  // Each limit is tried from both sides: 1000 to 2000 makes the class, 2001 to 2999 does not, and
  // 3000 does again.
  const struct {
    std::int32_t id;
    bool makes;
  } cases[] = {{999, false},  {1000, true},  {2000, true},
               {2001, false}, {2999, false}, {3000, true}};
  std::optional<Names> made;  // The same class, whichever id it had.
  for (const auto& [id, makes] : cases) {
    SCOPED_TRACE(id);
    // Starts from the sample again, so the class made in one pass cannot be found by its name in
    // the next. The workbook keeps its edits.
    SwitchTo(Books::kSample);
    // Added before the dump, so this row does not show up among the changes made by the check.
    Run(Concat("INSERT t_ObjectType (FObjectType, FObjectID, FName) VALUES (3, ", id,
               ", N'工程')"));
    const AccountSetDump sample = Dump();
    EditSchema("项目", "ClassTypeID", "FCaption", Concat(id));
    EXPECT_EQ(Check({"项目"}), makes);
    const Names changes = ChangesSince(sample);
    if (makes) {
      EXPECT_THAT(
          Log(), ElementsAre("校验【项目】开始。", "【项目】未校验出明显错误，可以进行引入操作！"));
      EXPECT_THAT(changes,
                  testing::Contains("+ t_ItemClass FItemClassID=3005|FNumber=GC|FName=工程|"
                                    "FName_cht=工程|FName_en=工程|"
                                    "FSQLTableName=t_Item_3005|FVersion=0|FType=1|FRemark="));
      if (!made) made = changes;
      // Whatever id the workbook gives, the class becomes 3005 with the same properties, so the
      // results must agree line for line.
      EXPECT_EQ(changes, *made);
    } else {
      // Outside the ranges no class is made, and the failure shows up one step later, at the first
      // custom field, which finds no table to go into.
      EXPECT_THAT(Log(), ElementsAre("校验【项目】开始。",
                                     Concat("校验【项目】失败！(类别 ", id,
                                            " 没有属性表，无法添加自定义字段【项目经理】)"),
                                     "【项目】数据存在错误或无引入数据，请确认后再行引入!"));
      EXPECT_THAT(changes, IsEmpty());
    }
  }
}

TEST_F(ImportRunTest, ACustomClassIsFoundByItsNameWhateverItsIdWas) {
  ASSERT_TRUE(Export({"项目"}));
  // The id no longer fits the class of the account set, but the name still does. The class must be
  // found through it instead of being made a second time.
  EditSchema("项目", "ClassTypeID", "FCaption", "3077");
  SetCell("项目", 4, "名称", "网店重建");
  LogOnWithout("1 = 0");  // An administrator would also pass the check for the wrong id.
  const AccountSetDump before = Dump();
  EXPECT_TRUE(Import({"项目"})) << desktop.import_log.text;
  // The full name is built from the name, so it changes with it although only one cell was edited.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("t_Item FItemID=903: FName 网店改版 → 网店重建; FFullName 网店改版 → 网店重建"));
}

TEST_F(ImportRunTest, AFailedSearchForTheNameFailsTheClass) {
  ASSERT_TRUE(Export({"项目"}));
  // A failed search must not count as a name that was not found, since that answer would lead to a
  // second class of the same name.
  FailBatchesWith("Select FItemClassID from t_ItemClass where FName = ");
  EXPECT_FALSE(Import({"项目"}));
  EXPECT_THAT(Log(), ElementsAre(_, "引入【项目】失败！(数据库故障)", "引入【项目】失败。"));
}

TEST_F(ImportRunTest, TheGoodsAuxiliaryPropertiesAreNeverFoundByAName) {
  ASSERT_TRUE(Export({"项目"}));
  // In the tests above a foreign id gives way to the name. Here it must not: the class 项目 could be
  // used by this user, so the refusal proves that the id was kept.
  EditSchema("项目", "ClassTypeID", "FCaption", "3333");
  LogOnWithout("FObjectType = 1099");  // The class of that name would be granted.
  EXPECT_FALSE(Check({"项目"}));
  EXPECT_THAT(Log(), testing::Contains("校验【项目】失败！(没有权限)"));
}

TEST_F(ImportRunTest, AMalformedCustomFieldFailsTheClassWithItsReason) {
  ASSERT_TRUE(Export({"项目"}));
  EditSchema("项目", "ClassName", "FCaption", "工程");
  EditSchema("项目", "ClassNumber", "FCaption", "GC");
  // The whole text is looked up as the name of one table. There is none of that name, so the field
  // is refused and the text appears unchanged in the message.
  EditSchema("项目", "F_101", "FSrcTableName", "t_Item; DROP TABLE t_Settle");
  const AccountSetDump sample = Dump();
  EXPECT_FALSE(Check({"项目"}));
  EXPECT_THAT(Log(), ElementsAre("校验【项目】开始。",
                                 "校验【项目】失败！(自定义字段【F_101】不正确，来源表不存在："
                                 "t_Item; DROP TABLE t_Settle)",
                                 "【项目】数据存在错误或无引入数据，请确认后再行引入!"));
  // The class itself was new and would have been made, but the bad field leaves nothing behind,
  // not even the class without its fields.
  EXPECT_THAT(ChangesSince(sample), IsEmpty());
}

TEST_F(ImportRunTest, OnlyWhatTheWorkbookCreatesIsVetted) {
  ASSERT_TRUE(Export({"项目"}));
  // These entries would all be refused for a new class. The project class and its properties exist
  // already, so nothing is created from them and they must not stand in the way of the records.
  EditSchema("项目", "F_101", "FTrueType", "");
  EditSchema("项目", "F_101", "FViewMask", "");
  EditSchema("项目", "F_102", "FSrcTableName", "t_Missing");
  EditSchema("项目", "F_104", "FTrueType", "Decimal");
  SetCell("项目", 2, "名称", "改名");
  const AccountSetDump sample = Dump();
  EXPECT_TRUE(Check({"项目"})) << desktop.import_log.text;
  EXPECT_THAT(ChangesSince(sample), IsEmpty());
  EXPECT_TRUE(Import({"项目"})) << desktop.import_log.text;
  // One cell changes three values in two records: the child 902 carries its parent's name in its
  // full name, so 门店建设_西湖店装修 follows to 改名_西湖店装修.
  EXPECT_THAT(ChangesSince(sample),
              ElementsAre("t_Item FItemID=901: FName 门店建设 → 改名; FFullName 门店建设 → 改名",
                          "t_Item FItemID=902: FFullName 门店建设_西湖店装修 → 改名_西湖店装修"));

  // A new class takes the numbers of its fields as they stand.
  const AccountSetDump imported = Dump();
  // The same faulty entries now describe a class to be made, so they count. The check stops at the
  // first of them, the empty FTrueType of F_101.
  EditSchema("项目", "ClassName", "FCaption", "工程");
  EditSchema("项目", "ClassNumber", "FCaption", "GC");
  EXPECT_FALSE(Check({"项目"}));
  EXPECT_THAT(Log(), testing::Contains(
                         "校验【项目】失败！(自定义字段【F_101】不正确，FTrueType 不是数字：)"));
  EXPECT_THAT(ChangesSince(imported), IsEmpty());
}

TEST_F(ImportRunTest, ANewPropertyTakesAKeyOfItsOwnAndNoneOfTheNumbersOfItsLine) {
  ASSERT_TRUE(Export({"客户"}));
  // The new caption makes this a property that the customers do not have, while its key F_101
  // still belongs to an existing one.
  EditSchema("客户", "F_101", "FCaption", "客户级别");
  EditSchema("客户", "F_101", "FTrueType", "");
  EditSchema("客户", "F_101", "FViewMask", "必填");
  // Has to be the last edit of this line: the edits find it by the key F_101, which is gone
  // afterwards.
  EditSchema("客户", "F_101", "FKey", "F_X1");
  // Renames the caption itself, so the next call must already look for the column under its new
  // name.
  SetCell("客户", 1, "客户等级", "客户级别");
  SetCell("客户", 3, "客户级别", "VIP");
  const AccountSetDump sample = Dump();
  // The check makes the property as F_102, the next free key, whatever the workbook says. It adds
  // the column with NULL for each customer; the values have to wait for the import.
  EXPECT_TRUE(Check({"客户"})) << desktop.import_log.text;
  const auto organization = [](std::int32_t id, std::string_view value) {
    return Concat("t_Organization FItemID=", id, ": F_102 ", value);
  };
  // F_101 keeps its values.
  EXPECT_THAT(ChangesSince(sample),
              ElementsAre("+ t_ItemPropDesc FItemClassID=1|FPropID=102|FName=客户级别|"
                          "FName_cht=客户级别|FName_en=客户级别|FSQLColumnName=F_102|FDataType=200|"
                          "FPrecision=20|FScale=0|FActualType=200|FActualSize=20|FBehavior=NULL|"
                          "FViewMask=0|FIsShownList=False|FSearch=0|FSrcTable=|FSrcField=|"
                          "FDisplayField=|FPageName=9.自定义|FPageName_cht=9.自定义|"
                          "FPageName_en=9.自定义",
                          organization(102, "(none) → NULL"), organization(103, "(none) → NULL"),
                          organization(104, "(none) → NULL"), organization(106, "(none) → NULL")));

  const AccountSetDump checked = Dump();
  EXPECT_TRUE(Import({"客户"})) << desktop.import_log.text;
  const auto contact = [](std::int32_t id) {
    return Concat(
        "t_Contact FID=", id,
        ": FPhone NULL → ; FFax NULL → ; FQQNum NULL → ; FPhoto NULL → ; FAddress NULL → ");
  };
  // Customer 104 does not appear, so its new column is still NULL, while 102 takes the VIP written
  // above. The contacts' fields turn from NULL into empty text, which the dump counts as a change.
  EXPECT_THAT(ChangesSince(checked),
              ElementsAre(contact(1), contact(2), contact(3), organization(102, "NULL → VIP"),
                          organization(103, "NULL → B"), organization(106, "NULL → A")));
}

TEST_F(ImportRunTest, NoCustomFieldThatACheckCreatesSpoilsALaterExport) {
  ASSERT_TRUE(Export({"项目"}));
  // Takes each user table and view once as the source of the field, since a later export has to
  // read through whatever source a check has accepted.
  for (const std::string& table : Rows("SELECT name FROM sysobjects WHERE type IN ('U', 'V')")) {
    // The bracket and the quote would end a quoted name and a string in SQL. The export succeeds
    // only if it quotes such a caption as plain text.
    EditSchema("项目", "F_101", "FCaption", table + "]'); DROP TABLE t_Item --");
    EditSchema("项目", "F_101", "FSrcTableName", table);
    // The result is ignored on purpose: a check may refuse some of these sources. The count below
    // makes sure that more than ten were accepted, so the export really meets them.
    Check({"项目"});
  }
  EXPECT_GT(Scalar("SELECT COUNT(*) FROM t_ItemPropDesc WHERE FName LIKE '%DROP%'").ToInt(), 10);
  EXPECT_TRUE(Export({"项目"})) << desktop.export_log.text;
}

}  // namespace
}  // namespace tav::test
