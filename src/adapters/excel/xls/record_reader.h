#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adapters/excel/xls/biff.h"

namespace tav::excel::xls {

// A place in a stream of records; copying it keeps the place. Reads run on into the kContinue
// records that follow, and whatever lies outside the record or the stream is damage.
class RecordReader {
 public:
  RecordReader(std::string_view stream, std::size_t offset);

  // Leaves what remains of this record, and gives the type of the next.
  RecordType Next();

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::uint64_t U64();
  void Skip(std::size_t size);

  bool AtEnd() const { return data_.empty() && !IsContinued(); }
  // What remains of the record up to its next continuation.
  std::string_view TakePiece();

  // Flags and `length` UTF-16 code units; any runs and phonetic guide are skipped.
  std::string Text(std::size_t length);

 private:
  RecordType TakeRecord();
  bool IsContinued() const;
  void Continue();
  std::string Characters(std::size_t length, bool wide);

  std::string_view rest_;  // The stream after `data_`.
  std::string_view data_;
};

}  // namespace tav::excel::xls
