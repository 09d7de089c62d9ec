#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tav::excel::xlsx {

// libxlsxwriter makes each part in a temporary file and ignores failed writes to it, so a full disk
// can give a sound archive of cut-off parts. This reads the new file back, and throws unless every
// part is well-formed and every sheet holds as many bytes of rows as were written for it.
void CheckComplete(const std::string& path, std::span<const std::uint64_t> row_bytes_by_sheet);

}  // namespace tav::excel::xlsx
