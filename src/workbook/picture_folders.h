#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/recordset.h"

namespace tav {

// The pictures of a class lie beside its workbook, in a folder per record: 图片\客户\C001 holds
// C001_1.jpg, C001_2.bmp and so on.
class PictureFolders {
 public:
  PictureFolders(std::string_view workbook_path, std::int32_t ClassTypeID);

  // Writes the FImage of each sub-row that has one, with the extension of its FImageFile, and
  // returns the text by which a cell names the folder. Throws when a file cannot be written, and
  // before any is when the key or an extension could lead out of the folder.
  std::string Write(std::string_view record_key, std::span<const Record> sub_rows) const;

 private:
  std::string folder_;
  std::string cell_prefix_;
};

}  // namespace tav
