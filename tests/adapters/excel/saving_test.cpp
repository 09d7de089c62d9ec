// What is saved, as other programs read it and as we do, in both formats.

#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "adapters/excel/application.h"
#include "adapters/excel/reading.h"
#include "common/error.h"
#include "common/text.h"
#include "support/temp_folder.h"
#include "support/workbook_dump.h"

namespace tav::excel {
namespace {

using namespace std::string_literals;
using test::DumpWorkbook;
using test::SheetDump;
using testing::ElementsAre;
using testing::Pair;

// While it lives, a write beyond `size` bytes of any file fails.
class FileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with an error that the code under test can report. The signal stays
  // ignored after the object is gone.
  explicit FileSizeLimit(rlim_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &usual_);
    // Lowers the soft limit and keeps the hard one, because a process without privileges could not
    // raise the hard limit again in the destructor.
    const rlimit limit = {size, usual_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &usual_); }

 private:
  rlimit usual_;
};

// The count includes the descriptor that the iteration itself opens. That one is there on each
// call, so two counts can still be compared.
std::ptrdiff_t OpenFileCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

// The parameter is the file extension, "xlsx" or "xls", which also selects the format since the
// tests save without naming one.
class SavingTest : public testing::TestWithParam<std::string> {
 protected:
  // ExpectDataSheet holds the values that these calls lead to, so the two must change together.
  void FillDataSheet() {
    Worksheet& sheet = book_->AddSheet("物料");
    const std::int32_t colors[] = {6, 35, 37, 40};
    const char* captions[] = {"代码", "abcdefghijkl", "一二三四五六", "一二三四五六七八九十"};
    for (std::int32_t column = 1; column <= 4; ++column) {
      sheet.SetText(1, column, captions[column - 1]);
      sheet.SetColorIndex(1, column, colors[column - 1]);
    }
    sheet.AddComment(1, 1, "必填\n<不能重复>", CommentSize{94, 126});
    sheet.AddComment(1, 2, "", CommentSize{300, 51});
    sheet.AddComment(1, 4, "自定义字段", CommentSize{96, 60});
    // Covers A to E, one column more than hold text, which is why E2 is expected to have the
    // format "@" as well.
    sheet.FormatColumnsAsText(5);
    sheet.SetText(2, 1, "001");
    sheet.SetText(2, 4, "=1+1");
    // A range is first row, first column, last row, last column. This one covers A1 to D2, so E2
    // keeps size 11; the borders below cover A1 to C2 and then E2 alone, so D2 has none.
    sheet.SetFontSize({1, 1, 2, 4}, 9);
    sheet.SetBorders({1, 1, 2, 3});
    sheet.SetBorders({2, 5, 2, 5});  // Its column holds no text to fit.
    sheet.AutoFit(5);
  }

  // Takes the dump by value because operator[] on its maps needs an object that is not const.
  static void ExpectDataSheet(SheetDump sheet) {
    EXPECT_THAT(sheet.rows, ElementsAre(ElementsAre("代码", "abcdefghijkl", "一二三四五六",
                                                    "一二三四五六七八九十"),
                                        ElementsAre("001", "", "", "=1+1")));
    EXPECT_THAT(sheet.kinds, testing::Each(Pair(testing::_, "text")));
    EXPECT_THAT(sheet.fills, ElementsAre(Pair("A1", "FFFF00"), Pair("B1", "CCFFCC"),
                                         Pair("C1", "99CCFF"), Pair("D1", "FFCC99")));
    // A style reads as font size, border and number format.
    for (const char* cell : {"A1", "C1", "A2", "B2"}) EXPECT_EQ(sheet.styles[cell], "9 thin @");
    EXPECT_EQ(sheet.styles["D2"], "9 none @");
    EXPECT_EQ(sheet.styles["E2"], "11 thin @");
    EXPECT_THAT(sheet.comments, ElementsAre(Pair("A1", "必填\n<不能重复>"), Pair("B1", ""),
                                            Pair("D1", "自定义字段")));
    EXPECT_THAT(sheet.comment_boxes,
                ElementsAre(Pair("A1", "hidden 94 126"), Pair("B1", "hidden 300 51"),
                            Pair("D1", "hidden 96 60")));
    EXPECT_THAT(sheet.column_formats,
                testing::AllOf(testing::SizeIs(5), testing::Each(Pair(testing::_, "@"))));
    // Twelve Latin letters in B and six Chinese characters in C need the same width. E was part of
    // the AutoFit but has no text to fit.
    EXPECT_THAT(sheet.column_widths, ElementsAre(Pair("A", 6), Pair("B", 13), Pair("C", 13),
                                                 Pair("D", 20), Pair("E", 9)));
  }

  // The number of the error that saving throws with so little room; 0 when it succeeds.
  std::int32_t SaveWithin(rlim_t size) {
    // The limit ends with this function, so the caller can read and dump files without it.
    const FileSizeLimit limit(size);
    try {
      book_->SaveAs(path_, std::nullopt);
      return 0;
    } catch (const Error& error) {
      return error.Number();
    }
  }

  // The order of these members matters: the path is built from the folder and the name, and the
  // workbook comes from the application.
  test::TempFolder folder_;
  const std::string name_ = "工作簿." + GetParam();
  const std::string path_ = folder_.Path(name_);
  Application excel_;
  std::unique_ptr<Workbook> book_ = excel_.Add();
};

INSTANTIATE_TEST_SUITE_P(, SavingTest, testing::Values("xlsx", "xls"),
                         [](const auto& format) { return format.param; });

TEST_P(SavingTest, OtherProgramsReadEveryProperty) {
  // Each new sheet goes before the active one and becomes active, and hiding or deleting it passes
  // that on to the next visible sheet. So Sheet1 is active after the hiding, Sheet2 after the
  // deletion, and "物料" ends up third, before Sheet2.
  book_->AddSheet("物料_Schema").AddComment(3, 2, "另一张表", std::nullopt);
  book_->HideSheet("物料_Schema");
  book_->DeleteSheet("Sheet1");
  // The name has characters that XML must escape and a piece that looks like the escape for "A" in
  // .xlsx texts; it has to come back unchanged.
  book_->AddSheet("R&D <_x0041_>");
  book_->HideSheet("R&D <_x0041_>");
  FillDataSheet();
  book_->SaveAs(path_, std::nullopt);

  const test::WorkbookDump dump = DumpWorkbook(path_);
  EXPECT_EQ(dump.format, GetParam());
  ASSERT_THAT(dump.SheetNames(),
              ElementsAre("物料_Schema", "R&D <_x0041_>", "物料", "Sheet2", "Sheet3"));
  for (std::size_t i = 0; i < dump.sheets.size(); ++i) {
    EXPECT_EQ(dump.sheets[i].hidden, i < 2) << i;
    EXPECT_EQ(dump.sheets[i].active, i == 2) << i;
  }
  EXPECT_THAT(dump.sheets[0].comments, ElementsAre(Pair("B3", "另一张表")));
  ExpectDataSheet(dump.Sheet("物料"));
  // The finished workbook is the sole entry, so saving leaves no temporary file behind.
  EXPECT_THAT(folder_.List(), ElementsAre(name_));
}

TEST_P(SavingTest, ATemplateSavedInPlaceKeepsItsSheets) {
  book_->DeleteSheet("Sheet1");
  FillDataSheet();
  book_->HideSheet("Sheet3");
  book_->SaveAs(path_, std::nullopt);
  // Narrower than the rights a new file usually gets, so the last check shows that Save keeps
  // those of the existing file.
  const auto owner_only = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  std::filesystem::permissions(path_, owner_only);

  // Paths with backslashes must open too.
  book_ = excel_.Open(ReplaceAll(path_, "/", "\\"));
  // Lands before "物料", which shows that the active sheet was stored in the file and read back.
  book_->AddSheet("错误原因").SetText(1, 1, "x");
  book_->DeleteSheet("Sheet2");
  book_->Save();

  const test::WorkbookDump dump = DumpWorkbook(path_);
  EXPECT_THAT(dump.SheetNames(), ElementsAre("错误原因", "物料", "Sheet3"));
  EXPECT_TRUE(dump.Sheet("错误原因").active);
  EXPECT_TRUE(dump.Sheet("Sheet3").hidden);
  ExpectDataSheet(dump.Sheet("物料"));
  EXPECT_EQ(std::filesystem::status(path_).permissions(), owner_only);
}

TEST_P(SavingTest, TextsSurviveExactly) {
  // The suffix s keeps what follows the zero byte. Control characters, "\r" and U+FFFE cannot
  // stand in XML as they are, and texts like "_x0041_" look like escapes themselves. In
  // "_x0041\x01" the escape of the last character begins with an underscore, which would complete
  // "_x0041_" unless the first underscore is escaped too. "=SUM(A1)", "#N/A" and "1E5" must stay
  // texts. The longest ones reach the cell limit of 32'767 UTF-16 units: "x" and 16'383 emoji make
  // 1 + 2 * 16'383.
  std::vector<std::string> texts = {"a\0b"s,
                                    "\x01\x1F\x7F",
                                    "a\r\nb\rc\n",
                                    "\t",
                                    "<a href=\"x\">&amp;']]>",
                                    "_x0041_",
                                    "_x005F_x0041_",
                                    "_x0041\x01",
                                    "__x000D",
                                    "=SUM(A1)",
                                    "  both  ",
                                    " ",
                                    "é ÿ",
                                    "𠮷野家😀",
                                    "\uFFFE\uFFFF",
                                    "#N/A",
                                    "1E5",
                                    "'quoted",
                                    "<r>not rich</r>",
                                    Repeated("中", 32'767),
                                    Repeated("a\r", 16'383),
                                    "x" + Repeated("😀", 16'383)};
  // Their ends fall on every place near the end of an .xls record.
  for (std::size_t length = 4'090; length < 4'120; ++length)
    texts.push_back(Repeated("文", length));
  Worksheet& sheet = book_->Sheet("Sheet1");
  for (std::int32_t row = 1; row <= std::ssize(texts); ++row) sheet.SetText(row, 1, texts[row - 1]);
  book_->SaveAs(path_, std::nullopt);

  const SheetDump theirs = DumpWorkbook(path_).Sheet("Sheet1");
  const auto reopened = excel_.Open(path_);
  const Worksheet& ours = reopened->Sheet("Sheet1");
  ASSERT_EQ(theirs.rows.size(), texts.size());
  for (std::int32_t row = 1; row <= std::ssize(texts); ++row) {
    // Compared inside EXPECT_TRUE, so that a failure prints the row number and not tens of
    // thousands of characters.
    EXPECT_TRUE(theirs.rows[row - 1][0] == texts[row - 1]) << "row " << row;
    EXPECT_TRUE(ours.Text(row, 1) == texts[row - 1]) << "row " << row;
    EXPECT_FALSE(ours.IsError(row, 1));
  }
}

TEST_P(SavingTest, ManyAndLongCommentsSurviveReopening) {
  const std::string long_text = Repeated("很长的批注\r\n", 1'000);
  Worksheet& sheet = book_->Sheet("Sheet1");
  for (std::int32_t row = 1; row <= 1'100; ++row) sheet.AddComment(row, 1, Concat(row), {});
  // Column 256 is IV, the last one an .xls sheet has.
  book_->Sheet("Sheet2").AddComment(2, 256, long_text, CommentSize{150, 90});
  book_->SaveAs(path_, std::nullopt);
  // Saving what was just read makes the dump below cover reading comments as well as writing them.
  excel_.Open(path_)->Save();

  const test::WorkbookDump dump = DumpWorkbook(path_);
  EXPECT_EQ(dump.sheets[0].comments.size(), 1'100);
  EXPECT_EQ(dump.sheets[0].comments.at("A1100"), "1100");
  EXPECT_TRUE(dump.sheets[1].comments.at("IV2") == long_text);
  EXPECT_EQ(dump.sheets[1].comment_boxes.at("IV2"), "hidden 150 90");
}

TEST_P(SavingTest, EveryColorIndexComesBackAsTheFirstOfItsColor) {
  // Maps an index to the lower one that has the same color. A file read back yields the color, and
  // the first index with it wins: 27 returns as 6.
  const std::map<std::int32_t, std::int32_t> repeats = {{25, 11}, {26, 7}, {27, 6},  {28, 8},
                                                        {29, 13}, {30, 9}, {31, 14}, {32, 5},
                                                        {34, 20}, {54, 18}};
  for (std::int32_t i = 1; i <= 56; ++i) book_->Sheet("Sheet1").SetColorIndex(1, i, i);
  book_->SaveAs(path_, std::nullopt);

  book_ = excel_.Open(path_);
  for (std::int32_t i = 1; i <= 56; ++i) {
    EXPECT_EQ(book_->Sheet("Sheet1").ColorIndex(1, i), repeats.contains(i) ? repeats.at(i) : i);
  }
  EXPECT_EQ(book_->Sheet("Sheet1").ColorIndex(1, 57), kNoColorIndex);
}

// The limits cut, in turn, the rows, each other part and the finished file.
TEST_P(SavingTest, AFullDiskIsAnErrorAndLeavesTheOldFileAlone) {
  FillDataSheet();
  for (std::int32_t row = 3; row < 150; ++row) book_->Sheet("物料").SetText(row, 1, Concat(row));
  book_->SaveAs(path_, std::nullopt);
  // Counted after one complete save, so a descriptor that such a save opened once and kept would
  // not appear as a difference.
  const std::ptrdiff_t open_files = OpenFileCount();
  folder_.Write(name_, "old");

  rlim_t size = 0;
  // Raises the limit by 97 bytes until SaveWithin returns 0, which ends the loop. Afterwards size
  // is the first limit that was enough.
  for (; const std::int32_t failure = SaveWithin(size); size += 97) {
    // These are assertions because the loop would otherwise repeat the same failure for each
    // further limit.
    ASSERT_EQ(failure, errors::kDiskFull) << size;
    ASSERT_EQ(folder_.Read(name_), "old");
    ASSERT_THAT(folder_.List(), ElementsAre(name_));
  }
  // Makes sure that the loop did not succeed early: the first multiple of 97 above 4'000 is 4'074,
  // reached after 42 refused saves.
  EXPECT_GT(size, 4'000);
  EXPECT_EQ(OpenFileCount(), open_files);
  const SheetDump saved = DumpWorkbook(path_).Sheet("物料");
  // Two rows from FillDataSheet and the rows 3 to 149 added above.
  EXPECT_EQ(saved.rows.size(), 149);
  EXPECT_EQ(saved.comments.size(), 3);
}

}  // namespace
}  // namespace tav::excel
