/*
 * Puts a stdio stream of its own in place of a worksheet's temporary file, passes reads, writes
 * and seeks on to the real descriptor, counts the bytes written and remembers a failure. The
 * stream buffers, so an error or the full size may show only after a flush or close.
 */
#include "adapters/excel/xlsx/row_spool.h"

#include <cerrno>
#include <new>

#include <unistd.h>
#include <xlsxwriter.h>

#include "adapters/excel/disk.h"
#include "adapters/excel/failure.h"

namespace tav::excel::xlsx {

RowSpool::RowSpool(lxw_worksheet& sheet)
    : file_(sheet.optimize_tmpfile), proxy_(fopencookie(this, "w+", {Read, Write, Seek, Close})) {
  if (!proxy_) {
    // The destructor does not run when a constructor throws, so the file is closed here.
    std::fclose(file_);
    throw std::bad_alloc();
  }
  sheet.file = sheet.optimize_tmpfile = proxy_;
}

RowSpool::~RowSpool() {
  // fclose ends in Close, which also closes file_. If the library has closed the stream already,
  // proxy_ is null and nothing is closed twice.
  if (proxy_) std::fclose(proxy_);
}

void RowSpool::ThrowIfFailed() const {
  if (error_number_ != 0) ThrowWriteFailed(error_number_);
}

ssize_t RowSpool::Read(void* self, char* bytes, std::size_t size) {
  auto& spool = *static_cast<RowSpool*>(self);
  const ssize_t result = read(fileno(spool.file_), bytes, size);
  if (result < 0) spool.error_number_ = errno;
  return result;
}

ssize_t RowSpool::Write(void* self, const char* bytes, std::size_t size) {
  auto& spool = *static_cast<RowSpool*>(self);
  if (!WriteAll(fileno(spool.file_), {bytes, size})) {
    spool.error_number_ = errno;
    // A write callback of fopencookie reports an error as 0, not as a negative number.
    return 0;
  }
  spool.size_ += size;
  return static_cast<ssize_t>(size);
}

int RowSpool::Seek(void* self, off64_t* offset, int origin) {
  *offset = lseek64(fileno(static_cast<RowSpool*>(self)->file_), *offset, origin);
  return *offset < 0 ? -1 : 0;
}

int RowSpool::Close(void* self) {
  auto& spool = *static_cast<RowSpool*>(self);
  spool.proxy_ = nullptr;
  return std::fclose(spool.file_);
}

}  // namespace tav::excel::xlsx
