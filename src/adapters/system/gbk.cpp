/*
 * Builds a table from Unicode character to code page 936 by decoding the codes above ASCII one by
 * one with iconv and storing each pair the other way round. The constructor does all the
 * conversion; CodeOf afterwards only indexes the table. A character that no code decodes to keeps
 * the question mark with which the table is filled.
 */
#include "adapters/system/gbk.h"

#include <array>
#include <numeric>
#include <optional>
#include <string>

#include <iconv.h>

#include "common/error.h"

namespace tav::sys {
namespace {

constexpr std::uint16_t kReplacement = '?';

class Decoder {
 public:
  Decoder() : handle_(iconv_open("UTF-16BE", "CP936")) {
    if (reinterpret_cast<std::intptr_t>(handle_) == -1) {
      throw Error(errors::kUnspecified, "Gbk", "系统不支持代码页 936");
    }
  }
  ~Decoder() { iconv_close(handle_); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  std::optional<char16_t> Decode(std::uint16_t code) {
    std::array<char, 2> bytes = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    std::size_t in_left = code > 0xFF ? 2 : 1;
    // A single-byte code sits in the second element, so the input starts there: 0x80 is passed as
    // one byte, 0x8140 as the two bytes 81 40.
    char* in = bytes.end() - in_left;
    std::array<unsigned char, 2> unit{};
    std::size_t out_left = unit.size();
    char* out = reinterpret_cast<char*>(unit.data());
    // iconv returns the number of inexact conversions, or -1 on an error, so only 0 means that the
    // code has a character of its own.
    if (iconv(handle_, &in, &in_left, &out, &out_left) != 0) return std::nullopt;
    return static_cast<char16_t>(unit[0] << 8 | unit[1]);
  }

 private:
  iconv_t handle_;
};

}  // namespace

// Widths are measured for every cell, so the whole code page is turned into a table once.
Gbk::Gbk() : codes_(0x10000, kReplacement) {
  std::iota(codes_.begin(), codes_.begin() + 0x80, 0);
  Decoder decoder;
  const auto add = [&](unsigned code) {
    const auto narrow = static_cast<std::uint16_t>(code);
    if (const auto character = decoder.Decode(narrow)) codes_[*character] = narrow;
  };
  add(0x80);  // The euro sign.
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) add(lead << 8 | trail);
  }
}

std::uint16_t Gbk::CodeOf(char32_t character) const {
  // The table ends at 0xFFFF, so characters beyond it get the question mark too.
  return character < codes_.size() ? codes_[character] : kReplacement;
}

}  // namespace tav::sys
