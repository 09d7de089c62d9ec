#pragma once

#include <cstdint>
#include <string>

#include "common/platform/excel.h"
#include "common/schema.h"
#include "exchange/exchange.h"
#include "wizard/access.h"
#include "wizard/class_list.h"
#include "wizard/outcome.h"

namespace tav {

// One class to be written. A template has no use for what selects records.
struct ExportRequest {
  std::string sDsn;
  std::int32_t lSrcClassTypeID = 0;
  std::int32_t lTrgClassTypeID = 0;
  DataType lSrcDataType = DataType::kUnknown;
  std::string sProgID;      // The exchange object of a data type that has none of its own.
  std::string sWizardName;  // The name of the sheet.
  bool isMoblieCust = false;
  std::int32_t ExportAuthNum = 0;

  std::string TargetInfo;    // The path that the workbook will have; pictures go beside it.
  std::string sFilter;       // An SQL condition on the records.
  std::string strTimeStamp;  // In place of the filter: the records changed after this row version.
  bool bProhibit = false;    // Disabled records too.
};

struct ExportResult {
  Outcome outcome;  // Failed also when the sheet lacks a page, a cell or a picture.
  std::int32_t lTotalRecords = 0;
};

enum class ImportType { kImport = 0, kCheck = 1 };

struct ImportRequest {
  std::string sDsn;
  std::string SourceInfo;  // The workbook that the user chose.
  std::string strProgID;   // The exchange object of a class that is neither base data nor items.
  ImportType importType = ImportType::kCheck;
  ImportOptions options;  // With the name of the class's sheet.

  // The class for which the window has checked the user's rights. The workbook may name another.
  SecuredClass chosen;
  std::int32_t importAuthNum = 0;
};

// Carries one class from the account set into a workbook, or back. It keeps nothing between calls,
// and leaves saving the workbook to its caller.
class Wizard {
 public:
  // Checks the user's right, then adds the class's schema sheet and data sheet. Does not throw.
  ExportResult Export(const ExportRequest& request, Workbook& xlBook);
  // The same without the check. What stops the export is thrown.
  ExportResult ExportAcct(const ExportRequest& request, Workbook& xlBook);
  // Checks the user's right, then adds the sheets without records. What stops it is thrown.
  Outcome ExportTemplate(const ExportRequest& request, Workbook& xlBook);

  // Checks the class's sheet and, for an import, writes its records. A custom class or property
  // that the workbook names and the account set lacks is created by a check too. The faults of the
  // sheet go to the import log and to `vectErrMsg`; rows that are refused later are only logged,
  // and do not fail the class. Does not throw.
  Outcome ImportFromData(const ImportRequest& request, ErrorList& vectErrMsg);
};

}  // namespace tav
