/*
 * Reduces the theme and the style part of a workbook to a list of Style, indexed as the cells
 * refer to them. ReadStyles parses the theme first, because StylesHandler looks up theme colours
 * while it reads the fills. Fonts, fills, borders and formats are gathered in lists of their own
 * and joined only in Styles, after the whole part has been read.
 */
#include "adapters/excel/xlsx/style_reader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "adapters/excel/number_format.h"
#include "adapters/excel/palette.h"
#include "adapters/excel/xlsx/xml.h"
#include "common/number.h"

namespace tav::excel::xlsx {
namespace {

// In the order of their numbers, which is not that of the theme's own list.
constexpr std::array<std::string_view, 12> kThemeColorNames = {
    "lt1",     "dk1",     "lt2",     "dk2",     "accent1", "accent2",
    "accent3", "accent4", "accent5", "accent6", "hlink",   "folHlink"};
using Theme = std::array<std::optional<Rgb>, kThemeColorNames.size()>;

// RRGGBB, or AARRGGBB.
std::optional<Rgb> ParseRgb(std::string_view text) {
  // The last six digits count, so "FF336699" gives 0x336699 and the alpha is ignored.
  return text.size() < 6 ? std::nullopt : ParseUnsigned(text.substr(text.size() - 6), 16);
}

template <class T>
T ItemOr(const std::vector<T>& items, std::size_t index, T fallback) {
  // An index past the end of its list gives the fallback, so a format with a bad reference still
  // yields a usable style.
  return index < items.size() ? items[index] : fallback;
}

// Collects the theme colours, each of which is the child of an element that names its slot. At
// "dk1" slot_ becomes 1; at the "sysClr" or "srgbClr" inside it, colors_[1] is set, and slot_ goes
// back to the end of the list, since that name is no slot. A colour already set is kept.
class ThemeHandler final : public XmlHandler {
 public:
  const Theme& Colors() const { return colors_; }

  void OnStart(std::string_view name, const Attributes& attributes) override {
    if (slot_ < colors_.size() && !colors_[slot_]) {
      // A system colour has a name as its "val"; the RGB value last used for it is in "lastClr".
      colors_[slot_] = ParseRgb(attributes.Text(name == "sysClr" ? "lastClr" : "val"));
    }
    slot_ = std::ranges::find(kThemeColorNames, name) - kThemeColorNames.begin();
  }

 private:
  Theme colors_;
  std::size_t slot_ = kThemeColorNames.size();  // Of the element before this one.
};

// A colour as a fill names it. The palette that it may need comes later in the file.
struct Color {
  std::optional<Rgb> rgb;
  std::optional<std::uint32_t> number;
  double tint = 0;
};

struct Fill {
  std::string pattern;
  Color color;
};

struct CellFormat {
  std::uint32_t number_format = 0;
  std::size_t font = 0;
  std::size_t fill = 0;
  std::size_t border = 0;
};

// Sorts elements by the list they stand in, not by name alone. Differential formats also contain
// fonts and fills, and "cellStyleXfs" also contains "xf"; taking those in would shift the indexes
// that cells and formats rely on.
class StylesHandler final : public XmlHandler {
 public:
  explicit StylesHandler(const Theme& theme) : theme_(theme) {}

  void OnStart(std::string_view name, const Attributes& attributes) override {
    // The root has depth 1, so its children have depth 2. list_ then holds for everything nested
    // in that child, and the child itself is passed on as well.
    if (++depth_ == 2) list_ = name;
    if (list_ == "numFmts") OnNumberFormat(name, attributes);
    if (list_ == "fonts") OnFont(name, attributes);
    if (list_ == "fills") OnFill(name, attributes);
    if (list_ == "borders") OnBorder(name, attributes);
    if (list_ == "cellXfs") OnCellFormat(name, attributes);
    if (list_ == "colors") OnPaletteColor(name, attributes);
  }

  void OnEnd(std::string_view /*name*/) override { --depth_; }

  std::vector<Style> Styles() const {
    std::vector<std::uint8_t> color_indexes;
    color_indexes.reserve(fills_.size());
    // Fills can be turned into palette indexes only now, when the workbook's own palette is known.
    // Doing it once for each fill saves the search for formats that share one.
    for (const Fill& fill : fills_) color_indexes.push_back(ColorIndexOf(fill));

    std::vector<Style> styles;
    styles.reserve(formats_.size());
    for (const CellFormat& format : formats_) {
      styles.push_back({.font_twips = ItemOr(fonts_, format.font, Style{}.font_twips),
                        .bordered = ItemOr(borders_, format.border, false),
                        .color_index = ItemOr(color_indexes, format.fill, kNoFill),
                        .number_format = number_formats_.Find(format.number_format)});
    }
    return styles;
  }

 private:
  void OnNumberFormat(std::string_view name, const Attributes& attributes) {
    if (name != "numFmt") return;
    number_formats_.Define(attributes.Unsigned("numFmtId").value_or(0),
                           attributes.Text("formatCode"));
  }

  void OnFont(std::string_view name, const Attributes& attributes) {
    // The default size goes in at once, so a font without a size keeps its place in the list.
    if (name == "font") fonts_.push_back(Style{}.font_twips);
    if (name != "sz" || fonts_.empty()) return;
    if (const auto points = ParseNumber(attributes.Text("val"))) fonts_.back() = FontTwips(*points);
  }

  // A solid fill shows its foreground colour; under any other pattern lies the background colour.
  void OnFill(std::string_view name, const Attributes& attributes) {
    if (name == "fill") fills_.emplace_back();
    if (fills_.empty()) return;
    Fill& fill = fills_.back();
    if (name == "patternFill") fill.pattern = attributes.Text("patternType");
    // "patternFill" encloses its colours, so the pattern is known by the time they arrive.
    if (name == (fill.pattern == "solid" ? "fgColor" : "bgColor")) fill.color = ColorOf(attributes);
  }

  void OnBorder(std::string_view name, const Attributes& attributes) {
    if (name == "border") borders_.push_back(false);
    const std::string_view line = attributes.Text("style");
    // One side with a line is enough to make the whole cell count as bordered.
    if (!borders_.empty() && !line.empty() && line != "none") borders_.back() = true;
  }

  void OnCellFormat(std::string_view name, const Attributes& attributes) {
    if (name != "xf") return;
    const auto id = [&](std::string_view key) -> std::uint32_t {
      return ParseUnsigned(attributes.Text(key)).value_or(0);
    };
    // One entry for each "xf", in order, because a cell's style number is its place in this list.
    // A missing id means entry 0.
    formats_.push_back({id("numFmtId"), id("fontId"), id("fillId"), id("borderId")});
  }

  void OnPaletteColor(std::string_view name, const Attributes& attributes) {
    if (name == "rgbColor")
      numbered_colors_.push_back(ParseRgb(attributes.Text("rgb")).value_or(0));
  }

  Color ColorOf(const Attributes& attributes) const {
    Color color = {.rgb = ParseRgb(attributes.Text("rgb")),
                   .number = ParseUnsigned(attributes.Text("indexed")),
                   .tint = ParseNumber(attributes.Text("tint")).value_or(0)};
    const auto slot = ParseUnsigned(attributes.Text("theme"));
    // A valid theme slot wins over an RGB value given beside it; a slot out of range or without a
    // colour changes nothing.
    if (slot && *slot < std::ssize(theme_) && theme_[*slot]) color.rgb = theme_[*slot];
    return color;
  }

  std::uint8_t ColorIndexOf(const Fill& fill) const {
    const auto& [rgb, number, tint] = fill.color;
    // A gradient has no pattern and so ends here as no fill, as does a fill without a colour.
    if (fill.pattern.empty() || fill.pattern == "none" || (!rgb && !number)) return kNoFill;
    const Rgb color =
        rgb ? *rgb : ItemOr(numbered_colors_, *number, NumberedColor(*number, kDefaultPalette));
    return NearestColorIndex(Tinted(color, tint));
  }

  const Theme& theme_;
  int depth_ = 0;
  std::string list_;  // The child of the root element that is being read.
  NumberFormats number_formats_;
  std::vector<std::uint16_t> fonts_;
  std::vector<Fill> fills_;
  std::vector<bool> borders_;
  std::vector<CellFormat> formats_;
  std::vector<Rgb> numbered_colors_;
};

}  // namespace

std::vector<Style> ReadStyles(const Archive& archive, const Relationships& workbook) {
  ThemeHandler theme;
  if (const auto part = workbook.PartOfType("theme"); part && archive.Has(*part)) {
    ParsePart(archive, *part, theme);
  }
  // The handler keeps a reference to the theme's colours, so `theme` must outlive it.
  StylesHandler styles(theme.Colors());
  if (const auto part = workbook.PartOfType("styles")) ParsePart(archive, *part, styles);
  return styles.Styles();
}

}  // namespace tav::excel::xlsx
