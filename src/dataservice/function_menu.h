#pragma once

#include <string_view>

#include "common/platform/database.h"

namespace tav {

// Has the host rebuild its menu of item classes, so that a new class shows there. The host works on
// a connection of its own. Never fails: after a failure the menu stays as it was.
void RefreshFuncMenu(Connection& connection, std::string_view sDsn);

}  // namespace tav
