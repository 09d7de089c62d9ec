#pragma once

#include <string>
#include <string_view>

#include "adapters/tsql/conversion.h"
#include "adapters/tsql/sqlite.h"
#include "common/platform/code_page.h"

namespace tav::tsql {

// Gives SQLite the collation and the functions that translated statements call. All their names
// begin with "tsql".
void DefineFunctions(Sqlite& sqlite, const CodePage& code_page);

// The call that converts the value of the SQLite expression `value`.
std::string ConversionCall(std::string_view value, const SqlType& from, const SqlType& to);

}  // namespace tav::tsql
