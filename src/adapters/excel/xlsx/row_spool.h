#pragma once

#include <cstdint>
#include <cstdio>

struct lxw_worksheet;

namespace tav::excel::xlsx {

// libxlsxwriter gathers a sheet's rows in a nameless temporary file. It ignores failed writes to
// that file, and never closes it when the sheet is empty or the workbook is not completed. A spool
// puts itself between the two, and does both.
class RowSpool {
 public:
  explicit RowSpool(lxw_worksheet& sheet);
  RowSpool(const RowSpool&) = delete;
  RowSpool& operator=(const RowSpool&) = delete;
  ~RowSpool();

  void ThrowIfFailed() const;
  std::uint64_t Size() const { return size_; }  // Of the rows' XML, once the workbook is closed.

 private:
  static ssize_t Read(void* self, char* bytes, std::size_t size);
  static ssize_t Write(void* self, const char* bytes, std::size_t size);
  static int Seek(void* self, off64_t* offset, int origin);
  static int Close(void* self);

  std::FILE* file_;   // Used through its descriptor only.
  std::FILE* proxy_;  // What the library has in its place, until it closes that.
  std::uint64_t size_ = 0;
  int error_number_ = 0;
};

}  // namespace tav::excel::xlsx
