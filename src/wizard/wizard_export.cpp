/*
 * Writes one class, or an empty template of it, as a schema sheet and a data sheet into a workbook
 * that the caller holds. Data of type kInOutType goes straight to clsInOutType; every other type
 * goes through an exchange object, which gets its class ids and sDsn before it is asked for a
 * schema. Export and ExportAcct share ExportClass and differ in the rights check, the tracing of
 * steps and the handling of errors. Nothing is rolled back: sheets added before a failure stay in
 * the workbook.
 */
#include <string>
#include <utility>

#include "common/error.h"
#include "common/text.h"
#include "session/debug_log.h"
#include "wizard/exchange_objects.h"
#include "wizard/wizard.h"
#include "workbook/excel_engine.h"
#include "workbook/in_out_type.h"

namespace tav {
namespace {

// The one item class whose id query does not name t_Item as t1.
constexpr std::int32_t kUnaliasedItemClass = 9;

// kInOutType and kUnknown pass without a lookup. For the rest the right asked for is the one on
// the target class, not on the source class.
Outcome CheckExportAccess(const ExportRequest& request) {
  const DataType type = request.lSrcDataType;
  if (type == DataType::kInOutType || type == DataType::kUnknown) return Outcome::Done();
  return CheckAccess(request.sDsn, SecuredClass::Of(type, request.lTrgClassTypeID),
                     request.ExportAuthNum);
}

// Both callers run this before GetSchema and, in an export, before GetExportID.
void SetProperties(IExchange& exchange, const ExportRequest& request) {
  exchange.ClassTypeID(request.lTrgClassTypeID);
  exchange.SrcClassTypeID(request.lSrcClassTypeID);
  exchange.PropsString(request.sDsn);
}

// A time stamp wins over sFilter, which is then dropped. The stamp enters the SQL as it stands,
// without quotes, so it has to be a literal already. With the stamp 0x10, item class 5 gives
// (t1.FModifyTime>0x10), while item class 9 and base data give (FModifyTime>0x10).
std::string RecordFilter(const ExportRequest& request) {
  if (request.strTimeStamp.empty()) return request.sFilter;
  const bool aliased =
      request.lSrcDataType == DataType::kItem && request.lSrcClassTypeID != kUnaliasedItemClass;
  return Concat('(', aliased ? "t1.FModifyTime" : "FModifyTime", '>', request.strTimeStamp, ')');
}

// One failure is enough to fail the outcome, but the record total is still reported. The failures
// "a" and "b" become the single reason "a；b".
ExportResult ResultOf(const DataSheetResult& sheet) {
  return {sheet.failures.empty() ? Outcome::Done() : Outcome::Failed(Join(sheet.failures, "；")),
          sheet.lTotalRecords};
}

// When ExportData throws, the schema sheet is already in the book and stays there.
ExportResult ExportToFile(const Schema& schema, IExchange& exchange, Workbook& book,
                          const DataSheetRequest& sheet) {
  clsExcel engine;
  Trace(".Wizard.ExportToFile.1");
  engine.ExportSchema(schema, book, sheet.sWizardName);
  Trace(".Wizard.ExportToFile.2");
  const DataSheetResult written = engine.ExportData(schema, exchange, book, sheet);
  Trace(".Wizard.ExportToFile.3");
  return ResultOf(written);
}

// Returns nothing, so a failure can reach the caller only as an exception.
void ExportTemplateToFile(const Schema& schema, Workbook& book, std::string_view name,
                          bool isMoblieCust) {
  clsExcel engine;
  Trace(".Wizard.ExportTemplateToFile.1");
  engine.ExportSchema(schema, book, name);
  Trace(".Wizard.ExportTemplateToFile.2");
  engine.ExportTemplateData(schema, book, name, isMoblieCust);
  Trace(".Wizard.ExportTemplateToFile.3");
}

// Of what selects records only bProhibit counts here; sFilter, strTimeStamp and the class ids are
// not passed on.
ExportResult ExportInOutData(const ExportRequest& request, Workbook& book) {
  return ResultOf(
      clsInOutType().ExportDataToExcel(request.sDsn, book, request.sWizardName, request.bProhibit));
}

Outcome ExportInOutTemplate(const ExportRequest& request, Workbook& book) {
  clsInOutType().ExportTemplate(request.sDsn, book, request.sWizardName);
  return Outcome::Done();
}

// `step` is told the number of each step that begins.
ExportResult ExportClass(const ExportRequest& request, Workbook& book,
                         void (*step)(std::string_view)) {
  // Each number is reported before its step begins, so the last one traced tells where an export
  // stopped: a trace that ends in 4 means that GetSchema threw.
  step("1");
  // Has to come before NewExchangeObject, as this type is served without an exchange object.
  if (request.lSrcDataType == DataType::kInOutType) return ExportInOutData(request, book);
  const auto exchange = NewExchangeObject(request.lSrcDataType, request.sProgID);
  step("2");
  const std::string filter = RecordFilter(request);
  step("3");
  SetProperties(*exchange, request);
  step("4");
  const Schema& schema = exchange->GetSchema(request.isMoblieCust);
  step("5");
  DataSheetRequest sheet{.sFileName = request.TargetInfo, .sWizardName = request.sWizardName};
  // This type leaves before GetExportID, so the filter and bProhibit have no effect on it, and the
  // sheet request keeps its default isMoblieCust.
  if (request.lSrcDataType == DataType::kAuxProp) {
    step("5.1");
    return ExportToFile(schema, *exchange, book, sheet);
  }
  step("5.2");
  std::string max_time_stamp;
  sheet.IDSelSql = exchange->GetExportID(filter, "", request.bProhibit, max_time_stamp);
  sheet.isMoblieCust = request.isMoblieCust;
  step("6");
  ExportResult result = ExportToFile(schema, *exchange, book, sheet);
  step("7");
  return result;
}

}  // namespace

ExportResult Wizard::Export(const ExportRequest& request, Workbook& xlBook) {
  Trace(".Wizard.Export.0");
  if (Outcome access = CheckExportAccess(request); !access) return {std::move(access)};
  try {
    return ExportClass(request, xlBook,
                       [](std::string_view step) { Trace(".Wizard.Export.", step); });
  } catch (const Error& error) {  // The run goes on with its next class.
    Trace(".Wizard.Export.Err_Ctrl Erl=0 ErrDesc=", error.Description());
    // This one error is shown to the user in fixed words; its own description is kept in the trace
    // above.
    return {Outcome::Failed(error.Number() == errors::kValueTooLong
                                ? "凭证信息超过了系统允许的最大长度."
                                : error.Description())};
  }
}

// The empty step function silences only the step numbers of ExportClass; ExportToFile still writes
// its own trace lines.
ExportResult Wizard::ExportAcct(const ExportRequest& request, Workbook& xlBook) {
  return ExportClass(request, xlBook, [](std::string_view) {});
}

Outcome Wizard::ExportTemplate(const ExportRequest& request, Workbook& xlBook) {
  const auto step = [](const auto&... pieces) { Trace(".Wizard.ExportTemplate.", pieces...); };
  step("0");
  if (Outcome access = CheckExportAccess(request); !access) return access;
  step("1  lSrcDataType=", static_cast<int>(request.lSrcDataType));
  if (request.lSrcDataType == DataType::kInOutType) return ExportInOutTemplate(request, xlBook);
  const auto exchange = NewExchangeObject(request.lSrcDataType, request.sProgID);
  step("2 lTrgClassTypeID=", request.lTrgClassTypeID, " lSrcClassTypeID=", request.lSrcClassTypeID);
  SetProperties(*exchange, request);
  step("3");
  const Schema& schema = exchange->GetSchema(request.isMoblieCust);
  step("4");
  if (request.lSrcDataType == DataType::kAuxProp) {
    step("4.1");
    // The sheet is written with false whatever the request says, although GetSchema was given the
    // request's value.
    ExportTemplateToFile(schema, xlBook, request.sWizardName, false);
    step("4.2");
  } else {
    step("5");
    ExportTemplateToFile(schema, xlBook, request.sWizardName, request.isMoblieCust);
    step("6");
    step("7");
  }
  return Outcome::Done();
}

}  // namespace tav
