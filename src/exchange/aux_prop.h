#pragma once

#include "exchange/exchange_base.h"

namespace tav {

// Exchanges the values of all goods auxiliary property classes as one class of one page. It has no
// id query, and its refusals go to the import log alone.
class clsAuxProp final : public ExchangeBase {
 public:
  std::string GetExportID(std::string_view sFilter, std::string_view sSort, bool bProhibit,
                          std::string& strMaxTimeStamp) override;
  std::optional<Recordset> GetPageData(std::int32_t lPage, std::string_view IDSelSql,
                                       const List* vctModifyItem, bool isMoblieCust) override;
  ErrorList PageFaults() const override { return page_faults_; }
  bool Import(const Schema& dctTargetSchema, const ImportOptions& options,
              std::string& strErrInfo) override;

 private:
  Schema BuildSchema(bool isMoblieCust) const override;

  ErrorList page_faults_;
};

}  // namespace tav
