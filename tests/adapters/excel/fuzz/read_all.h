#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

#include "adapters/excel/application.h"
#include "adapters/excel/disk.h"
#include "common/error.h"
#include "common/text.h"

namespace tav::excel {

// The path of a file in memory that holds `bytes` until the next call.
inline std::string FileWith(std::string_view bytes) {
  static const int file = memfd_create("workbook", 0);
  if (ftruncate(file, 0) != 0 || lseek(file, 0, SEEK_SET) != 0 || !WriteAll(file, bytes)) {
    std::abort();
  }
  return Concat("/proc/self/fd/", file);
}

// Reads every cell of the workbook that `open` gives. Refusing it is the one failure allowed.
template <class Open>
void ReadAll(Open open) {
  try {
    const auto book = open();
    for (const std::string& name : book->SheetNames()) {
      const Worksheet& sheet = book->Sheet(name);
      for (std::int32_t row = 1; row <= sheet.UsedRows(); ++row) {
        for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
          CharCount(sheet.Text(row, column));
        }
      }
    }
  } catch (const Error& error) {
    if (error.Number() != errors::kUnspecified) throw;
  }
}

}  // namespace tav::excel
