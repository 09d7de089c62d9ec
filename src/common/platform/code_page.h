#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// Code page 936 (GBK), in whose bytes the account set measures texts.
class CodePage {
 public:
  virtual ~CodePage() = default;

  // A single byte, or the lead byte high and the trail byte low; '?' for a character that the code
  // page lacks.
  virtual std::uint16_t CodeOf(char32_t character) const = 0;

  std::string Encode(std::string_view text) const;
  std::size_t Width(std::string_view text) const;
  // The longest prefix of at most `width` bytes.
  std::string_view Left(std::string_view text, std::size_t width) const;
};

}  // namespace tav
