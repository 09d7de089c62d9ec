#pragma once

#include "exchange/exchange_base.h"

namespace tav {

// Exchanges the accounting items of one class, with their barcodes, contacts, goods auxiliary
// property links and pictures. The items themselves are written by the host's item component.
class clsbaseItem final : public ExchangeBase {
 public:
  std::string GetExportID(std::string_view sFilter, std::string_view sSort, bool bProhibit,
                          std::string& strMaxTimeStamp) override;
  std::optional<Recordset> GetPageData(std::int32_t lPage, std::string_view IDSelSql,
                                       const List* vctModifyItem, bool isMoblieCust) override;
  bool Import(const Schema& dctTargetSchema, const ImportOptions& options,
              std::string& strErrInfo) override;

 private:
  Schema BuildSchema(bool isMoblieCust) const override;
};

}  // namespace tav
