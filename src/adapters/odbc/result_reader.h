#pragma once

#include "adapters/odbc/handle.h"
#include "common/recordset.h"

namespace tav::odbc {

// All rows of the statement's current result. A result that is only a row count has no fields.
Recordset ReadResult(const Handle& statement);

}  // namespace tav::odbc
