#include "adapters/qt/layout.h"

#include <QFrame>

namespace tav::qt {

QFrame* AddFrame(QWidget* container, const char* name, Bounds bounds) {
  constexpr int kTopMargin = ToPixels(90);  // Keeps the lines of stacked frames apart.
  auto* frame = Place(new QFrame(container), name, bounds);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setFrameRect(frame->rect().adjusted(0, kTopMargin, 0, 0));
  return frame;
}

}  // namespace tav::qt
