#include "adapters/qt/heartbeat.h"

#include <QCoreApplication>
#include <utility>

namespace tav::qt {

void Heartbeat::Beat() {
  if (!Due()) return;
  QCoreApplication::sendPostedEvents();  // The refreshes, so that this very beat paints them.
  QCoreApplication::processEvents();
}

void Refresh::Request() {
  if (std::exchange(requested_, true)) return;
  const auto update = [this] {
    requested_ = false;
    update_();
  };
  QMetaObject::invokeMethod(control_, update, Qt::QueuedConnection);
}

}  // namespace tav::qt
