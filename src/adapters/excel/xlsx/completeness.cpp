/*
 * Reads a freshly written workbook back to prove it whole. CheckComplete maps each part to the
 * bytes of rows it must hold, then CheckPart cuts that many out of the part and parses what is
 * left as XML. An Error on the way, from the archive, the parser or the count, leaves as a failed
 * write.
 */
#include "adapters/excel/xlsx/completeness.h"

#include <map>
#include <string_view>

#include "adapters/excel/failure.h"
#include "adapters/excel/xlsx/archive.h"
#include "adapters/excel/xlsx/xml.h"
#include "common/error.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

constexpr std::string_view kRowsStart = "<sheetData>";
constexpr std::string_view kRowsEnd = "</sheetData>";

// The part without the `row_bytes` that follow the start of its rows: counting those is many times
// faster than parsing them.
std::string WithoutRows(const Archive& archive, const std::string& part, std::uint64_t row_bytes) {
  std::string rest;
  archive.Read(part, [&](std::string_view piece) {
    rest += piece;
    // `rest` keeps the earlier pieces, so a tag split between two of them is still found, and a
    // cut that ran out of bytes goes on when the next piece arrives.
    const std::size_t start = row_bytes > 0 ? rest.find(kRowsStart) : std::string::npos;
    if (start == std::string::npos) return;
    const std::size_t size_before = rest.size();
    rest.erase(start + kRowsStart.size(), row_bytes);
    row_bytes -= size_before - rest.size();
  });
  return rest;
}

void CheckPart(const Archive& archive, const std::string& part, std::uint64_t row_bytes) {
  const std::string rest = WithoutRows(archive, part, row_bytes);
  // An exact count leaves the two tags side by side. If the part has too few bytes, the cut eats
  // into the closing tag; if too many, some stay between the tags.
  if (row_bytes > 0 && !Contains(rest, Concat(kRowsStart, kRowsEnd))) ThrowDamaged(part);
  XmlHandler ignored;
  XmlParser parser(part, ignored);
  parser.Feed(rest);
  parser.Finish();
}

}  // namespace

void CheckComplete(const std::string& path, std::span<const std::uint64_t> row_bytes_by_sheet) {
  std::map<std::string, std::uint64_t> row_bytes;
  for (std::size_t i = 0; i < row_bytes_by_sheet.size(); ++i) {
    row_bytes[Concat("xl/worksheets/sheet", i + 1, ".xml")] = row_bytes_by_sheet[i];
  }
  try {
    const Archive archive(path, Archive::Origin::kOwn);
    // try_emplace keeps the counts set above, so only the other parts get 0.
    for (const std::string& part : archive.Names()) row_bytes.try_emplace(part, 0);
    for (const auto& [part, size] : row_bytes) CheckPart(archive, part, size);
  } catch (const Error&) {
    // To the user this is a failed save, not a damaged file.
    ThrowWriteIncomplete();
  }
}

}  // namespace tav::excel::xlsx
