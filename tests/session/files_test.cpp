/*
 * Tests the file helpers against a temporary folder, checking both what is on disk afterwards and
 * which messages the user saw. The desktop of the test platform records messages in order and
 * replies from a prepared list, and disk_full makes writing fail on demand. Messages pile up
 * within a test, so they are cleared before a step that checks its own.
 */
#include "session/files.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "session/debug_log.h"
#include "support/test_platform.h"

namespace tav {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class FilesTest : public testing::Test, protected test::TestPlatform {};

TEST_F(FilesTest, TheDebugLogIsWrittenOnlyWhileItsFileExists) {
  WriteDebugLog("lost");
  EXPECT_THAT(folder.List(), IsEmpty());

  // The empty file switches the log on. The pattern below must match the whole file, so the
  // earlier text was dropped and not kept for later.
  folder.Write("Advance/TavDebug.log", "");
  Trace(".Wizard.Export.", 3);
  WriteDebugLog("啊", true, true);

  EXPECT_THAT(folder.Read("Advance/TavDebug.log"),
              MatchesRegex("TAVWizardExpAndImp\\.Wizard\\.Export\\.3\r\n={42}\r\n"
                           "\xCA\xB1\xBC\xE4\xA3\xBA[0-9-]{10} [0-9:]{8}\r\n-{42}\r\n"
                           "\xB0\xA1\r\n={42}\r\n\r\n"));
}

TEST_F(FilesTest, TemporaryNamesAreDrawnUntilOneIsFree) {
  struct RepeatingMachine : sys::LocalMachine {
    using LocalMachine::LocalMachine;
    // Draws 1 and 2 give the same id and later ones another, which forces a collision.
    std::string CreateGuid() override { return ++draws < 3 ? "{A-B}" : "{C-D}"; }
    int draws = 0;
  } repeating("");
  EXPECT_THAT(GetUniqueTempName(false, "xlsx"),
              MatchesRegex("T_[0-9A-F]{8}(_[0-9A-F]{4}){3}_[0-9A-F]{12}\\.xlsx"));

  const Platform& outer = CurrentPlatform();
  // Replaces only the machine for the rest of the test; the name above was still drawn with real
  // ids.
  const PlatformScope scope(
      {objects, outer.data_access, outer.excel, files, repeating, code_page, desktop});
  files.temp.Write("T_A_B", "");
  // T_A_B is taken, so the first two draws fail and the third gives T_C_D.
  EXPECT_EQ(GetUniqueTempName(true, ""), files.temp.Path("T_C_D"));
  files.temp.Write("T_C_D", "");
  // From now on the draws repeat a taken name, so the search has to give up with an error instead
  // of running forever.
  EXPECT_THROW(GetUniqueTempName(true, ""), Error);
}

TEST_F(FilesTest, ACopyMakesItsFolderAndReplacesOnlyWhenAllowed) {
  const std::string source = folder.Write("source", "new");
  const std::string target = folder.Write("target", "old");

  // Both kinds of slash separate folders, and the missing ones are created.
  EXPECT_TRUE(CopyFileChecked(source, folder.Path("a/b\\copy")));
  EXPECT_EQ(folder.Read("a/b/copy"), "new");

  EXPECT_FALSE(CopyFileChecked(source, target, {.overwrite = false}));
  // No answer is prepared, and the question then does not count as agreed to.
  EXPECT_FALSE(CopyFileChecked(source, target, {.prompt = true}));
  // The missing source is reported before the existing target is asked about, hence two messages
  // and not three.
  EXPECT_FALSE(CopyFileChecked("/none", target, {.prompt = true, .showPath = true}));
  EXPECT_EQ(folder.Read("target"), "old");
  EXPECT_THAT(desktop.messages,
              ElementsAre("目标文件已经存在，是否覆盖?", "要复制的文件不存在!\r\n文件:/none"));

  EXPECT_TRUE(CopyFileChecked(source, target));
  EXPECT_EQ(folder.Read("target"), "new");
}

TEST_F(FilesTest, AFailedCopyKeepsTheOldTarget) {
  const std::string target = folder.Write("target", "old");
  files.disk_full = [](std::string_view) { return true; };

  const std::string source = folder.Write("source", "new");
  // The old content must survive a failure during writing, so the target may be given up only once
  // the new content is complete.
  EXPECT_FALSE(CopyFileChecked(source, target));

  EXPECT_EQ(folder.Read("target"), "old");
  EXPECT_THAT(desktop.messages, IsEmpty());

  // Without a prompt only the folder's own failure is shown.
  EXPECT_FALSE(CopyFileChecked(source, folder.Path("new/copy")));
  EXPECT_THAT(desktop.messages, ElementsAre("磁盘已满"));

  desktop.messages.clear();
  EXPECT_FALSE(
      CopyFileChecked(source, folder.Path("new/copy"), {.prompt = true, .showPath = true}));
  EXPECT_THAT(desktop.messages,
              ElementsAre("磁盘已满", "创建文件存放目录失败！\r\n目录:" + folder.Path("new")));

  desktop.messages.clear();
  // The yes takes the copy past the question and into the write failure, where the old target must
  // still be kept.
  desktop.answers = {Answer::kYes};
  EXPECT_FALSE(CopyFileChecked(source, target, {.prompt = true}));
  EXPECT_EQ(folder.Read("target"), "old");
  EXPECT_THAT(desktop.messages, ElementsAre("目标文件已经存在，是否覆盖?", "磁盘已满"));
}

TEST_F(FilesTest, AReadOnlyFileIsDeletedOnlyByForce) {
  const std::string book = folder.Write("book", "");
  // Only asks: the file is still there for the next steps.
  EXPECT_TRUE(CanKillFile(book));
  std::filesystem::permissions(book, std::filesystem::perms::owner_read);

  EXPECT_FALSE(CanKillFile(book));
  EXPECT_FALSE(KillFile(book));
  EXPECT_FALSE(DeleteFileIfExists(book, false, false));
  EXPECT_THAT(desktop.messages,
              ElementsAre("文件已被打开,请关闭文件后重试", "文件已被打开,请关闭文件后重试"));

  // The second argument is the force that the refused call above lacked.
  EXPECT_TRUE(DeleteFileIfExists(book, true, false));
  EXPECT_TRUE(KillFile(folder.Write("other", "")));
  EXPECT_THAT(folder.List(), IsEmpty());
}

}  // namespace
}  // namespace tav
