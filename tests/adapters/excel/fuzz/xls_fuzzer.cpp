// An input is a whole file, or else the workbook stream of one.

#include <memory>

#include "adapters/excel/fuzz/read_all.h"
#include "adapters/excel/memory_workbook.h"
#include "adapters/excel/xls/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  using namespace tav::excel;
  const std::string_view input(data, size);
  if (input.starts_with("\xD0\xCF")) {
    ReadAll([&] { return Application().Open(FileWith(input)); });
  } else {
    ReadAll([&] {
      return std::make_unique<MemoryWorkbook>(xls::Open(std::string(input)),
                                              MemoryWorkbook::File());
    });
  }
  return 0;
}
