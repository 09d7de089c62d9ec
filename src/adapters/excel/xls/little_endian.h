#pragma once

#include <concepts>
#include <cstddef>
#include <string_view>

#include "adapters/excel/failure.h"

namespace tav::excel::xls {

// An integer that does not lie within `bytes` is damage.
template <std::unsigned_integral Integer>
Integer IntegerAt(std::string_view bytes, std::size_t offset) {
  if (offset + sizeof(Integer) > bytes.size()) ThrowDamaged("数据不完整");
  Integer number = 0;
  for (std::size_t i = sizeof(Integer); i-- > 0;) {
    number = static_cast<Integer>(number << 8 | static_cast<unsigned char>(bytes[offset + i]));
  }
  return number;
}

}  // namespace tav::excel::xls
