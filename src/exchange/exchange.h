#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/object_factory.h"
#include "common/recordset.h"
#include "common/schema.h"

namespace tav {

struct ImportOptions {
  std::string sWizardSheetName;  // The class's name in messages.
  bool bNameConflict = false;    // Settle collisions of number or name by the class's rule.
  bool bProhibit = true;         // Import disabled records too.
  bool bOverride = false;        // Update records that exist.
  bool bShowError = false;       // Log failures only, not every row.
  bool isMoblieCust = false;
};

// Describes one class of master data, hands out its records page by page, and writes staged rows.
// One object serves one class in one run: the properties are set first, then GetSchema is called.
//
// `isMoblieCust` is true only for the customers of an account set that has contacts; it gives them
// their contact and picture pages.
class IExchange : public HostComponent {
 public:
  virtual void PropsString(std::string_view strProps) = 0;
  virtual void ClassTypeID(std::int32_t lID) = 0;
  virtual void OtherPropsString(std::string_view strProps) = 0;
  virtual void SrcClassTypeID(std::int32_t lID) = 0;

  // Builds the schema anew and keeps it until the next call; the object sees what the caller
  // changes in it. Throws when the class cannot be described.
  virtual Schema& GetSchema(bool isMoblieCust) = 0;
  virtual void SetSchema(const Schema& oSchema) = 0;

  // The query that selects the ids of the records to export, in their order; with `bProhibit`,
  // disabled records too. `strMaxTimeStamp` receives the class's latest row version.
  virtual std::string GetExportID(std::string_view sFilter, std::string_view sSort, bool bProhibit,
                                  std::string& strMaxTimeStamp) = 0;

  // The rows of a page, from 1, for the records that `IDSelSql` selects; `vctModifyItem` may be
  // null. None means that the class has nothing to query; a failure throws.
  virtual std::optional<Recordset> GetPageData(std::int32_t lPage, std::string_view IDSelSql,
                                               const List* vctModifyItem, bool isMoblieCust) = 0;
  // Why the rows that the last GetPageData gave are incomplete; empty when they are whole.
  virtual ErrorList PageFaults() const { return {}; }

  // The staged rows for the next Import.
  virtual void SetImpData(PageData dctData) = 0;
  // The workbook that the user chose; picture folders are found beside it.
  virtual void IOFileName(std::string_view FileName) = 0;

  // Creates or updates a record per staged row. A refused row is logged, its message is left in
  // `strErrInfo`, and the next row follows. False when a failure, already reported, ended the sheet
  // early or left it unfinished.
  virtual bool Import(const Schema& dctTargetSchema, const ImportOptions& options,
                      std::string& strErrInfo) = 0;
};

}  // namespace tav
