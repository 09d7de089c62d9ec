#pragma once

// Placing controls by their measures in twips. Qt scales the resulting pixels on dense screens.

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <string_view>

class QFrame;

namespace tav::qt {

inline constexpr int kTwipsPerPixel = 15;

constexpr int ToPixels(std::int32_t twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }
constexpr std::int32_t ToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A rectangle in twips, relative to the control's container.
struct Bounds {
  std::int32_t left;
  std::int32_t top;
  std::int32_t width;
  std::int32_t height;

  QRect InPixels() const {
    return {ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height)};
  }
};

// Names and places a new control, which its container owns.
template <class Control>
Control* Place(Control* control, const char* name, Bounds bounds) {
  control->setObjectName(name);
  control->setGeometry(bounds.InPixels());
  return control;
}

// The same for a label or an option, which grows around its middle line when its caption needs more
// room in the font at hand.
template <class Control>
Control* PlaceCaption(Control* control, const char* name, Bounds bounds) {
  const QRect planned = Place(control, name, bounds)->geometry();
  control->resize(planned.size().expandedTo(control->sizeHint()));
  control->move(planned.x(), planned.y() - (control->height() - planned.height()) / 2);
  return control;
}

// A thin line around a group of controls.
QFrame* AddFrame(QWidget* container, const char* name, Bounds bounds);

}  // namespace tav::qt
