#include "wizard/upload_window.h"

#include <algorithm>
#include <exception>
#include <string>

#include "common/platform/host_updates.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "session/host_sql.h"
#include "session/login.h"
#include "session/messages.h"
#include "wizard/run_support.h"

namespace tav {
namespace {

constexpr std::chrono::milliseconds kStartDelay{100};

constexpr std::string_view kPendingPictures =
    "Select C.FName As FItemClassName,A.FItemID,B.FNumber,B.FName,A.FFileName\r\n"
    "From t_UploadPictures  A\r\n"
    "Inner Join t_Item      B On A.FItemID=B.FItemID\r\n"
    "Inner Join t_Itemclass C On B.FItemClassID=C.FItemClassID\r\n"
    "Where IsNull(A.FFileKey,'') = '' And A.FFileStreamData Is Not Null\r\n"
    "Order By B.FItemClassID,A.FItemID,A.FFileName";

std::string TipOf(const Record& picture) {
  return Concat("正在上传 ", picture["FItemClassName"].ToText(), " [", picture["FNumber"].ToText(),
                "_", picture["FName"].ToText(), "] 的图片：", picture["FFileName"].ToText());
}

}  // namespace

bool frmUpload::ShowUpload(bool PromptWhenNoPicNeedUpload) {
  if (PromptWhenNoPicNeedUpload &&
      !RecordExistsOrThrow("t_UploadPictures",
                           "IsNull(FFileKey,'') = '' and FFileStreamData Is Not Null")) {
    ShowInformation("没有未上传云盘的图片需要上传!");
    return true;
  }
  view_ = CurrentPlatform().desktop.GetWindows().NewUploadWindow();
  view_->StartTimer(kStartDelay);
  view_->ShowModal(*this);
  return uploaded_;
}

void frmUpload::tmrStart_Timer() {
  try {
    uploaded_ = Upload();
  } catch (const std::exception& failure) {  // Nothing may unwind through the message loop.
    ShowPlatformMessage(failure.what());
  }
  view_->Close();
}

bool frmUpload::Upload() {
  const auto items = CreateObject<ItemUpdate>();
  const Recordset pictures = OpenQueryOrThrow(kPendingPictures);
  view_->SetMax(std::max(pictures.RecordCount(), 1));
  view_->SetValue(0);
  const std::string props = GetPropsString();
  std::int32_t done = 0;
  for (const Record picture : pictures) {
    view_->SetTip(TipOf(picture));
    if (std::string error; !items->UploadItemPictures(props, error, picture["FItemID"].ToInt())) {
      ShowPlatformMessage(error.empty() ? "上传云盘过程发生不明错误，操作取消!" : error);
      return false;
    }
    view_->SetValue(++done);
  }
  MakeWorkDurable();
  view_->SetTip("上传完成!");
  return true;
}

}  // namespace tav
