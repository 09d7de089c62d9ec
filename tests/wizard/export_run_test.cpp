/*
 * Drives the wizard's export and template buttons and compares four results of a run: the workbook
 * on disk, the log, the message boxes and the file that was there before. The path in `book` links
 * the steps, since the runs write to it and Open(book) and Cells() read it back. Most tests first
 * put a text file at the target, then make a statement, a disk write or a right fail, and look at
 * which of the two files is left. A failure inside a class's own writing costs that class alone,
 * while one in the run's own steps keeps the old file.
 */
#include <filesystem>
#include <map>
#include <regex>

#include "common/text.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;

class ExportRunTest : public WizardFixture {
 protected:
  // Plain text instead of a workbook lets a simple comparison show whether a run has touched the
  // file. Both helpers use the fixed name book.xlsx, so they do not follow a test that points
  // `book` elsewhere.
  void WriteOldBook() { folder.Write("book.xlsx", "old"); }
  bool OldBookIsIntact() { return folder.Read("book.xlsx") == "old"; }

  // Every cell of the workbook, or of the two sheets of one class.
  std::string Cells(std::string_view class_name = {}) {
    // Reads the file from the disk again on each call, so the text belongs to the latest run and
    // not to an earlier one.
    const auto saved = Open(book);
    std::string cells;
    for (const std::string& name : saved->SheetNames()) {
      // Compares whole names, so 币别 takes in 币别 and 币别_Schema but no sheet whose name merely
      // begins alike. A class without a schema sheet simply yields one sheet.
      if (!class_name.empty() && name != class_name && name != Concat(class_name, "_Schema")) {
        continue;
      }
      const Worksheet& sheet = saved->Sheet(name);
      for (std::int32_t row = 1; row <= sheet.UsedRows(); ++row) {
        // The sheet's name in front of each row lets a pattern such as `客户:[^\n]*刘洋` tie a value
        // to its sheet, because [^\n] cannot cross into the next row.
        Append(cells, name, ':', Join(RowTexts(sheet, row), "|"), '\n');
      }
    }
    return cells;
  }
};

TEST_F(ExportRunTest, WritesTheTickedClassesOverTheOldFileAndLogsEach) {
  WriteOldBook();
  // The classes are ticked in the reverse of the order in which the log below reports them: the
  // run follows its own order of classes. The blanks around the path must be gone from the text
  // box afterwards.
  EXPECT_TRUE(Click(&WizardEvents::cmdExport_Click, {"收支类别", "币别"}, " " + book + " "));
  EXPECT_THAT(desktop.export_log.Lines(),
              ElementsAre("执行基础资料引出：", StartsWith("开始时间:"), "正在引出币别......",
                          "引出【币别】完毕！成功引出行数：3", "正在引出收支类别......",
                          "引出【收支类别】完毕！成功引出行数：4", "执行基础资料引出完毕：",
                          StartsWith("结束时间:")));
  EXPECT_THAT(desktop.messages, ElementsAre("引出操作，执行完毕！"));
  // The box appears after the end line is logged, so a user who reads the log while the box is
  // open sees it complete.
  EXPECT_THAT(desktop.SinceLastLog(), ElementsAre(StartsWith("执行基础资料引出完毕：\r\n结束时间:"),
                                                  "引出操作，执行完毕！"));
  EXPECT_EQ(window.export_file.text, book);
  // 收支类别 has no schema sheet, so two classes give three sheets here. Code that expects a pair for
  // each class would fail on it.
  EXPECT_THAT(Open(book)->SheetNames(), UnorderedElementsAre("币别", "币别_Schema", "收支类别"));

  // The counts were 3 and 4 above. With this option set, one line must end in 4 and another in 5,
  // so the same two classes now give nine rows instead of seven.
  window.options.bProhibit = true;
  EXPECT_TRUE(Export({"币别", "收支类别"}));
  EXPECT_THAT(ClassLines(desktop.export_log), IsSupersetOf({EndsWith("：4"), EndsWith("：5")}));
}

TEST_F(ExportRunTest, OnlyTheCustomersGetContacts) {
  ASSERT_TRUE(Export({"客户", "物料"}));
  EXPECT_THAT(Cells(), AllOf(ContainsRegex("客户:[^\n]*刘洋"), ContainsRegex("物料:[^\n]*红色/M")));

  // The contact table is optional: without it the export must still succeed and just leave the
  // contacts out.
  Run("DROP TABLE t_Contact");
  ASSERT_TRUE(Export({"客户"}));
  EXPECT_THAT(Cells(), Not(HasSubstr("刘洋")));
}

TEST_F(ExportRunTest, ATemplateHasTheHeadersOfEveryClassAndNoRecords) {
  ASSERT_TRUE(Export(kAllClasses)) << desktop.export_log.text;
  // Has to be opened before `book` changes, as it is the reference for the headers. The template
  // then goes to an .xls file, so the comparison also spans the two formats.
  const auto data = Open(book);
  book = folder.Path("template.xls");
  ASSERT_TRUE(Template()) << desktop.export_log.text;

  // Unlike an export, a template that succeeds shows no box at all; the log is its only report.
  EXPECT_THAT(desktop.messages, IsEmpty());
  EXPECT_THAT(desktop.export_log.text,
              AllOf(StartsWith("执行基础资料模板引出：\r\n开始时间:"),
                    HasSubstr("正在引出模板【项目】......\r\n引出模板【项目】完毕！\r\n"
                              "执行基础资料模板引出完毕：\r\n结束时间:")));
  EXPECT_THAT(desktop.SinceLastLog(), ElementsAre(StartsWith("执行基础资料模板引出完毕：")));
  const auto headers = Open(book);
  ASSERT_EQ(headers->SheetNames(), data->SheetNames());
  for (const std::string& name : kAllClasses) {
    EXPECT_EQ(RowTexts(headers->Sheet(name), 1), RowTexts(data->Sheet(name), 1)) << name;
    EXPECT_EQ(headers->Sheet(name).UsedRows(), 1) << name;
  }
}

TEST_F(ExportRunTest, AClassMayBeNamedLikeOneOfTheWorkbooksOwnSheets) {
  // Excel compares sheet names without regard to case, so this class collides with the Sheet2 that
  // a new workbook may bring along.
  Run("UPDATE t_ItemClass SET FName = 'sheet2' WHERE FItemClassID = 5");
  ASSERT_TRUE(Export({"sheet2"}));
  EXPECT_THAT(Open(book)->SheetNames(), UnorderedElementsAre("sheet2", "sheet2_Schema"));

  // Here the template already holds a sheet with the class's name and one that differs from its
  // schema sheet in case alone. The export must end with its own two sheets and real records, and
  // none of the template's four sheets may remain as such.
  InstallTemplate({"说明", "币别", "币别_SCHEMA", "~1"});
  ASSERT_TRUE(Export({"币别"}));
  EXPECT_THAT(Open(book)->SheetNames(), UnorderedElementsAre("币别", "币别_Schema"));
  EXPECT_THAT(Cells(), AllOf(HasSubstr("美元"), Not(HasSubstr("模板"))));
}

TEST_F(ExportRunTest, OnlyADataExportOfItsFormatStartsFromTheInstalledTemplate) {
  WriteOldBook();
  // Text in place of the template makes a run fail if it opens the template, which shows who uses
  // it.
  folder.Write("Common/TemplateFile/Export.xlsx", "no workbook");
  EXPECT_FALSE(Export({"币别"}));
  EXPECT_THAT(desktop.messages, ElementsAre("引出失败！"));
  EXPECT_TRUE(OldBookIsIntact());

  // The broken template is still installed, yet both runs succeed. The second differs from the
  // failed export above in the target's extension, so .xls does not start from the template.
  EXPECT_TRUE(Template());
  EXPECT_TRUE(Click(&WizardEvents::cmdExport_Click, {"币别"}, folder.Path("book.xls")));
}

TEST_F(ExportRunTest, NamesLoseTheirLineBreaksBeforeAnExportOrACheckButNotBeforeATemplate) {
  // The currency's name gets the characters 13, 10, 0 and 9 in a row; the expected result keeps
  // just the tab. In [odd]] name] the doubled bracket stands for one, so the table is called `odd]
  // name`, which tests the quoting of table names.
  Run("UPDATE t_Currency SET FName = N'美' + char(13) + char(10) + char(0) + char(9) + N'元'"
      " WHERE FNumber = 'USD'"
      " UPDATE t_Stock SET FName = N'成品' + char(10) + N'仓' WHERE FItemID = 501"
      " CREATE TABLE [odd]] name] (FName varchar(20)) INSERT [odd]] name] VALUES ('a' + char(10))");
  const AccountSetDump before = Dump();
  ASSERT_TRUE(Template());
  EXPECT_THAT(ChangesSince(before), IsEmpty());

  // A class beyond those of the clean-up keeps its names, however its table is named.
  Run("UPDATE t_ItemClass SET FSQLTableName = 'odd] name' WHERE FItemClassID = 2"
      " CREATE TABLE t_Other (FName varchar(20)) INSERT t_Other VALUES ('b' + char(10))"
      " SET IDENTITY_INSERT t_ItemClass ON"
      " INSERT t_ItemClass (FItemClassID, FNumber, FName, FSQLTableName)"
      " VALUES (9, '009', N'其他', 't_Other')"
      " SET IDENTITY_INSERT t_ItemClass OFF");
  const AccountSetDump renamed = Dump();
  // Just the currencies are ticked, but the names of the stocks and of the table `odd] name`
  // change too: the names are treated for the whole account set, not for the ticked classes. The
  // break in t_Other stays, as class 9 is not among those treated.
  ASSERT_TRUE(Export({"币别"}));
  // Each table of a class's records, whatever its name, and nothing else.
  EXPECT_THAT(ChangesSince(renamed),
              ElementsAre("- odd] name FName=a\n", "+ odd] name FName=a",
                          Concat("t_Currency FCurrencyID=2: FName 美\r\n", '\0', "\t元 → 美\t元"),
                          "t_Stock FItemID=501: FName 成品\n仓 → 成品仓"));

  // The export has already removed the breaks, so the check needs a new one to work on.
  Run("UPDATE t_Currency SET FName = N'美' + char(10) + N'元' WHERE FNumber = 'USD'");
  const AccountSetDump broken = Dump();
  EXPECT_TRUE(Check({"币别"}));
  EXPECT_THAT(ChangesSince(broken), ElementsAre("t_Currency FCurrencyID=2: FName 美\n元 → 美元"));
}

TEST_F(ExportRunTest, ADeniedClassIsLeftOutAndTheOthersAreSaved) {
  // The window refuses the currencies, the wizard class the goods auxiliary properties.
  LogOnWithout("FObjectType = 1 OR FObjectType = 3 AND FObjectID = 4");
  WriteOldBook();
  // The result is false as soon as one class is refused, although the workbook with the remaining
  // class is saved. A caller cannot take false to mean that no file was written.
  EXPECT_FALSE(Export({"币别", "商品辅助属性", "仓库"}));
  EXPECT_THAT(ClassLines(desktop.export_log),
              ElementsAre("引出【币别】失败！(没有权限)", _, "引出【商品辅助属性】失败！(没有权限)",
                          _, StartsWith("引出【仓库】完毕！")));
  EXPECT_THAT(Open(book)->SheetNames(), UnorderedElementsAre("仓库", "仓库_Schema"));

  EXPECT_FALSE(Template());
  EXPECT_THAT(ClassLines(desktop.export_log),
              AllOf(testing::Contains("引出【币别】模板失败！(没有权限)"),
                    testing::Contains("引出【商品辅助属性】模板失败！(没有权限)"),
                    Not(testing::Contains("引出模板【商品辅助属性】完毕！"))));

  WriteOldBook();
  // With the single class refused there is nothing to save, so the old file stays and the box
  // reports a failure instead of the end of the run.
  EXPECT_FALSE(Export({"币别"}));
  EXPECT_THAT(desktop.messages, ElementsAre("引出失败！"));
  EXPECT_TRUE(OldBookIsIntact());
}

TEST_F(ExportRunTest, AFailedClassIsLoggedAndTheOthersAreSavedOverAnyOldFile) {
  FailBatchesWith("t_BarCode");
  // The pass without an old file must come first, since each pass leaves a workbook at the target.
  for (const bool old_book : {false, true}) {
    SCOPED_TRACE(old_book);
    if (old_book) WriteOldBook();
    EXPECT_FALSE(Export({"币别", "物料", "收支类别"}));
    EXPECT_THAT(desktop.export_log.Lines(),
                ElementsAre("执行基础资料引出：", StartsWith("开始时间:"), "正在引出币别......",
                            "引出【币别】完毕！成功引出行数：3", "正在引出物料......",
                            Concat("引出【物料】失败！(第2页数据：", kFault, ')'),
                            "正在引出收支类别......", "引出【收支类别】完毕！成功引出行数：4",
                            "执行基础资料引出完毕：", StartsWith("结束时间:")));
    EXPECT_THAT(desktop.messages, ElementsAre("引出操作，执行完毕！"));
    // A class that fails midway keeps its sheets and the rows written before the fault, whereas a
    // refused class gets no sheets. The first page of the materials is therefore still found
    // below.
    EXPECT_THAT(Open(book)->SheetNames(),
                UnorderedElementsAre("币别", "币别_Schema", "物料", "物料_Schema", "收支类别"));
    EXPECT_THAT(Cells(), AllOf(HasSubstr("美元"), HasSubstr("纯棉T恤"), HasSubstr("差旅支出")));
  }
}

TEST_F(ExportRunTest, AFailureBeyondTheClassesOwnWritingEndsTheRunAndKeepsTheOldFile) {
  WriteOldBook();
  // This statement runs before the customers' own writing begins, which is why the log has no
  // 正在引出客户 line. The fault ends the run: 收支类别 is never reached, no box appears and the finished
  // currencies are not saved.
  FailBatchesWith("OBJECT_ID(N't_Contact')");
  EXPECT_FALSE(Export({"币别", "客户", "收支类别"}));
  EXPECT_THAT(ClassLines(desktop.export_log),
              ElementsAre("正在引出币别......", "引出【币别】完毕！成功引出行数：3",
                          Concat("引出【客户】失败！(", kFault, ") Erl=0")));
  EXPECT_THAT(desktop.messages, IsEmpty());
  EXPECT_TRUE(OldBookIsIntact());
}

TEST_F(ExportRunTest, AFailedTemplateEndsTheRun) {
  WriteOldBook();
  FailBatchesWith("t_ExpImpWizardInfo");
  EXPECT_FALSE(Template());
  // The first line announces the currencies and the second reports their failure. No other class
  // follows, in contrast to a refused class, after which a template goes on.
  EXPECT_THAT(ClassLines(desktop.export_log),
              ElementsAre(_, AllOf(StartsWith("引出【币别】模板失败！("), HasSubstr(kFault))));
  EXPECT_TRUE(OldBookIsIntact());
}

TEST_F(ExportRunTest, ATargetThatCannotBeReplacedStopsTheRunAtItsStart) {
  WriteOldBook();
  // The run reports a write-protected target just as it reports one that is open elsewhere. The
  // permission lasts through both passes, so the old file is written once.
  std::filesystem::permissions(book, std::filesystem::perms::owner_read);
  for (const auto button : {&WizardEvents::cmdExport_Click, &WizardEvents::cmdTemplate_Click}) {
    EXPECT_FALSE(Click(button, {"币别"}, book));
    EXPECT_THAT(desktop.messages, ElementsAre("文件已被打开,请关闭文件后重试", "引出失败！"));
    // The target is tested before the start line is logged, so the log stays empty.
    EXPECT_EQ(desktop.export_log.text, "");
    EXPECT_TRUE(OldBookIsIntact());
  }
}

TEST_F(ExportRunTest, WithoutExcelTheRunEndsAfterItsStartLine) {
  WriteOldBook();
  UninstallExcel();
  for (const auto button : {&WizardEvents::cmdExport_Click, &WizardEvents::cmdTemplate_Click}) {
    EXPECT_FALSE(Click(button, {"币别"}, book));
    EXPECT_THAT(desktop.messages, ElementsAre("系统未安装Excel软件,引出失败！"));
    // Exactly two lines: the run has begun its log before it finds Excel missing, and it adds no
    // end line.
    EXPECT_THAT(desktop.export_log.Lines(), ElementsAre(_, StartsWith("开始时间:")));
    EXPECT_TRUE(OldBookIsIntact());
  }
}

// The pictures are the class's own writing; the save and the copy are the run's.
TEST_F(ExportRunTest, AFullDiskFailsThePicturesClassOrLeavesTheOldFile) {
  for (const auto button : {&WizardEvents::cmdExport_Click, &WizardEvents::cmdTemplate_Click}) {
    // Each pass fails one write, the next one in order. If a run makes four writes, passes 1 to 4
    // each break one of them, and pass 5 meets no fault and ends the loop.
    for (int full_at = 1;; ++full_at) {
      SCOPED_TRACE(full_at);
      WriteOldBook();
      // Pictures left by the pass before could change which files are written, and with them the
      // numbering of the writes.
      std::filesystem::remove_all(folder.Path("图片"));
      int writes = 0;
      std::string full;
      // Counts the writes and fails exactly one, keeping its path because the expected outcome
      // depends on which file it was.
      files.disk_full = [&](std::string_view path) {
        if (++writes != full_at) return false;
        full = path;
        return true;
      };
      const bool succeeded = Click(button, {"物料"}, book);
      if (writes < full_at) {
        // The second condition catches a hook that is never called: the loop would otherwise end
        // in its first pass without having tested a fault.
        EXPECT_TRUE(succeeded && full_at > 1);
        break;
      }
      EXPECT_FALSE(succeeded);
      if (full.starts_with(folder.Path("图片"))) {
        EXPECT_THAT(ClassLines(desktop.export_log),
                    ElementsAre(_, StartsWith("引出【物料】失败！(第3行AX列：")));
        EXPECT_THAT(desktop.export_log.Lines().back(), StartsWith("结束时间:"));
        EXPECT_THAT(desktop.messages, testing::Contains("引出操作，执行完毕！"));
        EXPECT_THAT(Open(book)->SheetNames(), testing::Contains("物料"));
      } else {
        // Of the run's own steps, only an export's copy over the target is followed by its end.
        const bool ends = button == &WizardEvents::cmdExport_Click && full == book;
        EXPECT_THAT(desktop.export_log.Lines().back(),
                    StartsWith(ends ? "结束时间:" : "引出失败！"));
        // testing::Value turns the matcher into a bool, so one line demands the box when `ends` is
        // true and forbids it otherwise.
        EXPECT_EQ(testing::Value(desktop.messages, testing::Contains("引出操作，执行完毕！")),
                  ends);
        EXPECT_TRUE(OldBookIsIntact());
      }
    }
  }
}

TEST_F(ExportRunTest, ACopyThatFailsIsLoggedBeforeTheEndLineAndLeavesTheOldFile) {
  WriteOldBook();
  // Fails writes to the target alone, so the workbook itself is completed first and just the last
  // copy goes wrong.
  files.disk_full = [&](std::string_view path) { return path == book; };
  EXPECT_FALSE(Export({"币别"}));
  EXPECT_THAT(desktop.export_log.Lines(),
              ElementsAre("执行基础资料引出：", StartsWith("开始时间:"), "正在引出币别......",
                          "引出【币别】完毕！成功引出行数：3", "引出失败！复制文件失败。",
                          "执行基础资料引出完毕：", StartsWith("结束时间:")));
  // The box is the same as after a success; the returned value and the log line are what reveal
  // that nothing was replaced.
  EXPECT_THAT(desktop.messages, ElementsAre("引出操作，执行完毕！"));
  EXPECT_THAT(desktop.SinceLastLog(),
              ElementsAre(StartsWith("执行基础资料引出完毕："), "引出操作，执行完毕！"));
  EXPECT_TRUE(OldBookIsIntact());
  // The temporary files must be gone after a failure as well.
  EXPECT_THAT(files.temp.List(), IsEmpty());
}

TEST_F(ExportRunTest, AWorkbookThatCannotBeSavedLeavesTheOldFile) {
  WriteOldBook();
  InWindow([&](WizardEvents& events) {
    Choose(Tab::kExport, {"币别"}, book);
    // The folder has to vanish between the choice and the click, hence the steps by hand instead
    // of Export(). std::filesystem::remove throws on a folder that still holds files, so nothing
    // may be left in it by then.
    std::filesystem::remove(files.temp.Path());
    EXPECT_FALSE(events.cmdExport_Click());
  });
  EXPECT_THAT(desktop.export_log.Lines().back(), StartsWith("引出失败！(保存文件失败，原因："));
  EXPECT_TRUE(OldBookIsIntact());
}

// A failed run leaves the old file, or replaces it by one in which each class that the log calls
// complete is whole; the statements give both. The last run, in the same window, shows that no
// failed one has narrowed what it selects.
TEST_F(ExportRunTest, WhicheverStatementFailsTheOldFileStaysOrEachCompleteClassIsWhole) {
  const Names classes = {"币别", "商品辅助属性", "客户", "物料", "收支类别"};
  ASSERT_TRUE(Export(classes));
  const std::string whole = Cells();
  std::map<std::string, std::string> whole_class;
  for (const std::string& name : classes) whole_class[name] = Cells(name);
  // From 引出【币别】完毕！成功引出行数：3 it takes 币别 and 完毕. regex_match needs the whole line to fit, so the
  // 正在引出 lines are passed over.
  const std::regex class_line("引出【(.+)】(完毕|失败)！.*");
  int kept = 0;
  int replaced = 0;
  InWindow([&](WizardEvents& events) {
    Choose(Tab::kExport, classes, book);
    // Emptied just before a run without a fault, so that its size gives the number of statements
    // to fail in turn.
    batches.clear();
    ASSERT_TRUE(events.cmdExport_Click());
    for (auto number = static_cast<std::int32_t>(batches.size()); number > 0; --number) {
      SCOPED_TRACE(batches[number - 1]);
      WriteOldBook();
      desktop.export_log.Clear();
      desktop.messages.clear();
      FailBatchNumber(number);
      // Some faults may be tolerated, but a run that calls itself successful must then have
      // written every cell.
      if (events.cmdExport_Click()) {
        EXPECT_TRUE(Cells() == whole);
        continue;
      }
      const Names lines = desktop.export_log.Lines();
      EXPECT_THAT(lines, testing::Contains(HasSubstr(kFault)));
      // The end line separates the two outcomes: without it the run broke off and must not have
      // touched the target; with it the target was replaced.
      if (lines.empty() || !lines.back().starts_with("结束时间:")) {
        ++kept;
        EXPECT_TRUE(OldBookIsIntact());
        continue;
      }
      ++replaced;
      EXPECT_THAT(desktop.messages, testing::Contains("引出操作，执行完毕！"));
      for (const std::string& line : lines) {
        std::smatch parts;
        if (!std::regex_match(line, parts, class_line)) continue;
        if (parts[2] == "完毕") {
          // A class reported as complete is compared with its sheets from the run without faults,
          // even if another class failed beside it.
          EXPECT_TRUE(Cells(parts[1].str()) == whole_class.at(parts[1].str())) << line;
        } else {
          EXPECT_THAT(line, HasSubstr(kFault));
        }
      }
    }
    ASSERT_TRUE(events.cmdExport_Click());
    EXPECT_EQ(Cells(), whole);
  });
  // Both outcomes must have occurred, or one branch of the loop would have passed without being
  // tried.
  EXPECT_GT(kept, 0);
  EXPECT_GT(replaced, 0);
}

}  // namespace
}  // namespace tav::test
