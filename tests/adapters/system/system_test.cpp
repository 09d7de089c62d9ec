/*
 * Checks the GBK encoder and the file operations against a real temporary folder. The file tests
 * start from a small file at book_ and bring about real refusals through a size limit,
 * permissions, a lock and a pipe. They then look at the error thrown and at what is left in the
 * folder.
 */
#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "adapters/system/gbk.h"
#include "adapters/system/local_files.h"
#include "common/path.h"
#include "support/errors.h"
#include "support/temp_folder.h"

namespace tav::sys {
namespace {

namespace fs = std::filesystem;
using test::ThrowsError;
using testing::ElementsAre;

TEST(GbkTest, EncodesAndMeasures) {
  const Gbk gbk;
  // € takes the single byte 80, and a character that GBK lacks becomes one question mark. That
  // also gives the width below: 1 + 2 + 1 = 4.
  EXPECT_EQ(gbk.Encode("a啊丂€𠀀"), "a\xB0\xA1\x81\x40\x80?");
  EXPECT_EQ(gbk.Width("a啊𠀀"), 4U);
  // Five bytes hold two characters and half of the third, which is dropped whole.
  EXPECT_EQ(gbk.Left("甲乙丙", 5), "甲乙");
}

class LocalFilesTest : public testing::Test {
 protected:
  test::TempFolder folder_;
  LocalFiles files_;
  const std::string book_ = folder_.Write("book", "old");
};

TEST_F(LocalFilesTest, AWriteThatFailsHalfWayLeavesTheOldFileAndNothingElse) {
  const std::string source = folder_.Write("source", std::string(100'000, 'x'));
  // By default the signal for passing the size limit ends the process; ignored, it lets the write
  // fail with an error instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit unlimited{};
  getrlimit(RLIMIT_FSIZE, &unlimited);
  const rlimit small{70'000, unlimited.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);

  EXPECT_THAT([&] { files_.CopyFile(source, book_); }, ThrowsError(errors::kDiskFull));

  // The limit holds for the whole process, so it is lifted again before anything else writes.
  setrlimit(RLIMIT_FSIZE, &unlimited);
  EXPECT_EQ(folder_.Read("book"), "old");
  EXPECT_THAT(folder_.List(), ElementsAre("book", "source"));
}

TEST_F(LocalFilesTest, AReplacedFileKeepsItsReadersAndItsLinks) {
  fs::permissions(book_, fs::perms::owner_read);
  fs::create_symlink(book_, folder_.Path("link"));

  // Goes through the link, and with a backslash in the path. The new text must arrive in book,
  // which gains write permission for its owner only.
  files_.WriteFile(folder_.Path() + "\\link", "new");

  EXPECT_EQ(folder_.Read("book"), "new");
  EXPECT_EQ(fs::status(book_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LocalFilesTest, RefusesWhatIsReadOnlyHeldOrNoFile) {
  const auto denied = ThrowsError(errors::kPermissionDenied);
  fs::permissions(book_, fs::perms::owner_read);
  EXPECT_THAT([&] { files_.DeleteFile(book_, false); }, denied);

  const int holder = open(book_.c_str(), O_RDONLY);
  // The lock is what denies the write: a file that is merely read-only gets replaced, as the test
  // above shows.
  ASSERT_EQ(flock(holder, LOCK_SH), 0);
  EXPECT_THAT([&] { files_.WriteFile(book_, "new"); }, denied);
  close(holder);

  ASSERT_EQ(mkfifo(folder_.Path("pipe").c_str(), 0600), 0);
  EXPECT_THAT([&] { files_.CopyFile(book_, folder_.Path("pipe")); }, denied);

  // The second argument lets a read-only file be deleted, which was refused with false. Appending
  // afterwards does not create the file anew.
  files_.DeleteFile(book_, true);
  EXPECT_THAT([&] { files_.AppendToFile(book_, "x"); }, ThrowsError(errors::kFileNotFound));
}

TEST_F(LocalFilesTest, ListsFilesInTheOrderOfTheirNumbers) {
  // As text a_10 would come before a_2. The file in the folder below must not be listed.
  for (const char* name : {"p/a_10.gif", "p/a_2.jpg", "p/below/a_1.gif"})
    folder_.Write(name, "123");
  const std::vector<FileInfo> files = files_.ListFiles(folder_.Path("p"));
  ASSERT_EQ(files.size(), 2U);
  EXPECT_EQ(path::FileName(files[0].path), "a_2.jpg");
  EXPECT_EQ(files[1].size, 3U);
}

}  // namespace
}  // namespace tav::sys
