#pragma once

#include <QWidget>
#include <string>

#include "adapters/qt/heartbeat.h"
#include "common/platform/desktop.h"
#include "wizard/views.h"

class QLabel;
class QProgressBar;

namespace tav::qt {

// picProg, hidden until a run shows it.
class Progress final : public QWidget, public ProgressPanel {
 public:
  Progress(QWidget* container, Heartbeat& heartbeat);

  // Hidden, with the first caption and an empty bar, as before the first run.
  void Reset();

  std::int32_t Height() const override;
  void SetVisible(bool visible) override;
  void SetCaption(std::string_view text) override;
  std::int32_t Max() const override { return max_; }
  void SetMax(std::int32_t max) override;
  void SetValue(std::int32_t value) override;

 private:
  void Changed();
  void UpdateControls();

  Heartbeat& heartbeat_;
  QLabel* lblProgress_;
  QProgressBar* prgBar_;
  std::string caption_;
  std::int32_t max_ = 0;
  std::int32_t value_ = 0;
  Refresh refresh_{this, [this] { UpdateControls(); }};
};

}  // namespace tav::qt
