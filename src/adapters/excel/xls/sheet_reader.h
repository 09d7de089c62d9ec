#pragma once

#include "adapters/excel/shared_strings.h"
#include "adapters/excel/sheet_builder.h"
#include "adapters/excel/xls/record_reader.h"

namespace tav::excel::xls {

// Reads the records of one worksheet, from its kBof to its kEof.
void ReadSheetRecords(RecordReader records, SharedStrings& strings, SheetBuilder& builder);

}  // namespace tav::excel::xls
