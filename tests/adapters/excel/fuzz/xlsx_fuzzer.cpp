// An input is a whole file, or else the parts of one with a zero byte between them: few changes to
// a zip file would get past its checksums.

#include <algorithm>
#include <iterator>

#include "adapters/excel/fuzz/read_all.h"
#include "adapters/excel/package.h"

namespace tav::excel {
namespace {

std::string FileOfParts(std::string_view input) {
  constexpr const char* kNames[] = {"xl/workbook.xml", "xl/styles.xml", "xl/theme.xml",
                                    "xl/strings.xml",  "xl/sheet1.xml", "xl/sheet2.xml",
                                    "xl/comments.xml", "xl/drawing.vml"};
  Package package = PackageFrame();
  package["xl/_rels/sheet2.xml.rels"] =
      RelationshipList({{"comments", "comments.xml"}, {"vmlDrawing", "drawing.vml"}});
  const auto parts = Split(input, std::string_view("\0", 1));
  for (std::size_t i = 0; i < std::min(parts.size(), std::size(kNames)); ++i) {
    package[kNames[i]] = parts[i];
  }
  return Zipped(package, Packing::kStored);
}

}  // namespace
}  // namespace tav::excel

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace tav::excel;
  const std::string_view input(data, size);
  const std::string path = FileWith(input.starts_with("PK") ? input : FileOfParts(input));
  ReadAll([&] { return Application().Open(path); });
  return 0;
}
