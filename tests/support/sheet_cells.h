#pragma once

// Where a worksheet holds a text, found as a user finds it: by the headers of its first row.

#include <cstdint>
#include <string_view>

#include "common/platform/excel.h"

namespace tav::test {

// The last column under that header; 0 when there is none.
std::int32_t LastColumnOf(const Worksheet& sheet, std::string_view header);

// The last row whose cell in the last column under that header holds `text`; 1, the header's, when
// there is none.
std::int32_t LastRowOf(const Worksheet& sheet, std::string_view header, std::string_view text);

}  // namespace tav::test
