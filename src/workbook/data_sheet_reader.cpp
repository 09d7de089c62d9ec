// Reading a data sheet: its header first, and only when that is sound, every row.

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "common/platform/platform.h"
#include "dataservice/imp_and_exp.h"
#include "dataservice/wizard_log.h"
#include "session/login.h"
#include "session/progress.h"
#include "workbook/caption_match.h"
#include "workbook/cell_check.h"
#include "workbook/data_sheet.h"
#include "workbook/excel_engine.h"
#include "workbook/record_rules.h"
#include "workbook/sheet_format.h"
#include "workbook/sheet_header_check.h"
#include "workbook/sub_page_reader.h"

namespace tav {
namespace {

constexpr std::string_view kReadingText = "正在读入数据：";

// The classes that every account set has wizard rows for.
bool IsStandardItemClass(const SheetClass& of_class) {
  using namespace item_class;
  // Only for these six does a lack of wizard rows stop the import.
  static constexpr std::array kStandard = {kCustomer, kDepartment, kEmployee,
                                           kMaterial, kWarehouse,  kSupplier};
  return std::ranges::any_of(kStandard, [&](std::int32_t id) { return of_class.IsItem(id); });
}

// Gives each field of the class the name that the workbook has for it, or "".
void AlignFieldNames(Schema& target, const WorkbookSchema& workbook) {
  const bool is_item = EqualsNoCase(workbook.ClassType(), kItemType);
  for (std::int32_t number = 1; number <= target.PageCount(); ++number) {
    const WorkbookPage* page = workbook.FindPage(number);
    // A page that the workbook lacks keeps its field names as they were.
    if (!page) continue;
    for (auto& [key, field] : target.pages[PageIndex(number)].fields) {
      // In an item class a key such as "F_102" is looked up by caption, while "FName" is looked up
      // by key. Other classes go by key throughout.
      field.FFieldName = is_item && Contains(key, "F_")
                             ? GetFieldNameByCaption(field.FCaption, *page)
                             : (*page)[key]["FFieldName"].ToText();
    }
  }
}

// Reads all pages in one pass over the rows. The first header must be that of page 1, because the
// cell check and the rules are built on it.
PageData ReadRows(const DataSheet& sheet, const std::vector<PageHeader>& headers) {
  CellCheck cells(sheet, headers.front());
  const std::unique_ptr<RecordRules> rules = MakeRecordRules(sheet, headers.front());
  std::vector<SubPageReader> sub_pages;
  for (const PageHeader& header : headers) {
    if (header.number != kRecordPage) sub_pages.emplace_back(sheet, header);
  }

  const std::int32_t last_row = sheet.cells.UsedRows();
  // With a single data row the range would be empty, so no progress is set up.
  if (last_row > kFirstDataRow) InitProgress(0, last_row - kFirstDataRow);
  ShowProgressText(kReadingText);

  PageData pages;
  pages.emplace_back(headers.front().fields);
  for (std::int32_t number = kFirstDataRow; number <= last_row; ++number) {
    ShowProgressText(Concat(kReadingText, number, "/", last_row));
    DataRow row = cells.ReadRow(number);
    // The order matters: the rules work on converted cells, and the sub-pages get the row as the
    // rules have left it. A class may have no rules.
    if (rules) rules->Apply(row);
    for (SubPageReader& sub_page : sub_pages) sub_page.ReadRow(row);
    // Moves the record out of the row, so nothing may read it after this.
    pages.front().AddRecord(std::move(row.record));
    SetProgressValue(number - kFirstDataRow);
  }
  // Page 1 is already in front; the others follow in the order of their headers.
  for (SubPageReader& sub_page : sub_pages) pages.push_back(sub_page.TakeRecords());
  return pages;
}

// Gives either the whole sheet or nothing. Missing rows, an unsound header or a single reported
// fault each lead to none.
std::optional<PageData> ReadSheet(const DataSheet& sheet) {
  if (sheet.cells.UsedRows() < kFirstDataRow) {
    // There is no row to mend, so this stays out of the error list.
    WriteWizardLog(SheetMessage(sheet.name, fault_text::kNoData), kImportLog);
    return std::nullopt;
  }
  const std::optional<std::vector<PageHeader>> headers = CheckHeader(sheet);
  if (!headers) return std::nullopt;
  PageData pages = ReadRows(sheet, *headers);
  // Asked only after the last row, so that the user gets the faults of all rows at once instead of
  // the first alone.
  if (sheet.faults.Any()) return std::nullopt;
  return pages;
}

}  // namespace

std::optional<PageData> clsExcel::ImportData(std::string_view sFileName, std::string_view sPageName,
                                             Schema& dctTargetSchema,
                                             const WorkbookSchema& dctSchema, bool isMoblieCust,
                                             ErrorList& vectErrMsg) {
  SheetFaults faults(sPageName, vectErrMsg);
  const SheetClass of_class{dctSchema.ClassType(), dctSchema.ClassTypeID()};
  const WizardRows wizard_rows(
      clsImpAndExp().GetWizardInfo(GetPropsString(), of_class.type, of_class.id));
  // Other classes go on without wizard rows, and their captions are then matched against the
  // workbook's schema alone.
  if (wizard_rows.Empty() && IsStandardItemClass(of_class)) {
    faults.Report("系统内相关基础数据丢失，无法进行导入！");
    return std::nullopt;
  }
  // Has to come before the names are aligned, as that loop would silently do nothing for a class
  // without pages.
  dctTargetSchema.GetPage(kRecordPage);  // Throws for a class without pages.
  // Changes the caller's schema even if the sheet is refused afterwards.
  AlignFieldNames(dctTargetSchema, dctSchema);

  const std::unique_ptr<Workbook> book = CurrentPlatform().excel.Open(sFileName);
  // The DataSheet refers to the faults, the wizard rows and the open book, all of which end with
  // this function. It may be used during the call only, and the returned pages must not point into
  // it.
  return ReadSheet({.cells = book->Sheet(sPageName),
                    .name = sPageName,
                    .of_class = of_class,
                    .schema = dctSchema,
                    .page_count = std::min(dctTargetSchema.PageCount(), kMaxPages),
                    .wizard_rows = wizard_rows,
                    .isMoblieCust = isMoblieCust,
                    .faults = faults});
}

}  // namespace tav
