#pragma once

#include <optional>
#include <string_view>

#include "workbook/export.h"

namespace tav {

// The workbook engine for Excel workbooks. It works in the current host session, and keeps nothing
// between calls.
class clsExcel final : public IExport {
 public:
  void ExportSchema(const Schema& dctSchema, Workbook& xlBook,
                    std::string_view sWizardName) override;
  DataSheetResult ExportData(const Schema& dctSchema, IExchange& clsExchange, Workbook& xlBook,
                             const DataSheetRequest& request) override;
  void ExportTemplateData(const Schema& dctSchema, Workbook& xlBook, std::string_view sWizardName,
                          bool isMoblieCust) override;

  WorkbookSchema ImportSchema(std::string_view sFileName, std::string_view WizardName) override;
  std::optional<PageData> ImportData(std::string_view sFileName, std::string_view sPageName,
                                     Schema& dctTargetSchema, const WorkbookSchema& dctSchema,
                                     bool isMoblieCust, ErrorList& vectErrMsg) override;
};

}  // namespace tav
