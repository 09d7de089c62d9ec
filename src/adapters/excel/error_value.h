#pragma once

// Excel's error values, by name and by the code that .xls has for them. One that is unknown, as
// those of the newest versions are to .xls, counts as #N/A.

#include <cstdint>
#include <string_view>

namespace tav::excel {

struct ErrorValue {
  std::uint8_t code;
  std::string_view name;
};

inline constexpr ErrorValue kNotAvailable = {0x2A, "#N/A"};
inline constexpr ErrorValue kErrorValues[] = {{0x00, "#NULL!"},  {0x07, "#DIV/0!"},
                                              {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                                              {0x1D, "#NAME?"},  {0x24, "#NUM!"}};

constexpr std::string_view ErrorName(std::uint8_t code) {
  for (const ErrorValue& value : kErrorValues) {
    if (value.code == code) return value.name;
  }
  return kNotAvailable.name;
}

constexpr std::uint8_t ErrorCode(std::string_view name) {
  for (const ErrorValue& value : kErrorValues) {
    if (value.name == name) return value.code;
  }
  return kNotAvailable.code;
}

}  // namespace tav::excel
