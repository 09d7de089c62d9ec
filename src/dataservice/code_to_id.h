#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/schema.h"

namespace tav {

// The statements that set, in a page's staging table, the id column of each reference from the
// texts of its parts; the id stays Null where they name no record. Measure units are found by name,
// so their statements first rid the account set's unit names of blanks and control characters.
std::vector<std::string> BuildCodeToIdSql(std::string_view table, const Page& page);

}  // namespace tav
