// An item class that a workbook describes and the account set lacks is created from the workbook's
// schema sheet.

#include "dataservice/custom_field.h"
#include "dataservice/data_srv.h"
#include "dataservice/function_menu.h"
#include "dataservice/item_class_rights.h"
#include "dataservice/sql_types.h"

namespace tav {
namespace {

// Above it, each account set hands out its own ids.
constexpr std::int32_t kLastFixedClassID = 3000;
// A class with no more fields than these, none of them custom, lives in t_Item alone.
constexpr std::size_t kFieldsWithoutTable = 5;
// Passed as the size for each field's column in a new table, whatever precision the field
// declares.
constexpr std::int32_t kTextColumnSize = 100;

// Inside a transaction, the lock keeps another import from creating the class meanwhile.
std::optional<std::int32_t> FindClassWhere(Connection& connection, std::string_view condition) {
  const Recordset found = connection.Execute(
      Concat("Select FItemClassID From t_ItemClass WITH (UPDLOCK, HOLDLOCK) Where ", condition));
  return found.Eof() ? std::nullopt : std::optional(found[0].ToInt());
}

// Ids up to kLastFixedClassID mean the same class everywhere, so they are searched by id. A higher
// one says nothing here: the workbook's 3007 may be 3012 in this account set, so the name is tried
// instead. If that finds nothing, or the name is blank, the number decides.
std::optional<std::int32_t> FindClass(Connection& connection, std::int32_t workbook_id,
                                      const Value& number, std::string_view name) {
  std::optional<std::int32_t> found;
  if (workbook_id <= kLastFixedClassID) {
    found = FindClassWhere(connection, Concat("FItemClassID = ", workbook_id));
  } else if (!IsBlank(name)) {
    found = FindClassWhere(connection, HoldsText("FName", name));
  }
  return found ? found : FindClassWhere(connection, HoldsText("FNumber", number));
}

std::string NameOfUnnamedClass(const std::vector<CustomField>& fields) {
  return fields.empty() ? "No Name" : fields.front().FCaption.value_or(fields.front().key);
}

// The Insert names no id, so the id the database gave is read back by number and name.
std::int32_t InsertClassRow(Connection& connection, const Value& number, std::string_view name,
                            const Value& remark) {
  ColumnValues row;
  row.Text("FNumber", number)
      .Text("FName", name)
      .Text("FName_Cht", name)
      .Text("FName_EN", name)
      .Number("FType", 1)
      .Text("FRemark", remark);
  connection.Execute(row.InsertInto("t_ItemClass"));
  return connection
      .Execute(Concat("Select FItemClassID From t_ItemClass Where FNumber = ", SqlValue(number),
                      " And FName = ", SqlValue(name)))[0]
      .ToInt();
}

// The column through which vouchers name an item of the class.
void AddLinkColumn(Connection& connection, std::int32_t id) {
  // Class 3012 gets the column F3012 and the index ix_ItemDetail_3012. The default fills existing
  // rows with 0, without which a not null column could not be added to a filled table. A column
  // already there is left as it is.
  connection.Execute(
      Concat("If Not Exists(Select 1 From syscolumns c Inner Join sysobjects o On c.id = o.id "
             "Where o.name = 't_ItemDetail' And c.name = 'F",
             id, "')\r\nBegin\r\n  Alter Table t_ItemDetail Add F", id,
             " int not null default(0)\r\n  Create Index ix_ItemDetail_", id, " On t_ItemDetail(F",
             id, ")\r\nEnd"));
}

// FItemID and FHelpCode are in each such table; the fields follow in their given order, as varchar
// where no type is declared.
std::string CreateTableSql(std::string_view table, const std::vector<CustomField>& fields) {
  std::string sql = Concat("Create Table ", table,
                           "(FItemID int not null primary key, FHelpCode varchar(255) default('')");
  for (const CustomField& field : fields) {
    const auto type = field.FTrueType.value_or(static_cast<std::int32_t>(AdoType::kVarChar));
    Append(sql, ", ", SqlName(field.key), ' ', AdoTypeToSqlType(type, kTextColumnSize));
  }
  return sql + ')';
}

// Writes the field's row in t_ItemPropDesc. A reference is described as an integer, since its
// column holds the id of another record, with fixed precision and size; other fields use
// FValuePrecision for both.
void DescribeProperty(Connection& connection, std::int32_t id, const CustomField& field) {
  const bool is_reference = field.IsReference();
  const std::int32_t type =
      is_reference ? static_cast<std::int32_t>(AdoType::kInteger) : field.FTrueType.value_or(0);
  ColumnValues row = PropertyRow(id, field.key, field);
  row.Number("FDataType", type)
      .Number("FActualType", type)
      .Number("FPrecision", is_reference ? 0 : field.FValuePrecision)
      .Number("FActualSize", is_reference ? 40 : field.FValuePrecision)
      .Number("FScale", 0)
      .Text("FBehavior", "")
      .Number("FViewMask", field.FViewMask)
      .Number("FIsShownList", field.FIsShownList ? 1 : 0)
      .Text("FPageName", field.FItemPageName.value_or("9.自定义"))
      .Text("FPageName_Cht", field.FItemPageName.value_or("9.自定義"))
      .Text("FPageName_En", field.FItemPageName.value_or("9.Cust Data"));
  // FSearch must already be the id valid in this account set, which is why CreateItemTable settles
  // it before calling here.
  if (is_reference) row.Number("FSearch", field.FSearch);
  connection.Execute(row.InsertInto("t_ItemPropDesc"));
}

// Takes the fields by value because it corrects FSearch in its own copy, while the page is changed
// for the caller as well.
void CreateItemTable(Connection& connection, std::int32_t id, std::vector<CustomField> fields,
                     WorkbookPage& page) {
  const std::string table = Concat("t_Item_", id);
  // Property rows or a table left under this id are removed first; otherwise Create Table would
  // fail on the existing name and old descriptions would mix with the new ones.
  connection.Execute(Concat("Update t_ItemClass Set FSQLTableName = '", table,
                            "' Where FItemClassID = ", id, kCrLf,
                            "Delete From t_ItemPropDesc Where FItemClassID = ", id, kCrLf,
                            "If object_id('", table, "') Is Not Null Drop Table ", table));
  connection.Execute(CreateTableSql(table, fields));
  for (CustomField& field : fields) {
    // Where the id found here differs from the workbook's, it is written back to the page too, so
    // that later readers of the schema see the new one. Each field's key must therefore exist on
    // this page.
    if (const std::int32_t search = GetSearchID(connection, field); search != field.FSearch) {
      field.FSearch = search;
      page.Find(field.key)->Set("FSearch", Concat(search));
    }
    DescribeProperty(connection, id, field);
  }
}

}  // namespace

// Returns true only when the class was created. Either way lItemClass leaves as the id in this
// account set, and dctInfo may have had its FSearch entries changed.
bool clsDataSrv::CreateCustItem(std::string_view sDsn, std::int32_t& lItemClass,
                                WorkbookSchema& dctInfo) {
  Connection& connection = OpenContext(sDsn);
  const Value number = dctInfo.attributes.GetValue("ClassNumber", lItemClass);
  std::string name = dctInfo.attributes["ClassName"].ToText();

  // Begins before the lookup, so that the lock taken by FindClass lasts until the new row is
  // committed. The early return skips Commit, having written nothing.
  Transaction transaction(connection);
  if (const std::optional<std::int32_t> found = FindClass(connection, lItemClass, number, name)) {
    lItemClass = *found;
    return false;
  }
  // Of a class that exists nothing is made, so only a new one's fields need to be sound.
  const std::vector<CustomField> fields = ReadCustomFields(connection, dctInfo);
  // Checked before the first insert, so an unsound field stops the import with no class row
  // written.
  for (const CustomField& field : fields) CheckSourceColumns(connection, field);
  if (IsBlank(name)) name = NameOfUnnamedClass(fields);
  const std::int32_t id =
      InsertClassRow(connection, number, name, dctInfo.attributes["ClassRemark"]);
  AddLinkColumn(connection, id);
  RegisterItemClassRights(connection, id, name);
  // With no custom field, a Page1 of five entries gets no table of its own and one of six does.
  if (!fields.empty() || dctInfo.pages["Page1"].Count() > kFieldsWithoutTable) {
    CreateItemTable(connection, id, fields, *dctInfo.FindPage(1));
  }
  transaction.Commit();

  // Set only after the commit, so a failure up to there leaves the caller's id untouched. The menu
  // refresh follows outside the transaction, and an error in it does not undo the class.
  lItemClass = id;
  RefreshFuncMenu(connection, sDsn);
  return true;
}

}  // namespace tav
