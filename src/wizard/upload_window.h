#pragma once

#include <memory>

#include "wizard/views.h"

namespace tav {

// The window that hands the item pictures waiting in t_UploadPictures to the host, one by one, for
// its cloud storage. It tells that the upload is done only once the account set has made what the
// host wrote durable.
class frmUpload final : private UploadEvents {
 public:
  // Shows the window until the upload is over; true when nothing failed. With
  // `PromptWhenNoPicNeedUpload`, a message takes the window's place when no picture waits, and a
  // failure to find that out is thrown.
  bool ShowUpload(bool PromptWhenNoPicNeedUpload);

 private:
  void tmrStart_Timer() override;
  bool Upload();

  std::unique_ptr<UploadView> view_;
  bool uploaded_ = false;
};

inline bool ShowUploadForm(bool PromptWhenNoPicNeedUpload) {
  return frmUpload().ShowUpload(PromptWhenNoPicNeedUpload);
}

}  // namespace tav
