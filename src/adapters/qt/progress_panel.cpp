#include "adapters/qt/progress_panel.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "adapters/qt/layout.h"

namespace tav::qt {

Progress::Progress(QWidget* container, Heartbeat& heartbeat)
    : QWidget(container), heartbeat_(heartbeat) {
  setAutoFillBackground(true);
  // As wide as the panel, since the captions name classes and records.
  lblProgress_ = Place(new QLabel(this), "lblProgress", {45, 0, 8490, 225});
  lblProgress_->setTextFormat(Qt::PlainText);

  auto* picProgBar = Place(new QWidget(this), "picProgBar", {20, 225, 8520, 255});
  prgBar_ = Place(new QProgressBar(picProgBar), "prgBar", {0, 0, 8505, 225});
  prgBar_->setTextVisible(false);

  Reset();
}

void Progress::Reset() {
  caption_ = kFirstProgressCaption;
  max_ = 0;
  value_ = 0;
  UpdateControls();
  hide();
}

std::int32_t Progress::Height() const { return ToTwips(height()); }

void Progress::SetVisible(bool visible) {
  if (visible) raise();
  setVisible(visible);
  heartbeat_.BeginStep();
  Changed();
}

void Progress::SetCaption(std::string_view text) {
  caption_ = text;
  Changed();
}

void Progress::SetMax(std::int32_t max) {
  max_ = max;
  refresh_.Request();
}

void Progress::SetValue(std::int32_t value) {
  heartbeat_.Follow(value, max_);
  value_ = value;
  Changed();
}

void Progress::Changed() {
  refresh_.Request();
  heartbeat_.Beat();
}

void Progress::UpdateControls() {
  lblProgress_->setText(ToQString(caption_));
  prgBar_->setMaximum(std::max(max_, 1));  // Qt would animate an empty range.
  prgBar_->setValue(std::min(value_, max_));
}

}  // namespace tav::qt
