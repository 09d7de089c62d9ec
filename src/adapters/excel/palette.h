#pragma once

#include <array>
#include <cstdint>

namespace tav::excel {

using Rgb = std::uint32_t;  // 0xRRGGBB

// The colours with the indexes 1 to 56.
using Palette = std::array<Rgb, 56>;

inline constexpr Palette kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

// Files number their colours: eight fixed ones, the palette, then the window's text and background.
inline constexpr std::uint32_t kFirstPaletteNumber = 8;
inline constexpr std::uint32_t kWindowTextNumber = 64;
inline constexpr std::uint32_t kWindowBackgroundNumber = 65;

Rgb NumberedColor(std::uint32_t number, const Palette& palette);

// The index of the nearest colour of the default palette, the lowest on a tie.
std::uint8_t NearestColorIndex(Rgb color);

// The colour lightened towards white (`tint` up to 1) or darkened towards black (down to -1).
Rgb Tinted(Rgb color, double tint);

}  // namespace tav::excel
