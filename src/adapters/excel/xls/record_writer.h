#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adapters/excel/xls/biff.h"

namespace tav::excel::xls {

// Little-endian data. Each number is cut to the width that its method names.
class Bytes {
 public:
  Bytes& U8(std::uint64_t number) { return Integer(number, 1); }
  Bytes& U16(std::uint64_t number) { return Integer(number, 2); }
  Bytes& U32(std::uint64_t number) { return Integer(number, 4); }
  Bytes& F64(double number);
  Bytes& Zeros(std::size_t count);
  Bytes& Add(const Bytes& more);
  // The flags and the characters of a text, but not its length.
  Bytes& Characters(std::u16string_view units);

  std::size_t Size() const { return bytes_.size(); }
  std::string_view View() const { return bytes_; }

 private:
  Bytes& Integer(std::uint64_t number, int size);

  std::string bytes_;
};

enum class Substream : std::uint16_t { kGlobals = 0x0005, kWorksheet = 0x0010 };

// A stream of records.
class RecordWriter {
 public:
  // Splits long data anywhere, which suits every record but those with long texts.
  void Add(RecordType type, const Bytes& data = {});
  void AddBof(Substream kind);
  // The characters of a text, in as many kContinue records as they need.
  void AddContinuedText(std::u16string_view units);

  std::size_t Size() const { return stream_.size(); }
  std::string_view View() const { return stream_; }

 private:
  std::string stream_;
};

// Takes off `units` as many as fit into `room` bytes after the flags, never half a character.
std::u16string_view TakeFitting(std::u16string_view& units, std::size_t room);

}  // namespace tav::excel::xls
