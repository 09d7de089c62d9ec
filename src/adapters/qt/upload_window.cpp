#include "adapters/qt/upload_window.h"

#include <QLabel>
#include <QProgressBar>

#include "adapters/qt/layout.h"

namespace tav::qt {
namespace {

constexpr Bounds kForm{0, 0, 7200, 1200};
constexpr Bounds kTip{240, 120, 6720, 480};  // Two lines.
constexpr Bounds kBarFrame{240, 660, 6720, 330};
constexpr std::int32_t kBarInset = 10;
constexpr Bounds kBar{kBarInset, kBarInset, kBarFrame.width - 2 * kBarInset,
                      kBarFrame.height - 3 * kBarInset};

}  // namespace

UploadWindow::UploadWindow(QWidget* owner, Heartbeat& heartbeat)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      heartbeat_(heartbeat) {
  setObjectName("frmUpload");
  setWindowTitle("上传");
  auto* picForm = Place(new QWidget(this), "picForm", kForm);
  setFixedSize(picForm->size());

  lblTip_ = Place(new QLabel("正在上传...", picForm), "lblTip", kTip);
  lblTip_->setTextFormat(Qt::PlainText);
  lblTip_->setWordWrap(true);

  auto* picBar = Place(new QWidget(picForm), "picBar", kBarFrame);
  pgBar_ = Place(new QProgressBar(picBar), "pgBar", kBar);
  pgBar_->setTextVisible(false);

  tmrStart_.setSingleShot(true);
}

void UploadWindow::ShowModal(UploadEvents& events) {
  const auto connection =
      connect(&tmrStart_, &QTimer::timeout, this, [&events] { events.tmrStart_Timer(); });
  tmrStart_.start();
  heartbeat_.BeginStep();
  exec();
  disconnect(connection);
}

// The slow work follows each tip, so it is the tip that beats, and the bar is painted with it.
void UploadWindow::SetTip(std::string_view text) {
  lblTip_->setText(ToQString(text));
  heartbeat_.Beat();
}

void UploadWindow::SetMax(std::int32_t max) { pgBar_->setMaximum(max); }

void UploadWindow::SetValue(std::int32_t value) { pgBar_->setValue(value); }

}  // namespace tav::qt
