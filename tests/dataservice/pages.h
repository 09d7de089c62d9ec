#pragma once

// Small page descriptions and recordsets, written out in a test.

#include <optional>
#include <string>
#include <vector>

#include "common/schema.h"
#include "support/account_set_dump.h"

namespace tav::test {

inline Field Plain(std::string key, std::string type = " Varchar(80) ", std::string table = "") {
  return {.FKey = key, .FFieldName = key, .FTableAs = table, .FValueType = type};
}

// `target` is "table.id column".
inline Field Reference(std::string key, std::string_view target, std::string parts,
                       std::optional<std::int32_t> search = {}) {
  const std::vector<std::string_view> names = Split(target, ".");
  Field field = Plain(key, "nvarchar(255)");
  field.FSrcTableName = names[0];
  field.FSrcFieldName = names[1];
  field.FExpFieldName = field.FImpFieldName = parts;
  field.FSearch = search;
  return field;
}

inline Page PageOf(std::string table, std::vector<Field> fields) {
  Page page = {.TableName = table};
  for (Field& field : fields) {
    field.FColIndex = static_cast<std::int32_t>(page.fields.Count()) + 1;
    page.fields.Set(field.FKey, field);
  }
  return page;
}

// `names` are joined by ",".
inline Recordset RecordsOf(std::string_view names, std::vector<std::vector<Value>> rows) {
  std::vector<Column> columns;
  for (const std::string_view name : Split(names, ",")) columns.push_back({std::string(name)});
  Recordset records(std::move(columns));
  for (std::vector<Value>& row : rows) records.AddRecord(std::move(row));
  return records;
}

// Each record as the texts of the named fields joined by "|", Null as "NULL".
inline std::vector<std::string> TextsOf(const Recordset& records, std::string_view names) {
  std::vector<std::string> rows;
  for (const Record& record : records) {
    std::vector<std::string> texts;
    for (const std::string_view name : Split(names, ",")) {
      texts.push_back(IfNull(record[name], "NULL").ToText());
    }
    rows.push_back(Join(texts, "|"));
  }
  return rows;
}

// Each record whole, as "name=text|name=text|…" in the order of its fields, as Changes writes a
// row: Null as "NULL" and bytes as hex.
inline std::vector<std::string> WholeRecordsOf(const Recordset& records) {
  std::vector<std::string> rows;
  for (const AccountSetDump::Row& row : AccountSetDump::RowsOf(records)) {
    rows.push_back(RowText(row));
  }
  return rows;
}

}  // namespace tav::test
