/*
 * Collects style records into lists and joins them in Styles. Cell formats refer to fonts by
 * position and to number formats by id, and may come before what they refer to, so Read stores the
 * bare numbers and Styles, called after the last record, looks them up. The result keeps the order
 * of the kXf records, whose positions are the cells' style indexes.
 */
#include "adapters/excel/xls/style_reader.h"

#include <algorithm>

namespace tav::excel::xls {

void StyleReader::Read(RecordType type, RecordReader& record) {
  if (type == RecordType::kFont) ReadFont(record);
  if (type == RecordType::kFormat) ReadNumberFormat(record);
  if (type == RecordType::kXf) ReadCellFormat(record);
  if (type == RecordType::kPalette) ReadPalette(record);
}

std::vector<Style> StyleReader::Styles() const {
  std::vector<Style> styles;
  styles.reserve(formats_.size());
  for (const CellFormat& format : formats_) {
    Style style = {.bordered = format.bordered,
                   .number_format = number_formats_.Find(format.number_format)};
    // A number beyond the list leaves the default size.
    if (format.font < fonts_.size()) style.font_twips = fonts_[format.font];
    if (format.filled) {
      style.color_index = NearestColorIndex(NumberedColor(format.color_number, palette_));
    }
    styles.push_back(style);
  }
  return styles;
}

void StyleReader::ReadFont(RecordReader& record) {
  // The file's numbering skips kMissingFont, so a filler takes that place and later fonts land on
  // their own numbers.
  if (fonts_.size() == kMissingFont) fonts_.push_back(Style{}.font_twips);
  fonts_.push_back(FontTwips(static_cast<double>(record.U16()) / kTwipsPerPoint));
}

void StyleReader::ReadNumberFormat(RecordReader& record) {
  const std::uint16_t id = record.U16();
  number_formats_.Define(id, record.Text(record.U16()));
}

void StyleReader::ReadCellFormat(RecordReader& record) {
  CellFormat format = {.font = record.U16(), .number_format = record.U16()};
  record.Skip(6);  // Protection and alignment.
  format.bordered = record.U16() != 0;
  record.Skip(2);  // The colours of the borders.
  const std::uint32_t pattern = record.U32() >> kFillPatternShift;
  // Two colours of 7 bits share the field: 0x208A holds 10 below and 65 above.
  const std::uint16_t colors = record.U16();
  format.filled = pattern != 0;
  // A solid fill shows its foreground colour; under any other pattern lies the background colour.
  format.color_number = (pattern == kSolidPattern ? colors : colors >> 7) & 0x7F;
  formats_.push_back(format);
}

void StyleReader::ReadPalette(RecordReader& record) {
  const std::size_t count = std::min<std::size_t>(record.U16(), palette_.size());
  for (std::size_t i = 0; i < count; ++i) {
    Rgb color = 0;
    // The first byte ends up on top: 0x12, 0x34, 0x56 make 0x123456.
    for (int channel = 0; channel < 3; ++channel) color = color << 8 | record.U8();
    record.Skip(1);
    palette_[i] = color;
  }
}

}  // namespace tav::excel::xls
