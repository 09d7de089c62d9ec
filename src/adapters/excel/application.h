#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/excel.h"

namespace tav::excel {

// Excel without Excel: workbooks in memory, read from and saved to .xlsx and .xls (97-2003) files.
// Paths may use both "/" and "\". A workbook may outlive the application, and its own file.
//
// Of a sheet that was read, saving keeps the values (a formula's last result), fills, font sizes,
// borders, the text format, column widths and comments, and nothing else.
class Application final : public Excel {
 public:
  std::string Version() override;
  std::unique_ptr<Workbook> Add() override;
  std::unique_ptr<Workbook> Open(std::string_view path) override;
};

}  // namespace tav::excel
