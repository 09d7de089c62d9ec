#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordset.h"

namespace tav {

// The pictures of a class lie beside its workbook, in a folder per record: 图片\客户\C001 holds
// C001_1.jpg, C001_2.bmp and so on.
class PictureFolders {
 public:
  struct Written {
    std::string cell_text;             // Names the folder.
    std::vector<std::string> skipped;  // The FImageFile of each picture that got no file.
  };

  PictureFolders(std::string_view workbook_path, std::int32_t ClassTypeID);

  // Writes the FImage of each sub-row that has one, numbered in their order, with the extension of
  // its FImageFile, or none. A picture whose extension would take its name out of the folder is
  // skipped and keeps its number, so that the others are named alike whatever happens to it.
  // Throws when a file cannot be written, and before any is when the key could lead out of the
  // folder.
  Written Write(std::string_view record_key, std::span<const Record> sub_rows) const;

 private:
  std::string folder_;
  std::string cell_prefix_;
};

}  // namespace tav
