// The corners of .xls, in workbook streams put together by hand.

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "adapters/excel/memory_workbook.h"
#include "adapters/excel/reading.h"
#include "adapters/excel/xls/reader.h"
#include "adapters/excel/xls/record_writer.h"

namespace tav::excel::xls {
namespace {

using enum RecordType;
using testing::ElementsAre;
using Records = std::vector<std::pair<RecordType, Bytes>>;

// What every cell's record begins with.
Bytes At(int row, int column, int format = 0) { return Bytes().U16(row).U16(column).U16(format); }

// Lays out the 20 bytes of an XF record. The fill pattern sits in bits 26 to 31 of the 32-bit
// field, so 1 << 26 means a solid fill, and the last word holds its color. A color of 0 leaves the
// cell unfilled.
Bytes CellFormat(int number_format, int solid_color = 0) {
  Bytes format = Bytes().U16(0).U16(number_format).Zeros(10);
  return format.U32(solid_color != 0 ? 1 << 26 : 0).U16(solid_color);
}

RecordWriter Block(Substream kind, const Records& records) {
  RecordWriter block;
  block.AddBof(kind);
  for (const auto& [type, data] : records) block.Add(type, data);
  block.Add(kEof);
  return block;
}

// A workbook with the sheet "a", and a sheet "b" whose records lie outside the stream.
std::string Stream(Records globals, const Records& cells) {
  const auto tab = [](std::size_t offset, std::u16string_view name) {
    return Bytes().U32(offset).U16(0).U8(name.size()).Characters(name);
  };
  // The offset of "a" is the size of the globals with these two records included, so they go in
  // first with a provisional 0. An offset takes four bytes whatever its value, so patching it
  // leaves the measured size true.
  globals.insert(globals.begin(), {{kBoundSheet, tab(0, u"a")}, {kBoundSheet, tab(1 << 30, u"b")}});
  globals[0].second = tab(Block(Substream::kGlobals, globals).Size(), u"a");
  return Concat(Block(Substream::kGlobals, globals).View(),
                Block(Substream::kWorksheet, cells).View());
}

class XlsReadingTest : public testing::Test {
 protected:
  // Runs both Open and Sheet, so a test of a refusal covers either. Each call replaces the
  // workbook in book_; do not use a sheet from an earlier call afterwards.
  Worksheet& Read(const std::string& stream) {
    book_ = std::make_unique<MemoryWorkbook>(Open(stream), MemoryWorkbook::File());
    return book_->Sheet("a");
  }

  std::unique_ptr<Workbook> book_;
};

TEST_F(XlsReadingTest, ReadsPackedNumbersAndDatesOfThe1904System) {
  const Records globals = {
      {kDateMode, Bytes().U16(1)}, {kXf, CellFormat(0)}, {kXf, CellFormat(14)}};
  // A packed number keeps its value above two flag bits: 2 marks a whole number, 1 a division by
  // 100. So 12'345 * 4 + 3 is 123.45, and 0x3FF8'0001 below is 1.5 / 100. Each number follows its
  // format index, and the record ends with its last column, 2.
  Bytes three = At(1, 0).U32(-7 * 4 + 2);
  three.U16(0).U32(12'345 * 4 + 3).U16(1).U32(43'956 * 4 + 2).U16(2);
  const Records cells = {{kRk, At(0, 0).U32(0x3FF8'0000)},
                         {kRk, At(0, 1).U32(0x3FF8'0001)},
                         {kMulRk, three},
                         {kMulBlank, At(2, 0).U16(0).U16(1)}};
  // Day 43'956 counted from 1904 is day 45'418 counted from 1900, as the systems lie 1'462 days
  // apart. The third row holds blanks alone and does not appear.
  EXPECT_THAT(RowsOf(Read(Stream(globals, cells))),
              ElementsAre("1.5|0.015|", "-7|123.45|2024-05-06"));
}

// The first text counts 6 UTF-16 units: a and é, 中 and a high surrogate, the low surrogate, z.
// Three bytes of its four-byte run end one record; the next holds the fourth and the guide's
// three.
TEST_F(XlsReadingTest, ReadsTextsSplitOverRecords) {
  // The first changes its width twice and is split within a character; its one run and its
  // phonetic guide are split too, without flags. The second begins a record.
  const Records globals = {
      {kSst, Bytes().U32(2).U32(2).U16(6).U8(0x0C).U16(1).U32(3).U8('a').U8(0xE9)},
      {kContinue, Bytes().U8(1).U16(u'中').U16(0xD83D)},
      {kContinue, Bytes().U8(1).U16(0xDE00)},
      {kContinue, Bytes().U8(0).U8('z').Zeros(3)},
      {kContinue, Bytes().Zeros(4)},
      {kContinue, Bytes().U16(2).Characters(u"第二")}};
  // A formula result that ends in 0xFFFF is no number; with a first byte of 0, its text comes in
  // the string record that follows.
  const Records cells = {{kLabelSst, At(0, 0).U32(0)},
                         {kLabelSst, At(0, 1).U32(1)},
                         {kLabel, At(0, 2).U16(2).Characters(u"标签")},
                         {kFormula, At(0, 3).U32(0).U32(0xFFFF'0000).Zeros(8)},
                         {kString, Bytes().U16(2).Characters(u"x")},
                         {kContinue, Bytes().Characters(u"果")}};
  EXPECT_THAT(RowsOf(Read(Stream(globals, cells))), ElementsAre("aé中😀z|第二|标签|x果"));
}

TEST_F(XlsReadingTest, PassesOverTheValuesOfAChart) {
  // The chart's BOF and EOF nest inside the sheet's. Its 9 must not replace the 1 in A1, and its
  // EOF must not end the sheet, or the error in B1 would be lost.
  const Records cells = {{kNumber, At(0, 0).F64(1)},
                         {kBof, Bytes().U16(kBiff8).U16(0x20)},
                         {kNumber, At(0, 0).F64(9)},
                         {kEof, {}},
                         {kBoolErr, At(0, 1).U8(0x17).U8(1)}};
  EXPECT_THAT(RowsOf(Read(Stream({}, cells))), ElementsAre("1|!#REF!"));
}

TEST_F(XlsReadingTest, MapsAChangedPaletteToTheDefaultOne) {
  // Colors 8 to 63 in the file are ColorIndex 1 to 56. The palette record has one entry, so it
  // changes 8 alone: 99CCFA is nearest to the default 99CCFF, index 37. Color 42 keeps its
  // default, 42 - 7 = 35.
  const Records globals = {{kXf, CellFormat(0, 8)},
                           {kXf, CellFormat(0, 42)},
                           {kXf, CellFormat(0)},
                           {kPalette, Bytes().U16(1).U8(0x99).U8(0xCC).U8(0xFA).U8(0)}};
  const Worksheet& sheet = Read(Stream(globals, {{kMulBlank, At(0, 0).U16(1).U16(2).U16(2)}}));
  EXPECT_EQ(sheet.ColorIndex(1, 1), 37);
  EXPECT_EQ(sheet.ColorIndex(1, 2), 35);
  EXPECT_EQ(sheet.ColorIndex(1, 3), kNoColorIndex);
}

TEST_F(XlsReadingTest, RefusesWhatPointsOutsideItsData) {
  const std::string sound = Stream({}, {{kNumber, At(0, 0).F64(1)}});
  const Records first_text = {{kLabelSst, At(0, 0).U32(0)}};
  // Byte 5 of the stream is the high byte of the version in the first BOF. Cutting 4 bytes removes
  // the closing EOF, a bare header; cutting 5 also takes the last byte of the number before it.
  // Sheet names that differ only in case count as equal.
  const std::pair<std::string, std::string> cases[] = {
      {Stream({{kFilePass, Bytes().Zeros(6)}}, {}), "已加密"},
      {std::string(sound).replace(5, 1, "\x05"), "不是Excel工作簿"},  // Excel 95.
      {sound.substr(0, sound.size() - 4), "记录不完整"},
      {sound.substr(0, sound.size() - 5), "记录不完整"},
      {Stream({}, {{kNumber, At(0, 0).U32(0)}}), "记录不完整"},
      {Stream({}, {{kLabel, At(0, 0).U16(9).Characters(u"short")}}), "记录不完整"},
      {Stream({{kSst, Bytes().U32(1).U32(1).U16(0).U8(4).U32(~0U)}}, first_text), "记录不完整"},
      {Stream({{kSst, Bytes().U32(~0U).U32(~0U)}}, first_text), "不存在的文本"},
      {Stream({}, {{kBlank, At(0, 0, 7)}}), "不存在的格式"},
      {Stream({}, {{kBlank, At(0, 65'535)}}), "超出"},
      {Stream({}, {{kNumber, At(65'535, 255).F64(1)}}), "IV65536"},
      {Stream({{kBoundSheet, Bytes().Zeros(6).U8(1).Characters(u"A")}}, {}), "重名"},
  };
  for (const auto& stream : cases) {
    EXPECT_THAT([&] { Read(stream.first); }, IsUnreadable(stream.second));
  }
  EXPECT_EQ(Read(sound).Text(1, 1), "1");
  // The bad offset of "b" did not stop the workbook from opening or "a" from being read; it counts
  // once "b" is asked for.
  EXPECT_THAT([&] { book_->Sheet("b"); }, IsUnreadable("记录不完整"));
}

}  // namespace
}  // namespace tav::excel::xls
