#include "common/text.h"
#include "exchange/aux_data.h"
#include "exchange/base_data.h"

namespace tav {
namespace {

struct Selection {
  std::string filter;
  std::string sort;
};

std::string MeasureUnitFilter(std::string_view filter, bool with_disabled) {
  return Concat(
      filter,
      filter.empty() ? " t_MeasureUnit.FUnitGroupID <> 0 " : " and t_MeasureUnit.FUnitGroupID > 0 ",
      with_disabled ? "" : " and t_MeasureUnit.FDeleted <> 1");
}

// Leaves out the placeholder records of id 0, and puts first what an import must meet first: the
// upper accounts, and a group's standard unit.
Selection SelectionOf(std::int32_t class_id, const std::string& filter, const std::string& sort,
                      bool with_disabled) {
  switch (class_id) {
    case base_class::kAccount:
      return {filter, sort + " t_Account.FLevel, t_Account.FNumber"};
    case base_class::kCurrency:
      return {(IsBlank(filter) ? "" : filter + " and ") + "t_Currency.FCurrencyID > 0 ", sort};
    case base_class::kAuxData:  // Its id query names t_SubMessage as a.
      return {ReplaceAll(filter, "FModifyTime", "a.FModifyTime"), sort + " a.FTypeID"};
    case base_class::kMeasureUnit:
      return {MeasureUnitFilter(filter, with_disabled),
              " t_MeasureUnit.FUnitGroupID,t_MeasureUnit.FStandard desc,"
              " t_MeasureUnit.FConversation Asc"};
    case base_class::kSettleType:
      return {(filter.empty() ? "" : filter + " And") + " FItemID > 0", sort};
    default:
      return {filter, sort};
  }
}

}  // namespace

std::string clsBaseData::GetExportID(std::string_view sFilter, std::string_view sSort,
                                     bool bProhibit, std::string& strMaxTimeStamp) {
  const std::int32_t class_id = KeptSchema().ClassTypeID;
  strMaxTimeStamp = clsAux().GetMaxTimeStamp(Props(), "DATA", class_id, bProhibit);
  const auto [filter, sort] =
      SelectionOf(class_id, std::string(sFilter), std::string(sSort), bProhibit);
  return clsDataSrv().GetBaseDataID(Props(), class_id, filter, sort, bProhibit);
}

std::optional<Recordset> clsBaseData::GetPageData(std::int32_t lPage, std::string_view IDSelSql,
                                                  const List* /*vctModifyItem*/,
                                                  bool /*isMoblieCust*/) {
  const bool account_items = lPage == 2 && KeptSchema().ClassTypeID == base_class::kAccount;
  return QueryPage(lPage, IDSelSql,
                   account_items ? PageKind::kGetRelateItem : PageKind::kFromFields);
}

}  // namespace tav
