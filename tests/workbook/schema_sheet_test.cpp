#include "support/errors.h"
#include "support/workbook_dump.h"
#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class SchemaSheet : public ClassWorkbook {
 protected:
  WorkbookSchema ReadLines(const std::vector<Texts>& lines) {
    book = CurrentPlatform().excel.Add();
    WriteLines(book->AddSheet("甲_Schema"), lines);
    return engine.ImportSchema(Save(), "甲");
  }
};

TEST_F(SchemaSheet, DescribesTheClassAndItsFieldsInColumnOrder) {
  Schema schema{.ClassType = "Item", .ClassTypeID = 3001, .ClassName = "项目", .ClassRemark = ""};
  schema.pages.resize(2);
  schema.pages[0].fields = {
      {"F_101",
       {"经理", "F_101", "F_101", "t", true, "nvarchar(255)", 2, 2, "t_Item", "FItemID",
        "FName+FNumber", "FNumber", "9.自定义", 4, 3, false, 3002, "职员"}},
      {"FNumber", {"代码", "FNumber", "FNumber", "t", true, " Varchar(80) ", 1}}};
  book = CurrentPlatform().excel.Add();
  engine.ExportSchema(schema, *book, "项目");

  const SheetDump sheet = DumpWorkbook(Save()).Sheet("项目_Schema");
  Texts lines;
  for (const Texts& row : sheet.rows) lines.push_back(Join(row, "|"));
  EXPECT_THAT(
      lines, ElementsAre(
                 "FType|FKey|FFieldName|FCaption|FValueType|FNeedSave|FColIndex|FSrcTableName|"
                 "FSrcFieldName|FExpFieldName|FImpFieldName|FDefaultVal|FSearch|FItemPageName|"
                 "FTrueType|FPrecision|FSearchName|FIsShownList|FViewMask|FPage",
                 "ClassInfo|ClassType||Item||||||||||||||||",
                 "ClassInfo|ClassTypeID||3001||||||||||||||||",
                 "ClassInfo|ClassName||项目||||||||||||||||",
                 "ClassInfo|ClassRemark||||||||||||||||||", "PageInfo|Page1||Page1||||||||||||||||",
                 "FieldInfo|FNumber|FNumber|代码| Varchar(80) ||1||||||0|||0|0|0|0|1",
                 "FieldInfo|F_101|F_101|经理|nvarchar(255)||2|t_Item|FItemID|FName+FNumber|"
                 "FNumber||3002|9.自定义|3|4|职员|False|2|1",
                 "PageInfo|Page2||Page2||||||||||||||||"));
  EXPECT_TRUE(sheet.hidden);
  EXPECT_EQ(sheet.kinds.at("D3"), "text");
  EXPECT_EQ(sheet.column_formats.at("T"), "@");

  const WorkbookSchema read = engine.ImportSchema(path, "项目");
  EXPECT_EQ(read.ClassTypeID(), 3001);
  EXPECT_TRUE(read.attributes["ClassRemark"].IsNull());
  const Dictionary& field = (*read.FindPage(1))["f_101"];
  EXPECT_EQ(field.Count(), 20);
  EXPECT_EQ(field["FPrecision"], Value("4"));
  EXPECT_TRUE(field["FDefaultVal"].IsNull());
}

TEST_F(SchemaSheet, ReadsByHeaderAndLetsLaterLinesReplaceEarlierOnes) {
  const WorkbookSchema schema = ReadLines({{"FPage", "FCaption", "FKey", "FType"},
                                           {"", "", "Page1", "PAGEINFO"},
                                           {"1", "dropped", "FOld", "FieldInfo"},
                                           {"", "", "Page1", "PageInfo"},
                                           {"1", "first", "FName", "fieldinfo"},
                                           {"1", "skipped", "FNote", "Note"},
                                           {"1", "second", "FName", "FieldInfo"}});
  const WorkbookPage& page = *schema.FindPage(1);
  EXPECT_EQ(page.Count(), 1);
  EXPECT_EQ(page["FName"]["FCaption"], Value("second"));

  EXPECT_THAT(
      [&] {
        ReadLines({{"FType", "FKey", "FPage"}, {"FieldInfo", "FName", "2"}});
      },
      ThrowsMessage<Error>(HasSubstr("Page2")));
}

TEST_F(SchemaSheet, WrongFileIsErrorMinusSix) {
  Export(kCurrencies);
  EXPECT_THAT([&] { engine.ImportSchema(Save(), "科目"); }, ThrowsError(-6));
  EXPECT_THAT([&] { engine.ImportSchema(folder.Write("a.xls", "no workbook"), "币别"); },
              ThrowsMessage<Error>("导入文件格式存在问题,请重新选择文件后重试."));
}

}  // namespace
}  // namespace tav::test
