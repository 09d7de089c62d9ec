#pragma once

#include "common/recordset.h"
#include "common/value.h"

namespace tav {

// Field name to value. Of two fields of one name the later keeps its value.
Dictionary RecordToDictionary(const Record& record);

// The records from the current one on; the recordset is left at its end.
List RecordsetToList(Recordset& recordset);

}  // namespace tav
