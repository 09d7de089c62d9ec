#pragma once

#include <QObject>
#include <functional>
#include <utility>

#include "common/pace.h"

namespace tav::qt {

// Keeps the windows alive during a run, which has the thread to itself: each report of the run is a
// beat, and a few beats a second let the message loop run.
class Heartbeat : private Pace {
 public:
  using Pace::BeginStep;
  using Pace::Follow;

  void Beat();
};

// Brings a control up to date when the message loop next runs, however often that was requested.
class Refresh {
 public:
  // `control` owns this object.
  Refresh(QObject* control, std::function<void()> update)
      : control_(control), update_(std::move(update)) {}

  void Request();

 private:
  QObject* control_;
  std::function<void()> update_;
  bool requested_ = false;
};

}  // namespace tav::qt
