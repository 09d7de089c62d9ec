// The corners of .xlsx, in files put together by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "adapters/excel/application.h"
#include "adapters/excel/package.h"
#include "adapters/excel/reading.h"
#include "support/temp_folder.h"
#include "support/workbook_dump.h"

namespace tav::excel {
namespace {

using testing::ElementsAre;
using testing::Pair;

std::string SheetXml(std::string_view rows) {
  return Concat("<worksheet><sheetData>", rows, "</sheetData></worksheet>");
}

// The sheet "chart" comes first here, yet SheetNames gives "a" and "b" alone, so a sheet's place
// in this list is not its place among the names.
std::string WorkbookXml(std::string_view settings) {
  return Concat("<workbook>", settings,
                "<sheets><sheet name='chart' r:id='r3'/><sheet name='a' r:id='r1'/>"
                "<sheet name='b' r:id='r2'/></sheets></workbook>");
}

class XlsxReadingTest : public testing::Test {
 protected:
  XlsxReadingTest() {
    package_["xl/workbook.xml"] = WorkbookXml("");
    package_["xl/styles.xml"] = "<styleSheet/>";
    // With one text in the table, index 0 is valid and index 1 already points past the end.
    package_["xl/strings.xml"] = "<sst><si><t>only</t></si></sst>";
  }

  // Puts the XML in as sheet "a", packs the parts as they stand and opens the result. A test must
  // therefore change other parts of package_ before this call; its changes stay in place for later
  // calls.
  Worksheet& ReadXml(const std::string& xml) {
    package_["xl/sheet1.xml"] = xml;
    book_ = Application().Open(folder_.Write("book.xlsx", Zipped(package_)));
    return book_->Sheet("a");
  }
  Worksheet& Read(std::string_view rows) { return ReadXml(SheetXml(rows)); }

  // Declared before book_ and so destroyed after it: the folder outlasts the workbook that was
  // opened from it.
  test::TempFolder folder_;
  Package package_ = PackageFrame();
  std::unique_ptr<Workbook> book_;
};

TEST_F(XlsxReadingTest, ReadsEveryKindOfText) {
  // Runs are joined, while the phonetic guide and the white space between elements are left out.
  // An escape needs four hex digits, so _x12_ stays as it is. _x005F_ is an escaped underscore,
  // which leaves _x0041_ as plain text instead of an A, and two escaped surrogates make one
  // character.
  package_["xl/strings.xml"] =
      "<sst>\n <si>\n  <r><rPr><b/></rPr><t>粗</t></r>\n  <r><t xml:space='preserve'> 细</t></r>"
      "<rPh><t>guide</t></rPh></si><si><t/></si>"
      "<si><t>a_x000D_&#10;_x005F_x0041__xD83D__xde00__x12_</t></si></sst>";
  // In an inline string the text of <is> wins over <v>. The last row has an empty text and an
  // empty cell, so it adds no row to the result.
  EXPECT_THAT(
      RowsOf(Read("<row><c t='s'><v>0</v></c><c t='s'><v>1</v></c><c t='s'><v>2</v></c></row>"
                  "<row><c t='inlineStr'><v>x</v><is><r><t>in</t></r><r><t>line</t></r></is></c>"
                  "<c t='str'><f>A1</f><v>_x0009_</v></c>"
                  "<c t='d'><v>2024-05-06T00:00:00.000Z</v></c></row>"
                  "<row><c t='s'><v>1</v></c><c/></row>")),
      ElementsAre("粗 细||a\r\n_x0041_😀_x12_", "inline|\t|2024-05-06"));
}

TEST_F(XlsxReadingTest, ReadsAResultAsItsUserSeesItAndAWholeNumberInFull) {
  // Results are cut to 15 significant digits: 3.3000000000000003 becomes 3.3. The whole number has
  // 16 digits and keeps them; it lies below 2^53, so a double holds it exactly.
  EXPECT_THAT(RowsOf(Read("<row><c><f>1.1*3</f><v>3.3000000000000003</v></c>"
                          "<c><f>0.1*3*10</f><v>3.0000000000000004</v></c>"
                          "<c><v>1234567890123.45</v></c><c><v>6222021234567891</v></c></row>")),
              ElementsAre("3.3|3|1234567890123.45|6222021234567891"));
}

TEST_F(XlsxReadingTest, PlacesCellsWithAndWithoutReferences) {
  // A cell without a reference goes to the right of the one before, so 2 lands in C2, after B2. A2
  // then comes out of order and still finds its place, and a row without a number follows the
  // last, which puts 4 in A3. Neither the stated dimension nor the empty XFD1048576 widens the
  // used range.
  EXPECT_THAT(RowsOf(ReadXml(
                  "<x:worksheet xmlns:x='urn:x'><x:dimension ref='A1:Z99'/><x:sheetData>"
                  "<x:row r='2'><x:c r='B2'><x:v>1</x:v></x:c><x:c><x:v>2</x:v></x:c>"
                  "<x:c r='A2'><x:v>3</x:v></x:c></x:row><x:row><x:c><x:v>4</x:v></x:c></x:row>"
                  "<x:row r='1048576'><x:c r='XFD1048576'/></x:row></x:sheetData></x:worksheet>")),
              ElementsAre("||", "3|1|2", "4||"));
}

// A used range may reach far beyond the values; up to J100000 it may be as empty as it likes.
TEST_F(XlsxReadingTest, ReadsAFarValueUnlessTheUsedRangeIsAlmostAllEmpty) {
  // With one value each, the range to J100000 spans 1,000,000 cells and is accepted, while the
  // range to K100000 spans 1,100,000 and is refused.
  EXPECT_EQ(Read("<row r='100000'><c r='J100000'><v>1</v></c></row>").Text(100'000, 10), "1");
  EXPECT_THAT([&] { Read("<row r='100000'><c r='K100000'><v>1</v></c></row>"); },
              testing::ThrowsMessage<Error>(
                  testing::StrEq("无法读取工作簿：工作表的使用区域延伸到K100000，"
                                 "其中几乎全是空单元格，请删除远离数据的多余内容。")));
}

TEST_F(XlsxReadingTest, TellsDatesByTheirNumberFormat) {
  // An empty code leaves the id to its built-in meaning. Day 61 is 1900-03-01 because the 1900
  // system counts a February 29 that never was. The fraction .999999999 is under a millisecond
  // short of midnight and rounds up to the next day. Numbers outside the range of dates stay
  // numbers. Letters in brackets, in quotes, or after \, _ or * do not make a date format, and
  // neither does the elapsed time [h]:mm.
  const struct {
    int id;
    const char* code;
    const char* number;
    const char* text;
    bool date1904 = false;
  } cases[] = {
      {14, "", "45418", "2024-05-06"},
      {14, "", "43956", "2024-05-06", true},
      {31, "", "1", "1900-01-01"},
      {57, "", "61", "1900-03-01"},
      {22, "", "45418.999999999", "2024-05-07"},
      {14, "", "2958465", "9999-12-31"},
      {14, "", "13800138000", "13800138000"},
      {14, "", "-1", "-1"},
      {49, "", "1.3800138E10", "13800138000"},
      {164, "[$-804]yyyy\"年\"m\"月\"d\"日\";@", "45418.5", "2024-05-06 12:00:00"},
      {164, "[Red]0.0\"days\"\\h_s*m", "2", "2"},
      {164, "[h]:mm", "1.5", "1.5"},
      {164, "General", "2", "2"},
      {27, "0.00E+00", "2", "2"},
  };
  for (const auto& [id, code, number, text, date1904] : cases) {
    package_["xl/workbook.xml"] = WorkbookXml(date1904 ? "<workbookPr date1904='true'/>" : "");
    // Without a code the <numFmt> goes to the unused id 200, so the cell's own id stays undefined
    // in the file. With one it defines that id, even 27, which is otherwise a date. The <xf> in
    // cellStyleXfs has no number format and must not be counted among the cell formats, or style 0
    // would be the wrong one.
    package_["xl/styles.xml"] =
        Concat("<styleSheet><numFmts><numFmt numFmtId='", *code ? id : 200, "' formatCode='", code,
               "'/></numFmts><cellStyleXfs><xf/></cellStyleXfs><cellXfs><xf numFmtId='", id,
               "'/></cellXfs></styleSheet>");
    EXPECT_EQ(Read(Concat("<row><c><v>", number, "</v></c></row>")).Text(1, 1), text) << code;
  }
}

TEST_F(XlsxReadingTest, MapsEveryKindOfFillToTheDefaultPalette) {
  // Theme colors go by name, not by place: 0 is lt1, 1 is dk1 and 4 is accent1, though accent1
  // stands third here.
  package_["xl/theme.xml"] =
      "<a:theme><a:clrScheme><a:dk1><a:sysClr val='windowText' lastClr='000000'/></a:dk1>"
      "<a:lt1><a:sysClr val='window' lastClr='FFFFFF'/></a:lt1>"
      "<a:accent1><a:srgbClr val='0080FF'/></a:accent1></a:clrScheme></a:theme>";
  // Where two defaults are equally near, the lower index wins. 0040FF is 38 away in green and 51
  // in one other channel from both 0066CC (23) and 3366FF (41). Yellow is both 6 and 27, so
  // indexed 34 gives 6. A tint of 0.6 lifts the lightness of 0080FF from 0.5 to 0.8, which is
  // 99CCFF, index 37.
  const struct {
    const char* pattern;
    const char* color;
    std::int32_t index;
  } cases[] = {
      {"solid", "rgb='FFFFFF00'", 6},
      {"solid", "rgb='C8FAC8'", 35},
      {"solid", "rgb='FF0040FF'", 23},  // As near to 41.
      {"solid", "indexed='47'", 40},
      {"solid", "indexed='34'", 6},
      {"solid", "indexed='8'", 35},  // The palette is changed there.
      {"solid", "theme='0'", 2},
      {"solid", "theme='1'", 1},
      {"solid", "theme='4' tint='0.6'", 37},
      {"solid", "theme='0' tint='-0.25'", 15},
      {"none", "rgb='FFFFFF00'", kNoColorIndex},
      {"gray125", "rgb='FFFFFF00'", kNoColorIndex},
  };
  for (const auto& [pattern, color, index] : cases) {
    // Nine palette entries replace the colors 0 to 8, so indexed 8 is the last one changed, and 34
    // and 47 keep their defaults.
    package_["xl/styles.xml"] = Concat(
        "<styleSheet><fills><fill/><fill><patternFill patternType='", pattern, "'><fgColor ", color,
        "/></patternFill></fill></fills><cellXfs><xf/><xf fillId='1'/></cellXfs><dxfs><dxf><fill>"
        "<patternFill patternType='solid'/></fill></dxf></dxfs><colors><indexedColors>",
        Repeated("<rgbColor rgb='00CCFFCC'/>", 9), "</indexedColors></colors></styleSheet>");
    const Worksheet& sheet = ReadXml(
        "<worksheet><cols><col min='2' max='3' style='1'/></cols>"
        "<sheetData><row><c s='1'/><c/></row></sheetData></worksheet>");
    EXPECT_EQ(sheet.ColorIndex(1, 1), index) << color;
    // B1 exists and has style 0, which overrides the style of its column. C1 has no cell of its
    // own.
    EXPECT_EQ(sheet.ColorIndex(1, 2), kNoColorIndex);
    EXPECT_EQ(sheet.ColorIndex(1, 3), index);  // That of its column.
  }
}

// The columns before them keep the default width, which a file leaves unsaid.
TEST_F(XlsxReadingTest, ColumnsKeepTheirWidthsWhenSavedInEitherFormat) {
  // Saving takes in the whole workbook, so "b" needs a readable part as well.
  package_["xl/sheet2.xml"] = SheetXml("");
  ReadXml("<worksheet><cols><col min='3' max='4' width='30'/></cols><sheetData/></worksheet>");
  for (const char* name : {"a.xlsx", "a.xls"}) {
    book_->SaveAs(folder_.Path(name), std::nullopt);
    const test::SheetDump sheet = test::DumpWorkbook(folder_.Path(name)).Sheet("a");
    EXPECT_THAT(sheet.column_widths, ElementsAre(Pair("C", 30), Pair("D", 30))) << name;
  }
}

TEST_F(XlsxReadingTest, ReadsOnlyTheSheetThatIsAskedFor) {
  // Sheet "a" holds just a number, so neither the shared texts nor the other sheet is needed to
  // read it.
  package_["xl/sheet2.xml"] = package_["xl/strings.xml"] = "<broken";
  EXPECT_EQ(Read("<row><c><v>1</v></c></row>").Text(1, 1), "1");
  EXPECT_THAT(book_->SheetNames(), ElementsAre("a", "b"));
  EXPECT_THAT([&] { book_->Sheet("b"); }, IsUnreadable("不是有效的XML"));
  // Saving needs what was put off until now, so the broken parts come to light here.
  EXPECT_THAT([&] { book_->Save(); }, IsUnreadable("不是有效的XML"));
}

TEST_F(XlsxReadingTest, RefusesHostileSheets) {
  // Some cases sit one step past a limit: XFE follows the last column, XFD, and 32,768 characters
  // are one more than a cell holds. The long column name and the row after 2147483647 would
  // overflow a plain int. The nested <a> and the repeated <col> are never closed, so their own
  // errors must be raised before the end of the text is reached.
  const std::pair<std::string, std::string> cases[] = {
      {"<!DOCTYPE w [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><worksheet>&e;</worksheet>",
       "DOCTYPE"},
      {SheetXml("&e;"), "不是有效的XML"},
      {"<worksheet><sheetData><row><c><v>1</v></c></row>", "不是有效的XML"},
      {SheetXml(std::string(2 << 20, ' ')), "大得异常"},
      {Repeated("<a>", 1'000), "嵌套过深"},
      {SheetXml("<row><c r='XFD1048576'><v>1</v></c></row>"), "XFD1048576"},
      {SheetXml("<row><c r='XFE1'/></row>"), "位置无效"},
      {SheetXml("<row><c r='ZZZZZZZZZZZZ1'/></row>"), "位置无效"},
      {SheetXml("<row r='2147483647'/><row/>"), "超出"},
      {SheetXml("<c/>"), "超出"},
      {SheetXml("<row><c t='s'><v>1</v></c></row>"), "不存在的文本"},
      {SheetXml("<row><c t='s'><v>-1</v></c></row>"), "A1的值无效"},
      {SheetXml("<row><c s='1'/></row>"), "不存在的格式"},
      {SheetXml("<row><c><v>12abc</v></c></row>"), "A1的值无效"},
      {SheetXml("<row><c t='str'><v>" + Repeated("x", 32'768) + "</v></c></row>"), "过长"},
      {"<worksheet>" + Repeated("<col min='1' max='16384'/>", 9), "重叠"},
  };
  for (const auto& sheet : cases) {
    EXPECT_THAT([&] { ReadXml(sheet.first); }, IsUnreadable(sheet.second));
  }
}

TEST_F(XlsxReadingTest, NoticesAChangedByte) {
  package_["xl/sheet1.xml"] = SheetXml("<row><c><v>12345</v></c></row>");
  // Stored parts are not compressed, so the digits can be found in the file. The change keeps the
  // length and leaves valid XML, so just the checksum of the part can tell. It is checked when the
  // sheet is read, not when the file is opened.
  const std::string file = ReplaceAll(Zipped(package_, Packing::kStored), "12345", "12945");
  book_ = Application().Open(folder_.Write("book.xlsx", file));
  EXPECT_THAT([&] { book_->Sheet("a"); }, IsUnreadable("无法解压"));
}

}  // namespace
}  // namespace tav::excel
