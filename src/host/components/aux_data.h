#pragma once

// Auxiliary data and its types. Each call is one Write.

#include <cstdint>
#include <string_view>

#include "common/platform/database.h"
#include "common/value.h"

namespace tav::host {

std::int32_t CreateAuxDataType(Connection& connection, std::string_view name);
void CreateAuxData(Connection& connection, const Dictionary& row);
void UpdateAuxData(Connection& connection, std::int32_t id, const Dictionary& row);

}  // namespace tav::host
