/*
 * Checks which waiting pictures are uploaded, in what order, what the upload window shows
 * meanwhile, and how a refused write or a failed query ends the run, both from the upload button
 * and from an import that offers the upload. The tests click through the fixture and then compare
 * the database with an earlier dump, the UploadRecord and the desktop's messages. The record and
 * the database carry over between the steps of a test, so the order of the steps matters.
 */
#include <filesystem>

#include "common/text.h"
#include "wizard/upload_window.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;

class UploadTest : public WizardFixture {
 protected:
  bool Upload() { return Click(&WizardEvents::cmdUpload_Click, {}, ""); }
  // The change that the upload of picture `id` makes.
  std::string Uploaded(std::int32_t id) {
    // The stored file is named after the picture's id, not its own name: picture 1 becomes
    // "1.bmp", although the window calls it logo.bmp.
    const std::string file = Concat(id, ".bmp");
    return Concat("t_UploadPictures FID=", id, ": FFileKey NULL → ", file, "; FSrc NULL → ",
                  UploadFolder(), '/', file);
  }
  Names Waiting() {
    return Rows("SELECT FFileName FROM t_UploadPictures WHERE IsNull(FFileKey, '') = ''");
  }
};

TEST_F(UploadTest, UploadsByClassItemAndFileUntilNothingWaits) {
  const AccountSetDump sample = Dump();
  EXPECT_TRUE(Upload());
  EXPECT_THAT(ChangesSince(sample), ElementsAre(Uploaded(1), Uploaded(2), Uploaded(3)));
  // The fields stand in the order of UploadRecord: windows, tips, max, value, closed. Three
  // pictures give four tips, because the last one reports the end.
  EXPECT_THAT(window.upload,
              FieldsAre(1,
                        ElementsAre("正在上传 客户 [01.001_北京华联商贸有限公司] 的图片：logo.bmp",
                                    "正在上传 物料 [01.001_纯棉T恤] 的图片：blue.bmp",
                                    "正在上传 物料 [01.001_纯棉T恤] 的图片：red.bmp", "上传完成!"),
                        3, 3, true));
  EXPECT_THAT(desktop.messages, IsEmpty());

  // A picture without its data has nothing to upload.
  Run("UPDATE t_UploadPictures SET FFileKey = NULL, FFileStreamData = NULL WHERE FID = 1");
  // Pictures 2 and 3 have their keys by now and picture 1 has no data. The window count stays at
  // the 1 of the first upload, as the record was not reset.
  EXPECT_TRUE(Upload());
  EXPECT_THAT(desktop.messages, ElementsAre("没有未上传云盘的图片需要上传!"));
  EXPECT_EQ(window.upload.windows, 1);

  window.upload = {};
  // Called directly, the form opens even with nothing waiting: its maximum is then 1, its value
  // stays 0 and only the closing tip appears.
  EXPECT_TRUE(ShowUploadForm(false));
  EXPECT_THAT(window.upload, FieldsAre(1, ElementsAre("上传完成!"), 1, 0, true));

  // Of an item's pictures, only the one that waits again goes up again: the drive keeps what
  // became of the other (here, its removal).
  Run("UPDATE t_UploadPictures SET FFileKey = NULL, FSrc = NULL WHERE FFileName = 'blue.bmp'");
  const std::string red = UploadFolder() + "/2.bmp";
  // Uploading red.bmp again would bring this file back and fail the last check.
  ASSERT_TRUE(std::filesystem::remove(red));
  window.upload = {};
  EXPECT_TRUE(Upload());
  EXPECT_THAT(
      window.upload,
      FieldsAre(1, ElementsAre("正在上传 物料 [01.001_纯棉T恤] 的图片：blue.bmp", "上传完成!"), 1,
                1, true));
  EXPECT_FALSE(std::filesystem::exists(red));
}

TEST_F(UploadTest, StopsAtThePictureThatTheHostRefuses) {
  const AccountSetDump sample = Dump();
  // The value reaches 1 after the first picture, so the host refuses the second. Its tip was
  // already shown, hence two tips, and the first picture's change stays in the database.
  files.disk_full = [&](std::string_view) { return window.upload.value == 1; };
  EXPECT_FALSE(Upload());
  EXPECT_THAT(window.upload, FieldsAre(1, SizeIs(2), 3, 1, true));
  EXPECT_THAT(desktop.messages, ElementsAre(Not(IsEmpty())));
  EXPECT_THAT(ChangesSince(sample), ElementsAre(Uploaded(1)));
}

TEST_F(UploadTest, AFailedQueryIsNotTakenForNothingToUpload) {
  for (const char* query : {"Exists(Select 1 from t_UploadPictures", "FItemClassName"}) {
    FailBatchesWith(query);
    EXPECT_FALSE(Upload());
    EXPECT_THAT(desktop.messages, ElementsAre(kFault));
  }
  // `closed` starts out false and is not reset in this test, so true means that an upload window
  // was opened and closed again despite a failure.
  EXPECT_TRUE(window.upload.closed);
}

TEST_F(UploadTest, AnImportOffersOnlyPicturesThatItHoldsAndTookFromNowhereElse) {
  // All three keys are still empty here, so only the missing data of logo.bmp and the filled FSrc
  // of the others can hold back the offer.
  Run("UPDATE t_UploadPictures SET FFileStreamData = NULL WHERE FFileName = 'logo.bmp'"
      " UPDATE t_UploadPictures SET FSrc = 'cloud' WHERE FFileName <> 'logo.bmp'");
  ASSERT_TRUE(Export({"币别"}));
  EXPECT_TRUE(Import({"币别"}));
  EXPECT_THAT(desktop.messages, ElementsAre("引入操作，执行完毕！"));
}

TEST_F(UploadTest, AnImportOffersTheUploadAndSharesItsFate) {
  ASSERT_TRUE(Export({"币别"}));
  EXPECT_TRUE(Import({"币别"}));
  EXPECT_THAT(desktop.messages,
              ElementsAre("引入操作，执行完毕！\r\n\r\n存在未上传云盘的图片，是否现在上传?"));
  EXPECT_THAT(desktop.SinceLastLog(),
              ElementsAre(StartsWith("执行基础资料引入完毕："), desktop.messages.front()));
  EXPECT_EQ(window.upload.windows, 0);

  // Once the user has agreed, a failure in either query makes the whole import return false, with
  // the fault as its last message.
  for (const char* query : {"IsNull(FSrc,'')", "FItemClassName"}) {
    desktop.answers = {Answer::kYes};
    FailBatchesWith(query);
    EXPECT_FALSE(Import({"币别"}));
    EXPECT_EQ(desktop.messages.back(), kFault);
  }

  StopFailing();
  desktop.answers = {Answer::kYes};
  EXPECT_TRUE(Import({"币别"}));
  EXPECT_THAT(Waiting(), IsEmpty());
}

}  // namespace
}  // namespace tav::test
