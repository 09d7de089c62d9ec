#pragma once

#include <string_view>
#include <vector>

#include "common/platform/excel.h"

namespace tav::test {

// As if the class had had no such field where the workbook was made: its line is gone from the
// schema sheet and its columns from the data sheet, as a user would cut them. Each caption names a
// column, the last under that header. A field of page 1 loses its line there.
void LeaveOutField(Workbook& book, std::string_view sheet_name, std::string_view key,
                   const std::vector<std::string_view>& captions);

}  // namespace tav::test
