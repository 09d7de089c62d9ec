#pragma once

#include <cstdint>
#include <string_view>

#include "common/platform/database.h"

namespace tav {

// Enters a new item class in the suite's rights tables, without which nobody may use it: the rights
// on the class and on its attachments, with their grants, its field rights and its row rights.
void RegisterItemClassRights(Connection& connection, std::int32_t class_id, std::string_view name);

}  // namespace tav
