// Excel's rules about sheets, cells and file formats.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "adapters/excel/application.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/reading.h"
#include "support/errors.h"
#include "support/temp_folder.h"

namespace tav::excel {
namespace {

using test::ThrowsError;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::StrEq;
using testing::ThrowsMessage;

class WorkbookTest : public testing::Test {
 protected:
  void SaveAs(std::string_view name, std::optional<FileFormat> format = std::nullopt) {
    book_->SaveAs(folder_.Path(name), format);
  }

  test::TempFolder folder_;
  std::unique_ptr<Workbook> book_ = Application().Add();
  // Refers into book_, so it must not be used once book_ is replaced or Sheet1 is deleted. The
  // lower case is accepted because lookup ignores case.
  Worksheet& sheet_ = book_->Sheet("sheet1");
};

TEST_F(WorkbookTest, ANewSheetGoesBeforeTheActiveOne) {
  book_->AddSheet("a");
  book_->AddSheet("b");
  book_->HideSheet("b");  // The next one becomes active.
  // With "b" hidden, "a" is active, so "c" goes between them.
  book_->AddSheet("c");
  EXPECT_THAT(book_->SheetNames(), ElementsAre("b", "c", "a", "Sheet1", "Sheet2", "Sheet3"));

  for (const char* name : {"b", "a", "Sheet1", "Sheet2"}) book_->DeleteSheet(name);
  book_->AddSheet("d");
  book_->HideSheet("d");
  book_->HideSheet("c");
  // A sheet may take its own name in another case, although the same spelling would clash if it
  // belonged to a different sheet.
  book_->RenameSheet("sheet3", "SHEET3");
  // Hiding "d" made "c" active and hiding "c" made the last sheet active, so "e" goes right before
  // that one.
  book_->AddSheet("e");
  EXPECT_THAT(book_->SheetNames(), ElementsAre("d", "c", "e", "SHEET3"));
}

TEST_F(WorkbookTest, TheLastVisibleSheetStays) {
  book_->HideSheet("Sheet1");
  book_->DeleteSheet("Sheet3");
  // Sheet1 still exists but is hidden, so it does not count as the sheet that must remain visible.
  EXPECT_THAT([&] { book_->DeleteSheet("Sheet2"); }, ThrowsError(kRefused));
  EXPECT_THAT([&] { book_->HideSheet("Sheet2"); }, ThrowsError(kRefused));
  book_->DeleteSheet("Sheet1");
  EXPECT_THAT(book_->SheetNames(), ElementsAre("Sheet2"));
  EXPECT_THAT([&] { book_->Sheet("Sheet1"); }, ThrowsError(errors::kOutOfRange));
}

TEST_F(WorkbookTest, RefusesTheNamesThatExcelRefuses) {
  // "SHEET2" clashes with Sheet2 despite its case, "\xFF" is not valid UTF-8, and the last name is
  // one character over the limit of 31.
  const std::string names[] = {"",   "SHEET2", "a\\b", "a/b", "a?",  "a*",   "[a",
                               "a]", "a:b",    "'a",   "a'",  "a\n", "\xFF", Repeated("名", 32)};
  for (const std::string& name : names) {
    EXPECT_THAT([&] { book_->AddSheet(name); }, ThrowsError(kRefused)) << name;
    EXPECT_THAT([&] { book_->RenameSheet("Sheet1", name); }, ThrowsError(kRefused)) << name;
  }
  book_->AddSheet(Repeated("名", 31));
  book_->AddSheet("History");
  // Three initial sheets and the two accepted names: the refused calls added nothing.
  EXPECT_EQ(book_->SheetNames().size(), 5);
  SaveAs("names.xlsx");
}

TEST_F(WorkbookTest, TheUsedRangeEndsAtTheLastValue) {
  // An empty sheet still has one used row.
  EXPECT_THAT(RowsOf(sheet_), ElementsAre(""));
  sheet_.SetText(3, 4, "d");
  sheet_.SetText(2, 3, "c");
  sheet_.SetText(2, 1, "old");
  sheet_.SetText(2, 1, "a");
  // Borders alone do not extend the used range.
  sheet_.SetBorders({2, 2, 9, 9});
  EXPECT_THAT(RowsOf(sheet_), ElementsAre("|||", "a||c|", "|||d"));
  // Emptying the last value shrinks the range again, here from three rows and four columns to two
  // rows and three columns.
  sheet_.SetText(3, 4, "");
  EXPECT_THAT(RowsOf(sheet_), ElementsAre("||", "a||c"));
}

TEST_F(WorkbookTest, RefusesWhatNoSheetHolds) {
  // Column 28 is AB, and the message must name the cell.
  EXPECT_THAT([&] { sheet_.SetText(2, 28, Repeated("x", 32'768)); },
              ThrowsMessage<Error>(HasSubstr("AB2")));
  // Length is counted in UTF-16 units: 16'384 emoji take two each, which makes 32'768, one too
  // many.
  EXPECT_THAT([&] { sheet_.SetText(1, 1, Repeated("😀", 16'384)); }, ThrowsError(kRefused));
  EXPECT_THAT([&] { sheet_.SetText(0, 1, "x"); }, ThrowsError(kRefused));
  EXPECT_THAT([&] { sheet_.SetText(1'048'577, 1, "x"); }, ThrowsError(kRefused));
  EXPECT_THAT([&] { sheet_.SetText(1, 16'385, "x"); }, ThrowsError(kRefused));
  EXPECT_THAT([&] { sheet_.SetColorIndex(1, 1, 57); }, ThrowsError(kRefused));
}

TEST_F(WorkbookTest, XlsRefusesWhatLiesBeyondItsLastCell) {
  for (const auto& [row, column] : {std::pair{65'537, 1}, {1, 257}}) {
    sheet_.SetText(row, column, "x");
    EXPECT_THAT([&] { SaveAs("large.xls"); }, ThrowsMessage<Error>(HasSubstr("65536行、256列")));
    // Empties the cell so that the next case fails for its own reason and the later save can
    // succeed.
    sheet_.SetText(row, column, "");
  }
  EXPECT_THAT(folder_.List(), IsEmpty());

  sheet_.SetText(65'536, 1, "bottom");
  book_->Sheet("Sheet2").SetText(1, 256, "right");
  SaveAs("large.xls");
  book_ = Application().Open(folder_.Path("large.xls"));
  EXPECT_EQ(book_->Sheet("Sheet1").Text(65'536, 1), "bottom");
  EXPECT_EQ(book_->Sheet("Sheet2").Text(1, 256), "right");
}

TEST_F(WorkbookTest, XlsHoldsAtMost65535CommentsOnASheet) {
  for (std::int32_t row = 1; row <= 65'535; ++row) sheet_.AddComment(row, 1, "", std::nullopt);
  SaveAs("notes.xls");
  // Row 65'536 still fits in an .xls sheet, so the refusal comes from the number of comments and
  // not from the position.
  sheet_.AddComment(65'536, 1, "", std::nullopt);
  EXPECT_THAT(
      [&] { SaveAs("notes.xls"); },
      AllOf(ThrowsError(kRefused), ThrowsMessage<Error>(StrEq("批注太多，无法保存为.xls文件。"))));
}

TEST_F(WorkbookTest, TheFormatFollowsTheExtensionUnlessGivenAndThenTheContent) {
  // A workbook that was never saved or opened from a file has no path to save to.
  EXPECT_THAT([&] { book_->Save(); }, ThrowsError(kRefused));
  SaveAs("a.XLS");
  // An unknown extension gives the .xlsx format.
  SaveAs("b.dat");
  SaveAs("c.xlsx", FileFormat::kXls);
  // Save keeps the format found in the content, .xls here, although the extension says otherwise.
  Application().Open(folder_.Path("c.xlsx"))->Save();
  EXPECT_THAT(folder_.Read("a.XLS"), StartsWith("\xD0\xCF"));
  EXPECT_THAT(folder_.Read("b.dat"), StartsWith("PK"));
  EXPECT_THAT(folder_.Read("c.xlsx"), StartsWith("\xD0\xCF"));
  EXPECT_THAT([&] { SaveAs("missing/d.xlsx"); },
              AllOf(ThrowsError(errors::kFileNotFound),
                    ThrowsMessage<Error>(StrEq("无法保存工作簿：路径不存在。"))));
}

}  // namespace
}  // namespace tav::excel
