#include "adapters/excel/palette.h"

#include <algorithm>
#include <cmath>

namespace tav::excel {
namespace {

std::array<int, 3> Channels(Rgb color) {
  return {static_cast<int>(color >> 16 & 0xFF), static_cast<int>(color >> 8 & 0xFF),
          static_cast<int>(color & 0xFF)};
}

int SquaredDistance(Rgb a, Rgb b) {
  const auto x = Channels(a);
  const auto y = Channels(b);
  int sum = 0;
  for (std::size_t i = 0; i < x.size(); ++i) sum += (x[i] - y[i]) * (x[i] - y[i]);
  return sum;
}

// How far a channel can lie from a lightness of 0 to 255.
double Room(double lightness) { return std::min(lightness, 255 - lightness); }

}  // namespace

Rgb NumberedColor(std::uint32_t number, const Palette& palette) {
  if (number < kFirstPaletteNumber) return kDefaultPalette[number];
  if (number < kWindowTextNumber) return palette[number - kFirstPaletteNumber];
  return number == kWindowTextNumber ? 0x000000 : 0xFFFFFF;
}

std::uint8_t NearestColorIndex(Rgb color) {
  const auto* nearest = std::ranges::min_element(
      kDefaultPalette, {}, [color](Rgb candidate) { return SquaredDistance(color, candidate); });
  return static_cast<std::uint8_t>(nearest - kDefaultPalette.begin() + 1);
}

// A tint moves the lightness and keeps hue and saturation, so each channel keeps its share of the
// room around the lightness.
Rgb Tinted(Rgb color, double tint) {
  tint = std::clamp(tint, -1.0, 1.0);
  const auto channels = Channels(color);
  const double before = (std::ranges::min(channels) + std::ranges::max(channels)) / 2.0;
  const double after = before + tint * (tint < 0 ? before : 255 - before);
  const double scale = Room(before) > 0 ? Room(after) / Room(before) : 0;
  Rgb tinted = 0;
  for (const int channel : channels) {
    tinted = tinted << 8 | static_cast<Rgb>(std::lround(after + (channel - before) * scale));
  }
  return tinted;
}

}  // namespace tav::excel
