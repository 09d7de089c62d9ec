#include <vector>

#include "common/error.h"
#include "common/platform/desktop.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "dataservice/sql_types.h"
#include "exchange/aux_data.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// What the sheet says of a class besides its own row. A class that has no length, behaviour or
// parts shows those of the class before it; that is how a combination gets a length to be created
// with.
struct ClassColumns {
  std::string value;  // An SQL expression.
  std::string property_names;
  std::string part_classes;
  std::int32_t length = 0;
  std::string behavior;
};

// A failure leaves the empty text as the value, and the property names read so far.
void GetAuxPropExpr(Connection& connection, std::int32_t class_id, std::string_view table,
                    ClassColumns& columns) {
  columns.value = "''";
  columns.property_names.clear();
  const Recordset properties = connection.Execute(
      Concat("select FItemClassID,FName,FSQLColumnName, FPrecision, FSearch, FBehavior"
             " from t_ItemPropDesc where FItemClassID = ",
             class_id, " order by FPropID"));
  const std::string separator = GetAuxSeparator();

  std::vector<std::string> terms;
  for (const Record& property : properties) {
    const std::string column =
        Concat(table, '.', SqlIdentifier(property["FSQLColumnName"].ToText()));
    if (const std::int32_t part_class = property["FSearch"].ToInt(); part_class > 0) {
      const Recordset part = connection.Execute(
          Concat("select FName From t_ItemClass Where FItemClassID = ", part_class));
      columns.part_classes =
          (terms.empty() ? "" : columns.part_classes + separator) + part["FName"].ToText();
      terms.push_back(Concat("IsNull(", column, ",'')"));  // One empty part must not void all.
    } else {
      terms = {column};
      columns.length = property["FPrecision"].ToInt();
      columns.behavior = property["FBehavior"].ToText();
    }
    Append(columns.property_names, columns.property_names.empty() ? "" : separator,
           property["FName"].ToText());
  }
  if (terms.empty()) return;
  columns.value = Join(terms, Concat('+', SqlValue(separator, {.trim = false}), '+'));
}

std::string ValuesOfClass(const Record& class_row, std::string_view table,
                          const ClassColumns& columns) {
  const std::pair<Value, std::string_view> constants[] = {
      {columns.property_names, "FPropName"}, {class_row["FNumber"], "FNumber0"},
      {class_row["FName"], "FName0"},        {columns.part_classes, "FSubClass"},
      {class_row["FType"], "FClassType"},    {columns.length, "FLength"},
      {columns.behavior, "FType"},
  };
  std::string sql = "select ";
  for (const auto& [value, name] : constants) Append(sql, SqlValue(value), " as ", name, ", ");
  Append(sql, "t_AuxItem.FNumber, t_AuxItem.FName, ", columns.value, " as F_101",
         " from t_AuxItem inner join ", table, " on t_AuxItem.FItemID = ", table, ".FItemID",
         " where t_AuxItem.FItemClassID = ", class_row["FItemClassID"].ToInt());
  return sql;
}

}  // namespace

// Classes and values go by number, so that equal account sets give equal sheets.
std::optional<Recordset> clsAux::GetAuxProp(std::string_view sDsn, ErrorList& faults) {
  Connection& connection = OpenContext(sDsn);
  const Recordset classes = connection.Execute(
      "select FItemClassID, FNumber, FName, FSQLTableName, FType from t_ItemClass"
      " where FType = 3 or FType = 4 order by FType, FNumber");

  std::vector<std::string> selects;
  ClassColumns columns;
  for (const Record& class_row : classes) {
    const std::string stored_table = class_row["FSQLTableName"].ToText();
    if (stored_table.empty()) continue;  // Without a table it has no values.
    const std::string table = SqlIdentifier(stored_table);
    try {
      GetAuxPropExpr(connection, class_row["FItemClassID"].ToInt(), table, columns);
    } catch (const Error& error) {
      // One damaged class must not keep the others from being exported.
      CurrentPlatform().desktop.MessageBox(error.Description(), Icon::kNone, kComponentName);
      faults.push_back(Concat("【", class_row["FName"].ToText(), "】", error.Description()));
    }
    selects.push_back(ValuesOfClass(class_row, table, columns));
  }
  if (selects.empty()) return std::nullopt;
  return connection.Execute(Join(selects, " Union \r\n") +
                            " order by FClassType, FNumber0, FNumber");
}

}  // namespace tav
