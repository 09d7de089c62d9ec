#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/excel.h"
#include "common/schema.h"
#include "exchange/exchange.h"

namespace tav {

// A class's hidden schema sheet is named like its data sheet, followed by this.
inline constexpr std::string_view kSchemaSheetSuffix = "_Schema";

struct DataSheetRequest {
  std::string sFileName;    // The target workbook; picture folders are made beside it.
  std::string sWizardName;  // The name of the sheet.
  std::string IDSelSql;
  const List* vctModifyItem = nullptr;
  bool isMoblieCust = false;
};

struct DataSheetResult {
  std::int32_t lTotalRecords = 0;
  // Why pages, headers, cells or pictures are missing: a few short texts, however many rows they
  // struck. The export is whole only when this is empty.
  ErrorList failures;
};

// The workbook engine: the one place that knows how a class is laid out in a workbook.
class IExport {
 public:
  virtual ~IExport() = default;

  // Adds the hidden schema sheet of the class.
  virtual void ExportSchema(const Schema& dctSchema, Workbook& xlBook,
                            std::string_view sWizardName) = 0;

  // Adds the data sheet. Throws when the sheet cannot be added; after that it keeps all that can be
  // written, and lists what could not.
  virtual DataSheetResult ExportData(const Schema& dctSchema, IExchange& clsExchange,
                                     Workbook& xlBook, const DataSheetRequest& request) = 0;

  // Adds the data sheet with its header alone.
  virtual void ExportTemplateData(const Schema& dctSchema, Workbook& xlBook,
                                  std::string_view sWizardName, bool isMoblieCust) = 0;

  // Reads a class's schema sheet. Throws error -6 when the file is no workbook or lacks the sheet.
  virtual WorkbookSchema ImportSchema(std::string_view sFileName, std::string_view WizardName) = 0;

  // Reads and checks the data sheet `sPageName`, and sets each FFieldName of `dctTargetSchema` to
  // the workbook's name for the field. Every fault goes to the import log and to `vectErrMsg`; the
  // pages come back only from a sheet that has none.
  virtual std::optional<PageData> ImportData(std::string_view sFileName, std::string_view sPageName,
                                             Schema& dctTargetSchema,
                                             const WorkbookSchema& dctSchema, bool isMoblieCust,
                                             ErrorList& vectErrMsg) = 0;
};

}  // namespace tav
