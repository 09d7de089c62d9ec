#include "adapters/excel/cell.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"

namespace tav::excel {

bool FitsCell(std::string_view text) {
  return text.size() <= kMaxCellLength || ToUtf16(text).size() <= kMaxCellLength;
}

std::uint16_t FontTwips(double points) {
  return static_cast<std::uint16_t>(
      std::lround(std::clamp(points, 1.0, kMaxFontSize) * kTwipsPerPoint));
}

std::string CellName(Position position) {
  std::string name;
  for (std::int32_t rest = position.column; rest > 0; rest = (rest - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
  }
  return Concat(name, position.row);
}

}  // namespace tav::excel
