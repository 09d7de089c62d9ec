/*
 * Reads values byte by byte across the borders of records. `data_` is the unread part of the
 * current record and `rest_` the stream behind it; TakeRecord moves both on by one record. A read
 * that runs out of data goes through Continue, which accepts nothing but a kContinue record. A new
 * reader has no data until Next takes its first record.
 */
#include "adapters/excel/xls/record_reader.h"

#include <algorithm>
#include <utility>

#include "adapters/excel/failure.h"
#include "adapters/excel/xls/little_endian.h"
#include "common/text.h"

namespace tav::excel::xls {
namespace {

constexpr std::size_t kHeaderSize = 4;

[[noreturn]] void ThrowCutOff() { ThrowDamaged("记录不完整"); }

}  // namespace

// An offset past the end leaves an empty rest, which Next then reports as damage; `substr` alone
// would throw an exception of its own.
RecordReader::RecordReader(std::string_view stream, std::size_t offset)
    : rest_(stream.substr(std::min(offset, stream.size()))) {}

// Continuations not yet read belong to the record being left, so they are dropped first.
RecordType RecordReader::Next() {
  while (IsContinued()) TakeRecord();
  return TakeRecord();
}

std::uint8_t RecordReader::U8() {
  while (data_.empty()) Continue();
  const auto byte = static_cast<std::uint8_t>(data_.front());
  data_.remove_prefix(1);
  return byte;
}

std::uint16_t RecordReader::U16() {
  // The low byte needs a statement of its own, because the operands of `|` may be evaluated in
  // either order. The bytes 09 08 give 0x0809.
  const std::uint8_t low = U8();
  return static_cast<std::uint16_t>(low | U8() << 8);
}

std::uint32_t RecordReader::U32() {
  const std::uint16_t low = U16();
  return low | std::uint32_t{U16()} << 16;
}

std::uint64_t RecordReader::U64() {
  const std::uint32_t low = U32();
  return low | std::uint64_t{U32()} << 32;
}

void RecordReader::Skip(std::size_t size) {
  // Skipping 10 with 4 bytes left goes on with 6 in the continuation. Skipping just what is left
  // needs none.
  while (size > data_.size()) {
    size -= data_.size();
    Continue();
  }
  data_.remove_prefix(size);
}

std::string_view RecordReader::TakePiece() { return std::exchange(data_, {}); }

std::string RecordReader::Text(std::size_t length) {
  if (length == 0 && AtEnd()) return "";  // Some programs write no flags for an empty text.
  const std::uint8_t flags = U8();
  // Both sizes stand before the characters, the run count first, though what they measure comes
  // after the text.
  const std::size_t run_count = flags & kHasRuns ? U16() : 0;
  const std::size_t guide_size = flags & kHasPhoneticGuide ? U32() : 0;
  std::string text = Characters(length, flags & kWideCharacters);
  // A run takes 4 bytes, so 2 runs and a guide of 10 bytes skip 18.
  Skip(4 * run_count + guide_size);
  return text;
}

RecordType RecordReader::TakeRecord() {
  if (rest_.size() < kHeaderSize) ThrowCutOff();
  const RecordType type{IntegerAt<std::uint16_t>(rest_, 0)};
  const std::size_t size = IntegerAt<std::uint16_t>(rest_, 2);
  // Checked first, since `substr` would quietly shorten a record that is cut off.
  if (rest_.size() < kHeaderSize + size) ThrowCutOff();
  data_ = rest_.substr(kHeaderSize, size);
  rest_.remove_prefix(kHeaderSize + size);
  return type;
}

// Fewer bytes than a header count as no continuation rather than damage, so AtEnd also works at
// the end of the stream.
bool RecordReader::IsContinued() const {
  return rest_.size() >= kHeaderSize &&
         RecordType{IntegerAt<std::uint16_t>(rest_, 0)} == RecordType::kContinue;
}

void RecordReader::Continue() {
  if (!IsContinued()) ThrowCutOff();
  TakeRecord();
}

std::string RecordReader::Characters(std::size_t length, bool wide) {
  std::u16string units;
  while (units.size() < length) {
    if (data_.empty()) {
      wide = U8() & kWideCharacters;  // Each continuation says anew how it stores them.
    } else {
      // A narrow character is the low byte of its code unit: E9 becomes U+00E9.
      units += static_cast<char16_t>(wide ? U16() : U8());
    }
  }
  return FromUtf16(units);
}

}  // namespace tav::excel::xls
