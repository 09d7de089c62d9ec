#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "common/platform/excel.h"
#include "common/text.h"
#include "support/errors.h"

namespace tav::excel {

// Matches a callable that refuses a file, and gives `reason` in its message.
inline auto IsUnreadable(const std::string& reason) {
  return testing::AllOf(test::ThrowsError(errors::kUnspecified),
                        testing::ThrowsMessage<Error>(testing::HasSubstr(reason)));
}

// The used range row by row, its cells separated by "|" and an error value marked with "!".
inline std::vector<std::string> RowsOf(const Worksheet& sheet) {
  std::vector<std::string> rows;
  for (std::int32_t row = 1; row <= sheet.UsedRows(); ++row) {
    std::string& line = rows.emplace_back();
    for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
      Append(line, column > 1 ? "|" : "", sheet.IsError(row, column) ? "!" : "",
             sheet.Text(row, column));
    }
  }
  return rows;
}

inline std::string Repeated(std::string_view text, std::size_t count) {
  return Join(std::vector(count, text), "");
}

}  // namespace tav::excel
