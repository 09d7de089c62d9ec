#pragma once

#include <cstdint>
#include <vector>

#include "common/platform/code_page.h"

namespace tav::sys {

// Code page 936 as the C library knows it. Throws Error when the library does not.
class Gbk final : public CodePage {
 public:
  Gbk();

  std::uint16_t CodeOf(char32_t character) const override;

 private:
  std::vector<std::uint16_t> codes_;  // By character, for the Basic Multilingual Plane.
};

}  // namespace tav::sys
