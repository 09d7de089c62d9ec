// The data sheet of a class and its template, which is the same sheet without records.

#include <optional>
#include <vector>

#include "dataservice/imp_and_exp.h"
#include "dataservice/wizard_rows.h"
#include "session/debug_log.h"
#include "session/login.h"
#include "session/progress.h"
#include "workbook/excel_engine.h"
#include "workbook/export_failures.h"
#include "workbook/record_cells.h"
#include "workbook/sheet_format.h"
#include "workbook/sheet_layout.h"

namespace tav {
namespace {

constexpr std::string_view kDataStep = ".clsExcel.ExportDataToExcel.";
constexpr std::string_view kTemplateStep = ".clsExcel.ExportTemplateDataToExcel.";

// Both exports fetch their wizard rows here, by class type and type ID, so a data sheet and its
// template are laid out from the same source.
WizardRows ReadWizardRows(const Schema& schema) {
  return WizardRows(
      clsImpAndExp().GetWizardInfo(GetPropsString(), schema.ClassType, schema.ClassTypeID));
}

// Throws the failure of a page after the columns that it does have.
void AddExcelColHeader(Worksheet& sheet, const PageLayout& page) {
  for (const LayoutColumn& column : page.columns) {
    WriteHeaderCell(sheet, column.number, column.header);
  }
  // The caller decides what this means: the data export lists it under the page and goes on with
  // the next one, while the template export lets it end the whole export.
  if (page.failure) throw *page.failure;
}

// One export of a data sheet. Each step stands alone: its failure is listed, and the next follows.
class DataSheetExport {
 public:
  // Only references are kept, so the schema, the request and the sheet must outlive this object;
  // ExportData uses it as a temporary within one statement.
  DataSheetExport(const Schema& schema, const DataSheetRequest& request, Worksheet& sheet)
      : schema_(schema), request_(request), sheet_(sheet) {}

  DataSheetResult Run(IExchange& exchange) {
    ReadPages(exchange);
    // Catches what the inner steps do not list themselves, such as a failure to get the wizard
    // rows or the layout. The rest of WriteSheet is then skipped, but the record count is still
    // returned.
    failures_.Attempt("表格", [&] { WriteSheet(); });
    return {RecordCount(), failures_.Messages()};
  }

 private:
  // Valid only once ReadPages has added the record page, which Run therefore calls first.
  std::int32_t RecordCount() const { return pages_.front().RecordCount(); }

  // A page that cannot be had counts as one without rows.
  void ReadPage(IExchange& exchange, std::int32_t page) {
    // The entry is added before the attempt, so a page that fails still takes up its place and the
    // later pages stay at the positions that PageIndex gives for them.
    Recordset& rows = pages_.emplace_back();
    const std::string place = Concat("第", page, "页数据");
    failures_.Attempt(place, [&] {
      const bool isMoblieCust = page != kRecordPage && request_.isMoblieCust;
      rows = exchange.GetPageData(page, request_.IDSelSql, request_.vctModifyItem, isMoblieCust)
                 .value_or(Recordset());
      // A page can arrive and still have faults; they are listed under its place, and its rows are
      // kept.
      for (const std::string& fault : exchange.PageFaults()) failures_.Add(place, fault);
    });
  }

  void ReadPages(IExchange& exchange) {
    Trace(kDataStep, 2);
    // The record page goes first because its row count sets the range of the progress display.
    ReadPage(exchange, kRecordPage);
    Trace(kDataStep, "2.1 lTotalRecords=", RecordCount());
    InitProgress(0, RecordCount());
    ShowProgressText(Concat("引出", request_.sWizardName));
    for (std::int32_t page = 2; page <= kMaxPages; ++page) {
      Trace(kDataStep, page + 1);
      if (page > schema_.PageCount()) continue;
      ReadPage(exchange, page);
      Trace(kDataStep, page + 1, ".1");
    }
  }

  void WriteSheet() {
    const WizardRows wizard_rows = ReadWizardRows(schema_);
    const SheetLayout layout = LayOutSheet(schema_, wizard_rows, request_.isMoblieCust);
    WriteHeader(layout);
    // This comes before the records: Excel interprets text put into a General cell, so a code such
    // as 007 would lose its zeros there.
    sheet_.FormatColumnsAsText(layout.last_column);
    Trace(kDataStep, 10);
    if (RecordCount() > 0) WriteRecords(layout, wizard_rows);
    Trace(kDataStep, 11);
    // The last row is the header row plus one row per record; without records it is the header row
    // itself, as in the template.
    FinishSheet(sheet_, kHeaderRow + RecordCount(), layout.last_column);
    Trace(kDataStep, 12);
  }

  void WriteHeader(const SheetLayout& layout) {
    for (std::int32_t page = 1; page <= kMaxPages; ++page) {
      Trace(kDataStep, page + 5);
      if (page > schema_.PageCount()) continue;
      failures_.Attempt(Concat("第", page, "页标题"),
                        [&] { AddExcelColHeader(sheet_, layout.pages[PageIndex(page)]); });
      Trace(kDataStep, page + 5, ".1");
    }
  }

  void WriteRecords(const SheetLayout& layout, const WizardRows& wizard_rows) {
    RecordCellWriter cells(sheet_, request_.sWizardName, layout.pages.front(), pages_.front(),
                           wizard_rows, PictureFolders(request_.sFileName, schema_.ClassTypeID),
                           failures_);
    for (const PageLayout& page : layout.pages) {
      // The record page already went to the constructor above. A page with a layout failure was
      // listed when its header was written, so skipping it here also avoids listing it twice.
      if (page.number == kRecordPage || page.failure) continue;
      failures_.Attempt(Concat("第", page.number, "页数据"),
                        [&] { cells.AddSubPage(page, pages_[PageIndex(page.number)]); });
    }
    // Runs after the sub pages have been added, and outside the attempts above: an Error that
    // escapes from here is listed by Run for the sheet as a whole.
    cells.WriteRows();
  }

  const Schema& schema_;
  const DataSheetRequest& request_;
  Worksheet& sheet_;
  PageData pages_;
  ExportFailures failures_;
};

}  // namespace

DataSheetResult clsExcel::ExportData(const Schema& dctSchema, IExchange& clsExchange,
                                     Workbook& xlBook, const DataSheetRequest& request) {
  Trace(kDataStep, 1);
  Worksheet& sheet = xlBook.AddSheet(request.sWizardName);
  const WaitCursor wait_cursor;
  // Stands outside Run, so its error reaches the caller and does not end up in the failure list.
  dctSchema.GetPage(kRecordPage);  // Throws for a class without pages.
  return DataSheetExport(dctSchema, request, sheet).Run(clsExchange);
}

void clsExcel::ExportTemplateData(const Schema& dctSchema, Workbook& xlBook,
                                  std::string_view sWizardName, bool isMoblieCust) {
  Trace(kTemplateStep, 0);
  Worksheet& sheet = xlBook.AddSheet(sWizardName);
  // The object needs a name to last until the function returns; an unnamed temporary would be
  // destroyed at the end of its own statement.
  const WaitCursor wait_cursor;
  Trace(kTemplateStep, 1);
  const SheetLayout layout = LayOutSheet(dctSchema, ReadWizardRows(dctSchema), isMoblieCust);
  // Only traces: a template reads no pages, but its step numbers, page + 1, match those of the
  // data export.
  for (std::int32_t page = 1; page <= kMaxPages; ++page) Trace(kTemplateStep, page + 1);
  for (std::int32_t page = 1; page <= kMaxPages; ++page) {
    if (page <= dctSchema.PageCount()) AddExcelColHeader(sheet, layout.pages[PageIndex(page)]);
    Trace(kTemplateStep, page + 5);
  }
  sheet.FormatColumnsAsText(layout.last_column);
  Trace(kTemplateStep, 10);
  FinishSheet(sheet, kHeaderRow, layout.last_column);
  Trace(kTemplateStep, 11);
}

}  // namespace tav
