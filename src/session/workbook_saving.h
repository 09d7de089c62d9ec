#pragma once

// Saving a workbook in the format that its file name asks for: .xlsx for that extension, .xls for
// any other. Neither routine throws: a failure gives false and its reason in `msg`, which is also
// shown when `showMsg` is set.

#include <string>
#include <string_view>

#include "common/platform/excel.h"

namespace tav {

// The first version of Excel that knows .xlsx.
inline constexpr int kFirstXlsxVersion = 12;

bool IsExcelAvailable();

// Saves in place when `path` exists, else under that name. With an Excel too old for .xlsx the user
// is offered .xls, which changes `path`; declining saves nothing and still gives true.
bool SaveWorkbook(Workbook& xlBook, std::string& path, std::string& msg, bool showMsg);

// Saves to a temporary file and then replaces `target`, which stays whole unless the result is
// true.
bool SaveWorkbookViaTemp(Workbook& xlBook, std::string_view target, std::string& msg, bool showMsg);

}  // namespace tav
