/*
 * Fills in the wizard's export and import arguments from one SheetClass, so that a test drives
 * both directions from the same description. Each call uses a Wizard of its own, and only the
 * account set and the workbook carry anything from one to the next. ExportSheet fills the caller's
 * Workbook, which has to be at the path before ImportSheet reads it.
 */
#include "end_to_end/sheet_import.h"

#include "common/text.h"
#include "wizard/access.h"

namespace tav::test {

// An empty number gives an empty filter; '001' gives t1.FNumber='001' for an item class and
// FNumber='001' for other types.
ExportResult ExportSheet(const std::string& props, const SheetClass& of, const std::string& path,
                         Workbook& book, std::string_view number) {
  return Wizard().ExportAcct(
      {.sDsn = props,
       .lSrcClassTypeID = of.id,
       .lTrgClassTypeID = of.id,
       .lSrcDataType = of.type,
       .sWizardName = of.name,
       .isMoblieCust = of.WithContacts(),
       .TargetInfo = path,
       .sFilter = number.empty()
                      ? ""
                      : Concat(of.type == DataType::kItem ? "t1." : "", "FNumber='", number, "'"),
       .bProhibit = true},
      book);
}

Outcome ImportSheet(const std::string& props, const SheetClass& of, const std::string& path,
                    bool overwrite) {
  // Dropped on return: the caller gets the Outcome alone.
  ErrorList faults;
  return Wizard().ImportFromData({.sDsn = props,
                                  .SourceInfo = path,
                                  .importType = ImportType::kImport,
                                  .options = {.sWizardSheetName = of.name,
                                              .bOverride = overwrite,
                                              .bShowError = true,
                                              .isMoblieCust = of.WithContacts()},
                                  .chosen = SecuredClass::Of(of.type, of.id),
                                  .importAuthNum = ImportAccessCode(of.name)},
                                 faults);
}

}  // namespace tav::test
