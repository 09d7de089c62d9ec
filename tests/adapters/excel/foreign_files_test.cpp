// Whole files that other programs wrote (see fixtures/make_fixtures.py), and files that are none.

#include <filesystem>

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

class ForeignFilesTest : public testing::Test {
 protected:
  // Returns the bytes of a fixture by way of a copy in the temporary folder. A test may ask for
  // the same fixture again, as the renaming cases below do; without overwrite_existing the second
  // copy would throw.
  std::string Fixture(const std::string& name) {
    std::filesystem::copy(Concat(TAV_FIXTURES, '/', name), folder_.Path(),
                          std::filesystem::copy_options::overwrite_existing);
    return folder_.Read(name);
  }

  // The file is gone again before any sheet is read.
  std::unique_ptr<Workbook> Open(std::string_view bytes) {
    // The name has no extension, so the format has to be found from the bytes alone.
    const std::string path = folder_.Write("book", bytes);
    auto book = Application().Open(path);
    std::filesystem::remove(path);
    return book;
  }

  // Rows 1 to 11 hold the same constants in each fixture, rows 12 to 15 hold calculated cells that
  // depend on the writing program, and row 16 holds one long text. The row count is asserted first
  // because the iterator offsets below rely on it.
  static void ExpectValues(const Worksheet& sheet, const std::vector<std::string>& results) {
    std::vector<std::string> rows = RowsOf(sheet);
    ASSERT_EQ(rows.size(), 16);
    // RowsOf pads each row to the used width: with six columns, "42" arrives as "42|||||". For a
    // row of bars alone, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
    // erased.
    for (std::string& row : rows) row.erase(row.find_last_not_of('|') + 1);
    EXPECT_THAT(std::vector(rows.begin(), rows.begin() + 11),
                ElementsAre(" 文本 |2|3|4|5|6", "13800138000", "-0.25", "42", "1.5E+21", "True",
                            "False", "2024-05-06", "2024-05-06 07:08:09", "07:08:00", "!#N/A"));
    EXPECT_EQ(std::vector(rows.begin() + 11, rows.begin() + 15), results);
    EXPECT_TRUE(rows.back() == Repeated("长", 5'000) + Repeated("x", 9'000));
  }

  test::TempFolder folder_;
};

TEST_F(ForeignFilesTest, ReadsWhatCalcAndOpenpyxlWrote) {
  const std::vector<std::string> calculated = {"84", " 文本 !", "!#DIV/0!", ""};
  // openpyxl stores formulas without results, and a formula without a result reads as the error
  // #N/A.
  const std::vector<std::string> never_calculated(4, "!#N/A");
  for (const std::string name : {"calc.xlsx", "calc.xls", "openpyxl.xlsx"}) {
    SCOPED_TRACE(name);
    const auto book = Open(Fixture(name));
    ASSERT_THAT(book->SheetNames(), ElementsAre("数据_Schema", "数据"));
    // Asks in another case than the stored name "数据_Schema", since sheet names are looked up
    // without regard to case.
    EXPECT_THAT(RowsOf(book->Sheet("数据_schema")), ElementsAre("FType"));

    const Worksheet& sheet = book->Sheet("数据");
    ExpectValues(sheet, name.starts_with("calc") ? calculated : never_calculated);
    std::vector<std::int32_t> colors;
    for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
      colors.push_back(sheet.ColorIndex(1, column));
    }
    EXPECT_THAT(colors, ElementsAre(kNoColorIndex, 6, 35, 37, 40, 6));
  }
}

TEST_F(ForeignFilesTest, ValuesKeepTheirKindsInTheOtherFormat) {
  for (const auto& [source, target] : {std::pair{"calc.xlsx", "a.xls"}, {"calc.xls", "a.xlsx"}}) {
    SCOPED_TRACE(target);
    Open(Fixture(source))->SaveAs(folder_.Path(target), std::nullopt);

    const test::WorkbookDump dump = test::DumpWorkbook(folder_.Path(target));
    EXPECT_TRUE(dump.Sheet("数据_Schema").hidden);
    // A copy that is not const, because operator[] in the lambda may insert. A missing cell then
    // shows as an empty kind and value, which fails the comparison.
    test::SheetDump sheet = dump.Sheet("数据");
    EXPECT_TRUE(sheet.active);
    const auto shown = [&](const char* cell) {
      return sheet.kinds[cell] + ' ' + sheet.values[cell];
    };
    EXPECT_EQ(shown("A2"), "number 13800138000");
    EXPECT_EQ(shown("A6"), "bool True");
    EXPECT_EQ(shown("A9"), "date 2024-05-06 07:08:09");
    // A calculated cell is carried over as its result.
    EXPECT_EQ(shown("A12"), "number 84");
    EXPECT_THAT(shown("A14"), testing::AnyOf("error #DIV/0!", "formula =#DIV/0!"));
    EXPECT_EQ(sheet.comments["B1"], "批注");
    EXPECT_EQ(sheet.fills["A30"], "FF0000");
    const auto reopened = Application().Open(folder_.Path(target));
    EXPECT_EQ(reopened->Sheet("数据").Text(10, 1), "07:08:00");
    EXPECT_TRUE(reopened->Sheet("数据").IsError(14, 1));
  }
}

TEST_F(ForeignFilesTest, SaysWhyAFileIsNoWorkbook) {
  // The name of the stream and its size, in the directory of the compound file.
  const auto renamed = [&](std::string_view name) {
    // Lays out the start of a directory entry: 64 bytes of UTF-16 name, then its length in bytes
    // with the closing zero. "Workbook" gives 2 * 8 + 2 = 18 and "WordDocument" gives 26. Both
    // entries are 66 bytes long, so the replacement moves nothing else in the file.
    const auto bytes_of = [](std::string_view text) {
      std::string entry(66, '\0');
      for (std::size_t i = 0; i < text.size(); ++i) entry[2 * i] = text[i];
      entry[64] = static_cast<char>(2 * text.size() + 2);
      return entry;
    };
    return ReplaceAll(Fixture("calc.xls"), bytes_of("Workbook"), bytes_of(name));
  };
  const std::pair<std::string, std::string> cases[] = {
      {"", "是空的"},
      {"代码,名称\r\n01,甲\r\n", "不是Excel工作簿"},
      {Zipped({{"mimetype", "text"}}), "不是Excel工作簿"},
      {Zipped({{"_rels/.rels", RelationshipList({{"officeDocument", "document.xml"}})},
               {"document.xml", "<document/>"}}),
       "不是Excel工作簿"},
      {renamed("WordDocument"), "不是Excel工作簿"},
      {renamed("EncryptedPackage"), "已加密"}};
  for (const auto& file : cases) EXPECT_THAT([&] { Open(file.first); }, IsUnreadable(file.second));

  EXPECT_THAT([&] { Application().Open(folder_.Path("none.xls")); }, IsUnreadable("找不到"));
  // A folder in place of a file is reported like a missing file.
  EXPECT_THAT([&] { Application().Open(folder_.Path()); }, IsUnreadable("找不到"));
}

TEST_F(ForeignFilesTest, AFileCutOffAnywhereIsRefused) {
  for (const char* name : {"calc.xlsx", "calc.xls"}) {
    const std::string whole = Fixture(name);
    // The step of 211 shares no factor with 512, so the cuts fall at changing offsets within a
    // sector.
    for (std::size_t size = 8; size < whole.size() - 512; size += 211) {
      // The call to Sheet belongs inside the lambda, so that damage noticed on opening and damage
      // noticed on reaching the sheet both count as a refusal.
      EXPECT_THAT([&] { Open(whole.substr(0, size))->Sheet("数据"); }, IsUnreadable("无法读取"))
          << name << ' ' << size;
    }
  }
}

}  // namespace
}  // namespace tav::excel
