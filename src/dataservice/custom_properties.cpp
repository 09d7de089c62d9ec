// A custom field is known by its caption, since each account set numbers its own properties. One
// that the class lacks becomes a new property with a new column.

#include <algorithm>

#include "dataservice/custom_field.h"
#include "dataservice/data_srv.h"
#include "dataservice/error_source.h"
#include "dataservice/sql_types.h"
#include "session/debug_log.h"

namespace tav {
namespace {

constexpr std::int32_t kFirstCustomPropID = 101;
constexpr ValueType kReferenceType = {AdoType::kInteger, 4};

std::optional<std::string> FindColumn(Connection& connection, std::int32_t class_id,
                                      std::string_view caption) {
  const Recordset found = connection.Execute(
      Concat("Select FSQLColumnName From t_ItemPropDesc Where FItemClassID = ", class_id, " And ",
             HoldsText("FName", caption)));
  return found.Eof() ? std::nullopt : std::optional(found[0].ToText());
}

// The table that takes the class's custom columns. Inside a transaction, the lock keeps another
// import from adding a property to the class meanwhile.
std::string LockClassTable(Connection& connection, std::int32_t class_id) {
  const Recordset found = connection.Execute(
      Concat("Select FSQLTableName From t_ItemClass WITH (UPDLOCK, HOLDLOCK) Where FItemClassID = ",
             class_id));
  const std::string table = found.Eof() ? "" : found[0].ToText();
  return EqualsNoCase(table, "t_ICItem") ? "t_ICItemCustom" : table;
}

std::string NextColumn(Connection& connection, std::int32_t class_id) {
  const Value highest = connection.Execute(
      Concat("Select Max(FPropID) From t_ItemPropDesc Where FItemClassID = ", class_id))[0];
  const std::int64_t next = IfNull(highest, kFirstCustomPropID).ToInt64() + 1;
  return Concat("F_", std::max<std::int64_t>(next, kFirstCustomPropID));
}

ColumnValues BuildPropDescValues(Connection& connection, std::int32_t class_id,
                                 std::string_view column, const CustomField& field) {
  const ValueType type = field.IsReference() ? kReferenceType : field.FValueType;
  const std::string page_name = field.FItemPageName.value_or("9.自定义");
  ColumnValues row = PropertyRow(class_id, column, field);
  row.Number("FSearch", GetSearchID(connection, field))
      .Number("FDataType", static_cast<std::int32_t>(type.type))
      .Number("FActualType", static_cast<std::int32_t>(type.type))
      .Number("FPrecision", type.precision)
      .Number("FActualSize", type.precision)
      .Number("FScale", type.scale)
      .Text("FPageName", page_name)
      .Text("FPageName_cht", page_name)
      .Text("FPageName_en", page_name);
  return row;
}

// The view of the materials and its trigger list every column of theirs.
void RebuildMaterialView(Connection& connection) {
  for (const char* procedure : {"SP_CREATE_ICItem_VIEW", "SP_CREATE_ICItem_TRIGGER"}) {
    try {
      connection.Execute(Concat("Exec ", procedure));
    } catch (const Error& error) {  // Not every account set has them, and few classes need them.
      Trace(".clsDataSrv.CreateCustItemProp ", procedure, " ErrDesc=", error.Description());
    }
  }
}

// Returns the property's column, which an earlier field or another import may have added meanwhile.
std::string AddProperty(Connection& connection, std::int32_t class_id, const CustomField& field) {
  Transaction transaction(connection);
  const std::string table = LockClassTable(connection, class_id);
  if (const auto added_meanwhile = FindColumn(connection, class_id, field.FCaption.value_or(""))) {
    return *added_meanwhile;
  }
  if (IsBlank(table)) {
    throw Error(errors::kInvalidCall, std::string(kDataSrvSource),
                Concat("类别 ", class_id, " 没有属性表，无法添加自定义字段【",
                       field.FCaption.value_or(field.key), "】"));
  }
  std::string column = NextColumn(connection, class_id);
  connection.Execute(
      BuildPropDescValues(connection, class_id, column, field).InsertInto("t_ItemPropDesc"));
  connection.Execute(
      Concat("Alter Table ", SqlIdentifier(table), " Add ", column,
             field.IsReference() ? " int" : Concat(" varchar(", field.FValueType.precision, ')')));
  transaction.Commit();

  RebuildMaterialView(connection);
  return column;
}

}  // namespace

Dictionary clsDataSrv::CreateCustItemProp(std::string_view sDsn, std::int32_t lItemClass,
                                          WorkbookSchema& dctInfo) {
  Connection& connection = OpenContext(sDsn);
  Dictionary dctRSField;
  std::vector<CustomField> missing;
  // A field that the class has is only mapped, so only one that becomes a property must be sound.
  for (const auto& [key, cells] : dctInfo.pages["Page1"]) {
    if (!Contains(key, "F_")) continue;  // Only "F_" as written marks a custom property.
    if (const std::optional<std::string> column =
            FindColumn(connection, lItemClass, CaptionOf(cells))) {
      dctRSField.Set(key, *column);
    } else {
      CustomField field = ReadNewProperty(connection, key, cells);
      CheckSourceColumns(connection, field);
      missing.push_back(std::move(field));
    }
  }
  for (const CustomField& field : missing) {
    const std::string column = AddProperty(connection, lItemClass, field);
    dctInfo.FindPage(1)->Find(field.key)->Set("FKey", column);
    dctRSField.Set(field.key, column);
  }
  return dctRSField;
}

}  // namespace tav
