/*
 * Selects the items to export and reads their pages. GetExportID returns query text rather than
 * rows, and GetPageData takes such a query to read one page, choosing the kind of query by page
 * number and table. Both work by the kept schema, so GetSchema has to run before them.
 */
#include "common/error.h"
#include "common/platform/host_services.h"
#include "common/text.h"
#include "exchange/aux_data.h"
#include "exchange/base_item.h"
#include "session/messages.h"

namespace tav {
namespace {

// Pages 1 to 3 go by position, later ones by table name. "ItemPicture" counts even with contacts,
// whereas "CustPicture" without them is read as kGetPicture.
PageKind KindOfPage(std::int32_t number, const Page& page, bool with_contacts) {
  switch (number) {
    case 1:
      return PageKind::kFromFields;
    case 2:
      return PageKind::kGetBarCode;
    case 3:
      return with_contacts ? PageKind::kGetContact : PageKind::kGetAuxPropItem;
    default:
      if (EqualsNoCase(page.TableName, "ItemPicture")) return PageKind::kGetMaterialPicture;
      return with_contacts && EqualsNoCase(page.TableName, "CustPicture")
                 ? PageKind::kGetCustPicture
                 : PageKind::kGetPicture;
  }
}

// Gives the first item of each entry's number and name the entry's FGrControl.
void ConvertRSByVector(const Recordset& items, const List& changes) {
  const auto is_entry = [](const Recordset& item, const Dictionary& change) {
    return item["FNumber"].ToText() == change["FNumber"].ToText() &&
           item["FName"].ToText() == change["FName"].ToText();
  };
  try {
    // Moving and filtering happen on the clone, so the cursor of `items` stays put for the caller.
    // The marks reach the returned page only because both share their rows.
    Recordset cursor = items.Clone();
    for (const Dictionary& change : changes) {
      // The filter narrows the rows by number, then the loop looks for the name. An entry that
      // matches no item is passed over.
      cursor.Filter("FNumber", change["FNumber"]);
      while (!cursor.Eof() && !is_entry(cursor, change)) cursor.MoveNext();
      if (!cursor.Eof()) cursor.Update("FGrControl", change["FGrControl"]);
    }
  } catch (const Error& error) {
    ShowPlatformMessage("Error in clsBaseItem::ConvertRSByVector" + error.Description());
    throw;
  }
}

}  // namespace

std::string clsbaseItem::GetExportID(std::string_view sFilter, std::string_view sSort,
                                     bool bProhibit, std::string& strMaxTimeStamp) {
  const std::int32_t class_id = KeptSchema().ClassTypeID;
  strMaxTimeStamp = clsAux().GetMaxTimeStamp(Props(), "ITEM", class_id, bProhibit);
  // A filter on "t_Item.FNumber" reaches GetList as "t1.FNumber"; the sort is passed on unchanged.
  const Recordset list = CreateObject<ItemInfo>()->GetList(
      Props(), class_id, bProhibit ? ItemInfo::kIncludeDisabled : 0,
      ReplaceAllNoCase(sFilter, "t_Item.", "t1."), sSort, {{"GetItemID", 1}, {"GetDataType", 0}});
  return list.Source();
}

std::optional<Recordset> clsbaseItem::GetPageData(std::int32_t lPage, std::string_view IDSelSql,
                                                  const List* vctModifyItem, bool isMoblieCust) {
  Recordset rows =
      QueryPage(lPage, IDSelSql, KindOfPage(lPage, KeptSchema().GetPage(lPage), isMoblieCust));
  if (lPage == 1 && vctModifyItem != nullptr) ConvertRSByVector(rows, *vctModifyItem);
  return rows;
}

}  // namespace tav
