#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/excel.h"
#include "workbook/export.h"

namespace tav {

// A row of the category sheet that has passed the check.
struct InOutTypeRow {
  std::string FNumber;
  std::string FName;
  std::int32_t FParentID = 0;  // 1 income, 2 expense.
  std::int32_t FAcctId = 0;
  std::int32_t RowNum = 0;  // Its row on the sheet.
};

// The income and expense categories. They travel through a sheet of four columns (number, name,
// income or expense, account) that has no schema sheet, and are written without staging.
class clsInOutType {
 public:
  // Adds the sheet with its header alone.
  void ExportTemplate(std::string_view sDsn, Workbook& xlBook, std::string_view sWizardName);

  // Adds the sheet with a row per category; with `bProhibit`, discontinued ones too. Without any
  // category the sheet stays empty. Throws when the sheet, its header or the categories cannot be
  // had; a cell that cannot be written is listed in the result.
  DataSheetResult ExportDataToExcel(std::string_view sDsn, Workbook& xlBook,
                                    std::string_view sWizardName, bool bProhibit);

  // Checks the sheet `sPageName` and writes every fault to the import log; true when it has none.
  // The sound rows are added to `vecDataInfo`, those of existing categories only with `bOverride`.
  // Throws when the file, the sheet or the account set cannot be read.
  bool ImportDataCheck(std::string_view sDsn, std::string_view sFileName,
                       std::string_view sPageName, std::vector<InOutTypeRow>& vecDataInfo,
                       bool bOverride);

  // Updates or inserts a category per row, each all or nothing. A row that is refused or cannot be
  // saved is logged, and the next row follows; without `bShowError` every row is announced. False
  // when a failure, already logged, ended the sheet early. Throws when the account set cannot write
  // (IsAccountSetUnwritable), which no row is to blame for.
  bool ImportInOutTypeData(std::string_view sDsn, std::string_view sPageName,
                           const std::vector<InOutTypeRow>& vecDataInfo, bool bShowError);
};

}  // namespace tav
