// The rows that an export writes. The ids of the chosen records go into the session table #tmpID,
// which every page's query then joins.

#include "common/error.h"
#include "dataservice/data_srv.h"
#include "dataservice/grouped_table.h"
#include "dataservice/sql_types.h"
#include "dataservice/wizard_log.h"
#include "session/debug_log.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

constexpr std::string_view kOperation = ".clsDataSrv.GetSelPageData";
// The most rows that the auxiliary property page returns. PageQuery applies it, and ReportCutLinks
// logs when it cuts something off.
constexpr std::int32_t kMaxAuxPropLinks = 50000;
constexpr std::string_view kDropTmpAuxProp =
    "if object_id('tempdb..#TmpAuxProp') is not null Drop Table #TmpAuxProp";

// The select list and the joins that a page's fields call for.
class FieldSelect {
 public:
  // The FROM clause starts with the page's table and grows by the joins of each reference, while
  // the columns follow the order of page.fields.
  FieldSelect(const Page& page, std::string_view page_table) : from_(Concat("FROM ", page_table)) {
    for (const auto& [key, field] : page.fields) {
      const std::string_view table = field.FTableAs.empty() ? page_table : field.FTableAs;
      if (field.IsReference()) {
        AddReference(field, table);
      } else {
        columns_.push_back(Concat(table, '.', SqlName(field.FKey)));
      }
    }
  }

  std::string Sql() const {
    return Concat("SELECT ", Join(columns_, ",\r\n"), kCrLf, from_, kCrLf);
  }

 private:
  void AddReference(const Field& field, std::string_view table) {
    // The alias comes from the field's key and not from the table, so that two fields FA and FB
    // that refer to the same table join it twice, as t_FA and t_FB. QueryFromFields relies on this
    // pattern when it sorts by t_FTypeID.
    const std::string alias = SqlIdentifier(Concat("t_", field.FKey));
    // A left join, so that a record whose reference finds nothing is still exported, with Null in
    // the parts.
    Append(from_, " LEFT JOIN ", SqlIdentifier(field.FSrcTableName), ' ', alias, " ON ", table, '.',
           SqlIdentifier(field.FKey), '=', alias, '.', SqlIdentifier(field.FSrcFieldName), kCrLf);

    const GroupedTable* grouped = FindGroupedTable(field.FSrcTableName);
    if (grouped == nullptr) {
      // A reference FUnit with the parts "FNumber+FName" gives the columns FUnit_FNumber and
      // FUnit_FName.
      for (const std::string_view part : Split(field.FExpFieldName, "+")) {
        AddPart(field, part, alias, part);
      }
      return;
    }
    const std::string group = SqlIdentifier(Concat("t_", field.FKey, "_Group"));
    // The group is joined to the referenced record and not to the page's table, because it is the
    // referenced record that holds the group id.
    Append(from_, " LEFT JOIN ", grouped->group_view, ' ', group, " ON ", alias, '.',
           grouped->group_id, " = ", group, '.', grouped->group_view_id, kCrLf);
    // For these tables FExpFieldName is not consulted; the two parts are fixed. Both source
    // columns are called FName, so the group's is told apart only by its alias and its part name.
    AddPart(field, "FName", alias, "FName");
    AddPart(field, "FGroupName", group, "FName");
  }

  void AddPart(const Field& field, std::string_view part, std::string_view alias,
               std::string_view column) {
    columns_.push_back(Concat(alias, '.', SqlIdentifier(column), " AS ",
                              SqlName(Concat(field.FFieldName, '_', part))));
  }

  std::vector<std::string> columns_;
  std::string from_;
};

// The table that carries the record id.
std::string_view KeyTable(const PageQueryInfo& info) {
  // PageTableName may be a whole join expression, which cannot stand before a column name.
  // MasterTable then takes its place, unless it is empty too. The result is a view into `info` and
  // must not outlive it.
  const bool names_no_table =
      info.PageTableName.empty() || ContainsNoCase(info.PageTableName, " JOIN ");
  return names_no_table && !info.MasterTable.empty() ? info.MasterTable : info.PageTableName;
}

// Joins the page's fields with the chosen ids; the key decides the column to join on and the
// order. Sorting by id_num keeps the order in which the id query delivered the records.
std::string QueryFromFields(const Page& page, const PageQueryInfo& info) {
  const std::string_view table = KeyTable(info);
  const auto query = [&](std::string_view id, std::string_view order) {
    return Concat(FieldSelect(page, info.PageTableName).Sql(), "Inner Join  #tmpID On ", table, '.',
                  id, "=#tmpID.FID", kCrLf, "Order By ", order, kCrLf);
  };
  // With this key the ids in #tmpID are matched with FInterID. The order names the alias
  // t_FTypeID, so the page must have a reference field with the key FTypeID.
  if (EqualsNoCase(info.PagePrimaryKey, "FTypeID")) {
    return query("FInterID", "t_FTypeID.FTypeID, #tmpID.id_num");
  }
  if (EqualsNoCase(info.PagePrimaryKey, "FItemID")) {
    return query("FItemID", Concat(table, ".FNumber"));
  }
  return query(SqlIdentifier(info.PagePrimaryKey), "#tmpID.id_num");
}

// `item_table` supplies the number and name, and through the inner join also limits the pictures
// to ids found in that table. Pictures without small data are left out.
std::string PictureQuery(std::string_view item_table) {
  return Concat(
      "Select b.FItemID, b.FNumber, b.FName, a.FFileName As FImageFile, "
      "a.FFileStreamSmallData As FImage\r\n"
      "From t_UploadPictures a Inner Join ",
      item_table,
      " b On a.FItemID = b.FItemID\r\n"
      "Inner Join #tmpID On a.FItemID = #tmpID.FID\r\n"
      "Where a.FFileStreamSmallData Is Not Null\r\n"
      "Order By b.FNumber");
}

// The special kinds have fixed queries and ignore the page's fields. The switch has no default, so
// that a compiler can warn when a new kind is not handled.
std::string PageQuery(const Page& page, const PageQueryInfo& info) {
  switch (info.kind) {
    case PageKind::kGetRelateItem:
      return "Select a.FNumber As FAccountFNumber, a.FName As FAccountFName, "
             "c.FName As FItemClassName, c.FNumber As FItemClassNumber\r\n"
             "From t_Account a Inner Join t_ItemDetailV d On a.FDetailID = d.FDetailID\r\n"
             "Inner Join t_ItemClass c On c.FItemClassID = d.FItemClassID\r\n"
             "Where c.FItemClassID > 0 And a.FAccountID In (Select FID From #tmpID)\r\n"
             "Order By a.FNumber, c.FItemClassID";
    case PageKind::kGetBarCode:
      // The left join keeps a bar code whose item is missing from t_Item; its number and name are
      // then Null. The type must match as well as the id.
      return "Select a.FBarCode, a.FRemark, b.FNumber, b.FName, b.FItemClassID\r\n"
             "From t_BarCode a Inner Join #tmpID On a.FItemID = #tmpID.FID\r\n"
             "Left Join t_Item b On a.FItemID = b.FItemID And a.FTypeID = b.FItemClassID\r\n"
             "Order By b.FNumber";
    case PageKind::kGetContact:
      return "Select a.FItemID, a.FContact, a.FDeptName, a.FPosition, a.FPhone, a.FMobilePhone, "
             "a.FFax, a.FEmail, a.FQQNum, a.FPhoto, a.FIsFirst, a.FAddress, b.FNumber, b.FName\r\n"
             "From t_Contact a Inner Join #tmpID On a.FItemID = #tmpID.FID\r\n"
             "Left Join t_Organization b On a.FItemID = b.FItemID\r\n"
             "Order By b.FNumber, a.FID";
    case PageKind::kGetAuxPropItem:
      // The order also decides which rows survive the limit: those with the lowest material
      // numbers.
      return Concat("Select top ", kMaxAuxPropLinks,
                    " FNumber , FName, FAuxPropNumber, FAuxPropName from #TmpAuxProp "
                    "Order By FNumber, FAuxPropNumber");
    case PageKind::kGetPicture:
      return PictureQuery("t_Item");
    case PageKind::kGetCustPicture:
      return PictureQuery("t_Organization");
    case PageKind::kGetMaterialPicture:
      return PictureQuery("t_ICItem");
    case PageKind::kFromFields:
      break;
  }
  return QueryFromFields(page, info);
}

void LoadIDs(Connection& connection, std::string_view id_query) {
  // The connection may still hold the table of an earlier page, so it is dropped before it is
  // created. The identity column records the order of insertion.
  std::string batch =
      "if object_id('tempdb..#tmpID') is not null drop table #tmpID "
      "Create Table #tmpID(id_num int IDENTITY(1,1) Primary Key,FID int not null)\r\n";
  // Without an id query the table stays empty but exists, so the page's query runs and returns no
  // records.
  if (!id_query.empty()) {
    Trace(kOperation, " IDSelSql=", id_query);
    Append(batch, "Insert Into #tmpID(FID)", kCrLf, id_query);
  }
  Trace(kOperation, ".3 strsql=", batch);
  connection.Execute(batch);
}

// One row per goods auxiliary property of each material in #tmpID. Returns how many there are.
std::int32_t FillTmpAuxProp(Connection& connection) {
  connection.Execute(kDropTmpAuxProp);  // A call that failed has left its table behind.
  connection.Execute(
      "Create table #TmpAuxProp(FNumber varchar(80), FName varchar(200), "
      "FAuxPropNumber varchar(80), FAuxPropName varchar(200) )");
  // The distinct pairs make a property that ICItemAuxProp lists several times for a material count
  // once. Materials without an auxiliary class are passed over.
  connection.Execute(
      "insert into #TmpAuxProp(FNumber, FName, FAuxPropNumber, FAuxPropName)\r\n"
      "Select ltrim(rtrim(m.FNumber)), ltrim(rtrim(m.FName)), a.FNumber, a.FName\r\n"
      "from (select distinct FItemID, FAuxPropID from ICItemAuxProp) l\r\n"
      "inner join t_ICItem m on m.FItemID = l.FItemID\r\n"
      "inner join t_AuxItem a on a.FItemID = l.FAuxPropID\r\n"
      "where m.FAuxClassID > 0 And m.FItemID in (select FID from #tmpID)");
  // Counts all rows, including those that the page's limit will leave out, so that the log can
  // give the true total.
  return connection.Execute("Select Count(*) from #TmpAuxProp")[0].ToInt();
}

void ReportCutLinks(std::int32_t links) {
  // Exactly 50000 links are exported in full and log nothing; 50001 log a line, and the export
  // goes on with the first 50000.
  if (links <= kMaxAuxPropLinks) return;
  WriteWizardLog(
      Concat("物料的辅助属性共有 ", links, " 条，超过上限，只引出了前 ", kMaxAuxPropLinks, " 条。"),
      kExportLog);
}

void DropTmpAuxProp(Connection& connection) {
  try {
    // Runs after pages of every kind; where the table was never made, the test in the statement
    // turns it into nothing.
    connection.Execute(kDropTmpAuxProp);
    Trace(kOperation, ".8 strsql=", kDropTmpAuxProp);
  } catch (const Error&) {
    // The page has been read, and the next call that needs the table drops it first.
  }
}

}  // namespace

Recordset clsDataSrv::GetSelPageData(std::string_view sDsn, const Page& dctPage,
                                     std::string_view IDSelSql, const PageQueryInfo& dctDesc) {
  try {
    Trace(kOperation, ".1");
    Connection& connection = OpenContext(sDsn);
    // Only text is built here, so the query can be made before the tables that it names exist.
    const std::string query = PageQuery(dctPage, dctDesc);
    Trace(kOperation, ".2");
    // Must come before FillTmpAuxProp and the page's query, which both read #tmpID. All of them
    // share one connection, since a # table is visible only to the session that made it.
    LoadIDs(connection, IDSelSql);
    Trace(kOperation, ".4");
    Trace(kOperation, ".5 sTableName=", KeyTable(dctDesc));
    if (dctDesc.kind == PageKind::kGetAuxPropItem) ReportCutLinks(FillTmpAuxProp(connection));
    Trace(kOperation, ".6 strsql=", query);
    Recordset rows = connection.Execute(query);
    Trace(kOperation, ".7");
    DropTmpAuxProp(connection);
    return rows;
  } catch (const Error& error) {
    Trace(kOperation, ".Error Erl=0 ErrDesc=", error.Description());
    // The number and description are kept, and the source becomes this operation.
    throw Error(error.Number(), Concat(kComponentName, kOperation), error.Description());
  }
}

}  // namespace tav
