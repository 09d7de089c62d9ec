/*
 * Saves real workbooks into a test folder, directly or by way of a temporary file, and checks the
 * format written, the path handed back and the messages shown. The Excel version is scripted, so
 * the questions and refusals for old versions can be reached. Failed saves must leave the existing
 * target as it was, and TearDown checks after each test that no temporary file is left.
 */
#include "session/workbook_saving.h"

#include <filesystem>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>

#include "adapters/excel/application.h"
#include "support/test_platform.h"

namespace tav {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// The first bytes of a file show the format really written, whatever its extension says.
constexpr const char* kXlsxMagic = "PK";
constexpr const char* kXlsMagic = "\xD0\xCF\x11\xE0";

// Only the reported version is scripted; workbooks are made and opened by the real adapter.
struct ExcelOfVersion : Excel {
  std::string Version() override { return version; }
  std::unique_ptr<Workbook> Add() override { return real.Add(); }
  std::unique_ptr<Workbook> Open(std::string_view path) override { return real.Open(path); }

  std::string version = "16.0";
  excel::Application real;
};

class WorkbookSavingTest : public testing::Test, protected test::TestPlatform {
 protected:
  WorkbookSavingTest() { Install({.excel = &excel_}); }
  void TearDown() override { EXPECT_THAT(files.temp.List(), IsEmpty()); }

  ExcelOfVersion excel_;
  // Declared after excel_, so that it is made from a finished object and destroyed before it.
  std::unique_ptr<Workbook> book_ = excel_.Add();
  std::string msg_;
};

TEST_F(WorkbookSavingTest, OnlyTheExtensionXlsxGivesThatFormat) {
  for (const auto& [name, magic] :
       {std::pair{"a.XLSX", kXlsxMagic}, {"b.xls", kXlsMagic}, {"c.txt", kXlsMagic}}) {
    std::string path = folder.Path(name);
    EXPECT_TRUE(SaveWorkbook(*book_, path, msg_, true));
    EXPECT_THAT(folder.Read(name), StartsWith(magic));

    // The file exists with other content beforehand, so this save has to replace it.
    EXPECT_TRUE(SaveWorkbookViaTemp(*book_, folder.Write(name, "old"), msg_, true));
    EXPECT_THAT(folder.Read(name), StartsWith(magic));
  }
  EXPECT_EQ(msg_, "");
}

TEST_F(WorkbookSavingTest, AReadOnlyFileIsSavedInPlaceInItsOwnFormat) {
  std::string path = folder.Path("template.xlsx");
  book_->SaveAs(path, FileFormat::kXls);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  // Added after the file was written, so finding this sheet on reopening proves that the save
  // reached the file.
  book_->AddSheet("科目");

  EXPECT_TRUE(SaveWorkbook(*book_, path, msg_, true));

  EXPECT_THAT(folder.Read("template.xlsx"), StartsWith(kXlsMagic));
  EXPECT_EQ(excel_.Open(path)->SheetNames().front(), "科目");
}

TEST_F(WorkbookSavingTest, AnOldExcelOffersXlsOrRefuses) {
  excel_.version = "11.0";
  std::string path = folder.Path("a.xlsx");

  EXPECT_FALSE(SaveWorkbookViaTemp(*book_, path, msg_, false));
  EXPECT_EQ(msg_, "安装的Excel版本不支持xlsx格式！");

  // The first save is answered with no: it returns true yet writes nothing, so true alone does not
  // mean that a file exists. The second is answered with yes and changes `path` itself to the .xls
  // name.
  desktop.answers = {Answer::kNo, Answer::kYes};
  EXPECT_TRUE(SaveWorkbook(*book_, path, msg_, false));
  EXPECT_THAT(folder.List(), IsEmpty());
  EXPECT_TRUE(SaveWorkbook(*book_, path, msg_, false));
  EXPECT_EQ(path, folder.Path("a.xls"));
  EXPECT_THAT(folder.List(), ElementsAre("a.xls"));

  // The first version that writes .xlsx asks nothing.
  excel_.version = "12.0";
  path = folder.Path("b.xlsx");
  EXPECT_TRUE(SaveWorkbookViaTemp(*book_, path, msg_, false));
  EXPECT_EQ(path, folder.Path("b.xlsx"));
  EXPECT_THAT(folder.List(), ElementsAre("a.xls", "b.xlsx"));
  EXPECT_THAT(folder.Read("b.xlsx"), StartsWith("PK"));
}

TEST_F(WorkbookSavingTest, ATargetThatCannotBeReplacedStaysWhole) {
  const std::string target = folder.Write("a.xlsx", "old");
  // The exclusive lock belongs to this descriptor and makes the target count as in use. Closing it
  // below releases the lock, so the next failure comes from the full disk alone.
  const int holder = open(target.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  EXPECT_FALSE(SaveWorkbookViaTemp(*book_, target, msg_, true));
  close(holder);

  files.disk_full = [](std::string_view) { return true; };
  EXPECT_FALSE(SaveWorkbookViaTemp(*book_, target, msg_, true));

  EXPECT_THAT(desktop.messages, ElementsAre("目标文件正在使用，无法引出!\r\n文件：" + target,
                                            "保存文件失败，原因：磁盘已满"));
  EXPECT_EQ(desktop.last_title, "错误");
  EXPECT_EQ(folder.Read("a.xlsx"), "old");
}

}  // namespace
}  // namespace tav
