#pragma once

#include <QDialog>
#include <QTimer>

#include "adapters/qt/heartbeat.h"
#include "wizard/views.h"

class QLabel;
class QProgressBar;

namespace tav::qt {

// frmUpload on the screen. `owner` must outlive it.
class UploadWindow final : public QDialog, public UploadView {
 public:
  UploadWindow(QWidget* owner, Heartbeat& heartbeat);

  void StartTimer(std::chrono::milliseconds interval) override { tmrStart_.setInterval(interval); }
  void ShowModal(UploadEvents& events) override;
  void Close() override { accept(); }

  void SetTip(std::string_view text) override;
  void SetMax(std::int32_t max) override;
  void SetValue(std::int32_t value) override;

 private:
  void reject() override {}  // Neither Escape nor the frame closes it under the upload.

  Heartbeat& heartbeat_;
  QLabel* lblTip_;
  QProgressBar* pgBar_;
  QTimer tmrStart_;
};

}  // namespace tav::qt
