/*
 * Replays a worksheet's records into a SheetBuilder. One RecordReader is the cursor for all
 * methods: Read moves it from record to record, and the others take fields off it in file order,
 * so the order of reads matters. Cell records pass through ReadRecord, which takes position and
 * style, to ReadCell, which takes the value; types not listed there go to the CommentReader. The
 * text of a formula comes in a later record, and text_formula_ bridges the gap.
 */
#include "adapters/excel/xls/sheet_reader.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "adapters/excel/error_value.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/xls/comment_reader.h"

namespace tav::excel::xls {
namespace {

// An RK number is 30 bits of an integer or of the top of a double, perhaps in hundredths.
double DecodeRk(std::uint32_t rk) {
  // Bit 1 picks the integer, whose signed shift keeps a minus, and bit 0 the hundredths: 0x1EF is
  // 495, so 495 >> 2 = 123 and the result is 1.23. Without bit 1, 0x3FF00000 is the top half of
  // the double 1.0.
  const double number = rk & 2 ? static_cast<std::int32_t>(rk) >> 2
                               : std::bit_cast<double>(std::uint64_t{rk & ~3U} << 32);
  return rk & 1 ? number / 100 : number;
}

class SheetReader {
 public:
  SheetReader(RecordReader records, SharedStrings& strings, SheetBuilder& builder)
      : record_(records), strings_(strings), builder_(builder) {}

  void Read() {
    if (record_.Next() != RecordType::kBof) ThrowDamaged("工作表没有对应的内容");
    // A chart on the sheet nests its own records, its copy of the values among them.
    for (std::size_t depth = 1; depth > 0;) {
      const RecordType type = record_.Next();
      // A nested kBof raises the depth before the test below, so the records inside the chart do
      // not reach ReadRecord.
      if (type == RecordType::kBof) ++depth;
      if (type == RecordType::kEof) --depth;
      if (depth == 1) ReadRecord(type);
    }
  }

 private:
  void ReadRecord(RecordType type) {
    using enum RecordType;
    switch (type) {
      case kLabelSst:
      case kLabel:
      case kRString:
      case kNumber:
      case kRk:
      case kBoolErr:
      case kBlank:
      case kFormula:
        return ReadCell(type, {ReadPosition(), record_.U16()});
      case kMulRk:
      case kMulBlank:
        return ReadCells(type == kMulRk ? kRk : kBlank);
      case kString:
        // A kString counts when a formula awaits it; the reset keeps a second one from going to
        // the same cell.
        if (text_formula_) builder_.AddText(*text_formula_, record_.Text(record_.U16()));
        return text_formula_.reset();
      case kColInfo:
        return ReadColumns();
      default:
        return comments_.Read(type, record_, builder_);
    }
  }

  // Braces evaluate from left to right, so the row is read before the column. Indexes from 0
  // become positions from 1.
  Position ReadPosition() { return {record_.U16() + 1, record_.U16() + 1}; }

  void ReadCell(RecordType type, FileCell cell) {
    using enum RecordType;
    switch (type) {
      case kLabelSst:
        return builder_.AddSharedText(cell, strings_.At(record_.U32()));
      case kLabel:
      case kRString:
        return builder_.AddText(cell, record_.Text(record_.U16()));
      case kNumber:
        return builder_.AddNumber(cell, std::bit_cast<double>(record_.U64()));
      case kRk:
        return builder_.AddNumber(cell, DecodeRk(record_.U32()));
      case kBoolErr:
        return ReadBoolOrError(cell);
      case kFormula:
        return ReadFormulaResult(cell);
      default:
        return builder_.AddBlank(cell);
    }
  }

  // Cells side by side, followed by the index of the last column.
  void ReadCells(RecordType type) {
    for (Position position = ReadPosition();; ++position.column) {
      // The index of the last column is read as if it were one more style; reaching the end right
      // after it tells them apart.
      const std::uint16_t style = record_.U16();
      if (record_.AtEnd()) return;
      ReadCell(type, {position, style});
    }
  }

  void ReadBoolOrError(FileCell cell) {
    const std::uint8_t value = record_.U8();
    if (record_.U8() != 0) return builder_.AddError(cell, ErrorName(value));
    builder_.AddBool(cell, value != 0);
  }

  // A result that is no number hides in the bits of a NaN.
  void ReadFormulaResult(FileCell cell) {
    enum : std::uint8_t { kText, kBool, kError };
    const std::uint64_t bits = record_.U64();
    // 0xFFFF on top marks a special result, with its kind in byte 0 and its value in byte 2:
    // 0xFFFF000000010001 is the bool true.
    if (bits >> 48 != 0xFFFF) return builder_.AddNumber(cell, std::bit_cast<double>(bits));
    const auto value = static_cast<std::uint8_t>(bits >> 16);
    switch (static_cast<std::uint8_t>(bits)) {
      case kText:
        text_formula_ = cell;
        return builder_.AddError(cell, kNotAvailable.name);  // Unless its kString follows.
      case kBool:
        return builder_.AddBool(cell, value != 0);
      case kError:
        return builder_.AddError(cell, ErrorName(value));
      default:
        return builder_.AddBlank(cell);
    }
  }

  void ReadColumns() {
    // Read into locals first, because the arguments of a call have no fixed order of evaluation.
    const std::int32_t first = record_.U16() + 1;
    const std::int32_t last = std::min(record_.U16() + 1, kColumnLimit);
    const double width = record_.U16() / kWidthUnitsPerDigit;
    builder_.AddColumns(first, last, width, record_.U16());
  }

  RecordReader record_;
  SharedStrings& strings_;
  SheetBuilder& builder_;
  CommentReader comments_;
  std::optional<FileCell> text_formula_;
};

}  // namespace

void ReadSheetRecords(RecordReader records, SharedStrings& strings, SheetBuilder& builder) {
  SheetReader(records, strings, builder).Read();
}

}  // namespace tav::excel::xls
