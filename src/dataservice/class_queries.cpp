// The classes of an account set: which can be exchanged, and how each is described.

#include <algorithm>
#include <array>

#include "common/platform/host_updates.h"
#include "dataservice/data_srv.h"
#include "dataservice/error_source.h"
#include "session/records.h"

namespace tav {
namespace {

// Item classes come as FObjType 1 and base data as 2. The first Select names the columns of the
// whole union, so a further branch must give six values in the same order.
constexpr std::string_view kItemAndBaseClasses =
    "Select 1 As FObjType, FItemClassID, FNumber, FName, FSQLTableName, "
    "'TAVWizardExpAndImp.Wizard' As FProgID From t_ItemClass "
    "Where FItemClassID > 0 And FType = 1 And FName not like '*%'\r\n"
    "Union Select 2, FItemClassID, FNumber, FName, FSQLTableName, 'TAVWizardExpAndImp.Wizard' "
    "From t_BaseDataItem "
    "Where FItemClassID > 0 And FType = 1 And FNumber <> 005 And FItemClassID <> 5";

// Starts with a line break and Union because it is appended to the query above. It selects
// constants only, so Union folds the rows of t_ExchangeInternalObj into a single one, and an empty
// table yields none.
constexpr std::string_view kAuxPropClass =
    "\r\nUnion Select 5, 3333, 'Auxilary', '商品辅助属性', 't_ItemClass', '' "
    "From t_ExchangeInternalObj";

constexpr std::string_view kPropDescColumns =
    "FItemClassID,FPropID,FSQLColumnName,FDataType,FPrecision,FScale,FActualType,FActualSize,"
    "FBehavior,FBrNo,FSearch,FAction,FSaveRule,FDefaultValue,FSrcTable,FSrcField,FDisplayField,"
    "FViewMask,FFilterField,FComCall,FIsShownList,FModifyTime,FIsDisplay,FIsInput,FName,FPageName";

// The parts of an export query that differ between tables. The id is a select item and may use an
// alias, which the join text must then define, as t_SubMessage does with a.
struct BaseTable {
  std::string_view name;
  std::string_view id;
  std::string_view enabled = "FDeleted = 0";
  std::string_view join = {};
};

constexpr auto kBaseTables = std::to_array<BaseTable>({
    {.name = "t_Account", .id = "FAccountID", .enabled = "FDelete = 0"},
    {.name = "t_Currency", .id = "FCurrencyID"},
    {.name = "t_VoucherGroup", .id = "FGroupID"},
    {.name = "t_MeasureUnit", .id = "FMeasureUnitID"},
    {.name = "t_SubMessage",
     .id = "a.FInterID As FTypeID",
     .join = " a inner join t_SubMesType b On a.FTypeID = b.FTypeID "},
    {.name = "t_Settle", .id = "FItemID"},
});

// Gives the text of a query for the ids, or "" for a table that kBaseTables does not list. For
// t_Currency with the filter FNumber="01", no sort and disabled records left out, it is: Select
// FCurrencyID from t_Currency Where FDeleted = 0 And FNumber='01'.
std::string ExportIDQuery(std::string_view table_name, std::string_view filter,
                          std::string_view sort, bool with_disabled) {
  const auto* table = std::ranges::find_if(
      kBaseTables, [&](const BaseTable& known) { return EqualsNoCase(known.name, table_name); });
  if (table == kBaseTables.end()) return "";

  std::vector<std::string> conditions;
  if (!with_disabled) conditions.emplace_back(table->enabled);
  // Filters may write their literals in double quotes, while the query needs single ones.
  if (!IsBlank(filter)) conditions.push_back(ReplaceAll(filter, "\"", "'"));

  std::string sql = Concat("Select ", table->id, " from ", table_name, table->join);
  if (!conditions.empty()) Append(sql, " Where ", Join(conditions, " And "));
  if (!IsBlank(sort)) Append(sql, " Order By ", sort);
  return sql;
}

}  // namespace

// The context has to be opened first. The query then runs on its ReadConnection, not on the
// connection that OpenContext returns and the other methods here use.
Recordset clsDataSrv::GetRs(std::string_view sDsn, std::string_view strsql) {
  OpenContext(sDsn);
  return Context().ReadConnection().Execute(strsql);
}

Recordset clsDataSrv::GetExchangeObject(std::string_view sDsn) {
  Connection& connection = OpenContext(sDsn);
  const auto finds = [&](std::string_view sql) { return !connection.Execute(sql).Eof(); };

  // The auxiliary property class is offered only where class 4 exists with type 1.
  const bool has_goods = finds("Select 1 from t_ItemClass Where FItemClassID = 4 And FType = 1");
  // The union reads t_BaseDataItem, so a database without that user table is reported as
  // kNoAccountSet before the query could fail on it.
  if (!finds("select 1 From sysobjects where  id = object_id('t_BaseDataItem') and   type = 'U'")) {
    throw Error(errors::kNoAccountSet, "clsDataSrv::GetExchangeObject", "");
  }
  return connection.Execute(Concat(kItemAndBaseClasses, has_goods ? kAuxPropClass : ""));
}

// Returns the class's row as a dictionary, with its property descriptions nested in it as a list
// under "_PropDesc". An unknown class throws kRecordNotFound with the id as its text.
Dictionary clsDataSrv::GetDetail(std::string_view sDsn, std::int32_t ItemClassID) {
  Connection& connection = OpenContext(sDsn);
  const Recordset row =
      connection.Execute(Concat("select * from t_BaseDataItem where FItemClassID = ", ItemClassID));
  if (row.Eof()) {
    throw Error(errors::kRecordNotFound, std::string(kDataSrvSource), Concat(ItemClassID));
  }
  Dictionary detail = RecordToDictionary(row.Current());

  Recordset properties =
      connection.Execute(Concat("select ", kPropDescColumns,
                                " from t_BaseDataItemPropDesc where FItemClassID = ", ItemClassID,
                                " Order by FBehavior desc,FPropID"));
  detail.Set("_PropDesc", RecordsetToList(properties));
  return detail;
}

Recordset clsDataSrv::GetItemClassTable(std::string_view sDsn, std::int32_t iItemClassID) {
  try {
    Connection& connection = OpenContext(sDsn);
    // This one id stands for all classes of type 3 or 4. Several rows can come back, so this query
    // also selects FItemClassID, which the one for a single class leaves out.
    if (iItemClassID == item_class::kAuxProp) {
      return connection.Execute(
          "Select FNumber, FName, FItemClassID, FSQLTableName, FVersion, FType, FRemark "
          "from t_ItemClass where FType = 3 or FType =4 ");
    }
    return connection.Execute(
        Concat("Select FNumber, FName, FSQLTableName, FVersion, FType, FRemark "
               "from t_ItemClass where FItemClassID = ",
               iItemClassID));
  } catch (const Error& error) {
    throw ErrorOf("GetExchangeObject", error);
  }
}

// Returns the text of a query for the ids, not the ids themselves. It is "" both when the class is
// not in t_BaseDataItem and when its table is not one that ExportIDQuery knows. With bProhibit
// set, disabled records are included.
std::string clsDataSrv::GetBaseDataID(std::string_view sDsn, std::int32_t iItemClassID,
                                      std::string_view sFilter, std::string_view sSort,
                                      bool bProhibit) {
  try {
    const Recordset row = OpenContext(sDsn).Execute(Concat(
        "select FName, FSQLTableName From t_BaseDataItem where FItemClassID = ", iItemClassID));
    if (row.Eof()) return "";
    return ExportIDQuery(row["FSQLTableName"].ToText(), sFilter, sSort, bProhibit);
  } catch (const Error& error) {
    throw ErrorOf("GetExchangeObject", error);
  }
}

}  // namespace tav
