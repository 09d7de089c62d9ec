/*
 * Turns numbers and texts into BIFF8 records. Values gather little-endian in a Bytes, and
 * RecordWriter appends them to its stream behind a header of type and size, carrying data over
 * kMaxRecordSize on into kContinue records. A long text is cut by TakeFitting instead, since every
 * piece must open with flags of its own.
 */
#include "adapters/excel/xls/record_writer.h"

#include <algorithm>
#include <bit>

namespace tav::excel::xls {

Bytes& Bytes::F64(double number) { return Integer(std::bit_cast<std::uint64_t>(number), 8); }

Bytes& Bytes::Zeros(std::size_t count) {
  bytes_.append(count, '\0');
  return *this;
}

Bytes& Bytes::Add(const Bytes& more) {
  bytes_ += more.bytes_;
  return *this;
}

Bytes& Bytes::Characters(std::u16string_view units) {
  const bool wide = std::ranges::any_of(units, [](char16_t unit) { return unit > 0xFF; });
  U8(wide ? kWideCharacters : 0);
  for (const char16_t unit : units) Integer(unit, wide ? 2 : 1);
  return *this;
}

Bytes& Bytes::Integer(std::uint64_t number, int size) {
  for (; size > 0; --size, number >>= 8) bytes_ += static_cast<char>(number);
  return *this;
}

void RecordWriter::Add(RecordType type, const Bytes& data) {
  std::string_view rest = data.View();
  // Testing at the end gives a record without data its header too, with size 0.
  do {
    const std::string_view piece = rest.substr(0, kMaxRecordSize);
    stream_.append(Bytes().U16(static_cast<std::uint16_t>(type)).U16(piece.size()).View());
    stream_.append(piece);
    rest.remove_prefix(piece.size());
    type = RecordType::kContinue;
  } while (!rest.empty());
}

void RecordWriter::AddBof(Substream kind) {
  Bytes bof;
  bof.U16(kBiff8).U16(static_cast<std::uint16_t>(kind));
  bof.U16(0x0DBB).U16(1996).U32(0x41).U32(6);  // The build, year and history of Excel 97.
  Add(RecordType::kBof, bof);
}

void RecordWriter::AddContinuedText(std::u16string_view units) {
  while (!units.empty()) {
    Add(RecordType::kContinue, Bytes().Characters(TakeFitting(units, kMaxRecordSize)));
  }
}

std::u16string_view TakeFitting(std::u16string_view& units, std::size_t room) {
  // One byte goes to the flags and two to a unit, even if the piece turns out narrow: a room of 8
  // takes 3 units.
  std::u16string_view piece = units.substr(0, (room - 1) / 2);
  // A high surrogate at the cut waits for its other half in the next piece.
  if (piece.size() < units.size() && (piece.back() & 0xFC00) == 0xD800) piece.remove_suffix(1);
  units.remove_prefix(piece.size());
  return piece;
}

}  // namespace tav::excel::xls
