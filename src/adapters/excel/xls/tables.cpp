/*
 * Numbers the distinct texts and styles of a workbook and writes them out as its tables. IndexOf
 * returns the index that a cell record stores, the same one for an equal entry, and AddTo writes
 * the entries in the order of those indexes. So every IndexOf must come before AddTo: a later
 * entry would have an index but no record.
 */
#include "adapters/excel/xls/tables.h"

#include <string>
#include <utility>

#include "adapters/excel/failure.h"
#include "adapters/excel/number_format.h"
#include "adapters/excel/palette.h"
#include "common/text.h"

namespace tav::excel::xls {
namespace {

// Excel expects the formats of the style Normal and of its outline levels before those of cells.
constexpr std::uint16_t kFirstCellFormat = 15;
constexpr std::size_t kMaxFormats = 4000;

constexpr std::uint16_t kFirstOwnNumberFormat = 164;

// AddTo must define every id from kFirstOwnNumberFormat up that this returns, so a new
// NumberFormat needs a place in its list as well.
std::uint16_t NumberFormatId(NumberFormat format) {
  if (format == NumberFormat::kGeneral) return 0;
  if (format == NumberFormat::kText) return kTextFormatId;
  return kFirstOwnNumberFormat + static_cast<std::uint16_t>(format);
}

Bytes NumberFormatRecord(NumberFormat format) {
  const std::u16string code = ToUtf16(FormatCode(format));
  return Bytes().U16(NumberFormatId(format)).U16(code.size()).Characters(code);
}

Bytes FontRecord(std::uint16_t twips) {
  constexpr std::u16string_view kName = u"Calibri";
  constexpr std::uint16_t kAutomaticColor = 0x7FFF;
  constexpr std::uint16_t kNormalWeight = 400;
  Bytes font = Bytes().U16(twips).U16(0).U16(kAutomaticColor).U16(kNormalWeight).Zeros(6);
  return font.U8(kName.size()).Characters(kName);
}

Bytes FormatRecord(Style style, std::size_t font, bool for_cells) {
  constexpr std::uint16_t kLockedCell = 0x0001;
  constexpr std::uint16_t kLockedStyle = 0xFFF5;
  constexpr std::uint8_t kBottomAligned = 0x20;
  constexpr std::uint8_t kOverridesStyle = 0xFC;
  constexpr std::uint16_t kFourThinLines = 0x1111;
  const bool filled = style.color_index != kNoFill;
  const std::uint32_t line_colors = style.bordered ? kWindowTextNumber << 7 | kWindowTextNumber : 0;
  // Style counts its colours from 1, kNoFill aside, so index 1 is kFirstPaletteNumber.
  const std::uint32_t fill_color =
      filled ? style.color_index - 1 + kFirstPaletteNumber : kWindowTextNumber;

  Bytes format = Bytes().U16(font).U16(NumberFormatId(style.number_format));
  format.U16(for_cells ? kLockedCell : kLockedStyle);
  format.U8(kBottomAligned).Zeros(2).U8(for_cells ? kOverridesStyle : 0);
  format.U16(style.bordered ? kFourThinLines : 0).U16(line_colors);
  format.U32(line_colors | (filled ? kSolidPattern << kFillPatternShift : 0));
  return format.U16(kWindowBackgroundNumber << 7 | fill_color);
}

}  // namespace

std::uint32_t StringTable::IndexOf(std::string_view text) {
  // A new text gets the count so far, so the third distinct one is 2.
  const auto [entry, added] = indexes_.try_emplace(text, texts_.size());
  if (added) texts_.push_back(text);
  // Repeats count here too, since the kSst record states the uses beside the number of distinct
  // texts.
  ++use_count_;
  return entry->second;
}

// A record may end between two texts or two characters, but not within a text's length and flags.
void StringTable::AddTo(RecordWriter& records) const {
  constexpr std::size_t kSmallestStart = 7;  // The length, the flags and any one character.
  RecordType type = RecordType::kSst;
  Bytes record = Bytes().U32(use_count_).U32(texts_.size());
  // The first flush writes kSst and later ones kContinue, while the exchange leaves an empty
  // record to go on with.
  const auto flush = [&] {
    records.Add(std::exchange(type, RecordType::kContinue), std::exchange(record, {}));
  };
  for (const std::string_view text : texts_) {
    const std::u16string units = ToUtf16(text);
    // After the length's 2 bytes at least 5 remain: the flags and two units, enough for a
    // surrogate pair, so TakeFitting makes progress.
    if (record.Size() + kSmallestStart > kMaxRecordSize) flush();
    record.U16(units.size());
    for (std::u16string_view rest = units; !rest.empty();) {
      record.Characters(TakeFitting(rest, kMaxRecordSize - record.Size()));
      if (!rest.empty()) flush();
    }
  }
  flush();
}

std::uint16_t StyleTable::IndexOf(Style style) {
  // The constructor has put in the plain style as 15, so the next new one becomes 16.
  const auto [entry, added] = indexes_.try_emplace(style, kFirstCellFormat + styles_.size());
  if (added) styles_.push_back(style);
  if (styles_.size() > kMaxFormats) ThrowRefused("单元格格式太多，无法保存为.xls文件");
  return entry->second;
}

void StyleTable::AddTo(RecordWriter& records) const {
  const Style normal;
  std::map<std::uint16_t, std::size_t> fonts = {{normal.font_twips, 0}};
  // These equal fonts take the numbers below kMissingFont. The map starts with one entry, so the
  // next size gets kMissingFont + 1 and the skipped number stays unused.
  for (std::size_t i = 0; i < kMissingFont; ++i) {
    records.Add(RecordType::kFont, FontRecord(normal.font_twips));
  }
  for (const Style style : styles_) {
    if (fonts.try_emplace(style.font_twips, kMissingFont + fonts.size()).second) {
      records.Add(RecordType::kFont, FontRecord(style.font_twips));
    }
  }
  for (const auto format : {NumberFormat::kDate, NumberFormat::kDateTime, NumberFormat::kTime}) {
    records.Add(RecordType::kFormat, NumberFormatRecord(format));
  }
  for (int i = 0; i < kFirstCellFormat; ++i) {
    records.Add(RecordType::kXf, FormatRecord(normal, 0, false));
  }
  for (const Style style : styles_) {
    // The loop over styles_ above has entered every size, so the lookup adds nothing.
    records.Add(RecordType::kXf, FormatRecord(style, fonts[style.font_twips], true));
  }
  records.Add(RecordType::kStyle, Bytes().U16(0x8000).U8(0).U8(0xFF));  // Format 0 is Normal.
}

}  // namespace tav::excel::xls
