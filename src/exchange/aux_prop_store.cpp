#include "exchange/aux_prop_store.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/number.h"
#include "common/text.h"
#include "dataservice/column_values.h"
#include "exchange/aux_prop_class.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

std::string InsertCells(std::int32_t class_id, std::int32_t id,
                        std::span<const AuxPropCell> cells) {
  ColumnValues values;
  values.Number("FItemID", id);
  for (const auto& [column, text] : cells) values.Text(column, text);
  return values.InsertInto(AuxPropTable(class_id));
}

}  // namespace

// Every import first locks the highest id, and so they take turns.
AuxPropStore::AuxPropStore(Connection& connection)
    : connection_(connection),
      transaction_(connection),
      highest_id_(
          connection.Execute("Select Max(FItemID) From t_AuxItem With (UPDLOCK, HOLDLOCK)")[0]
              .ToInt()) {}

std::int32_t AuxPropStore::FindValue(std::int32_t class_id, std::string_view number) {
  return FirstValue(connection_.Execute(
                        Concat("Select FItemID From t_AuxItem Where FItemClassID = ", class_id,
                               " And FNumber=", SqlQuote(number))))
      .ToInt();
}

bool AuxPropStore::HasOtherWith(std::int32_t class_id, std::int32_t id,
                                std::span<const AuxPropCell> cells) {
  std::string sql = Concat("Select 1 From ", AuxPropTable(class_id), " Where FItemID<>", id);
  for (const auto& [column, text] : cells) {
    Append(sql, " And ", text.empty() ? Concat("IsNull(", column, ",'')") : column, '=',
           SqlQuote(text));
  }
  return !connection_.Execute(sql).Eof();
}

std::string AuxPropStore::ValueName(std::int32_t id) {
  return FirstValue(connection_.Execute(Concat("Select FName From t_AuxItem Where FItemID=", id)))
      .ToText();
}

std::string AuxPropStore::ValueText(std::int32_t class_id, std::int32_t id, std::size_t columns,
                                    std::string_view separator) {
  const Recordset stored =
      connection_.Execute(Concat("Select * From ", AuxPropTable(class_id), " Where FItemID=", id));
  std::vector<std::string> texts;
  for (std::size_t position = 0; position < columns; ++position) {
    const std::optional<std::size_t> column = stored.FindField(AuxPropColumn(position));
    texts.push_back(stored.Eof() || !column ? "" : stored[*column].ToText());
  }
  return Join(texts, separator);
}

std::int32_t AuxPropStore::AddValue(std::int32_t class_id, std::string_view number,
                                    std::string_view name) {
  ColumnValues values;
  values.Number("FItemID", highest_id_ + 1)
      .Number("FItemClassID", class_id)
      .Number("FParentID", 0)
      .Number("FSystemType", 1);
  for (const char* column : {"FNumber", "FFullNumber", "FShortNumber"}) values.Text(column, number);
  for (const char* column : {"FName", "FFullName"}) values.Text(column, name);
  connection_.Execute(values.InsertInto("t_AuxItem"));
  added_ = true;
  return ++highest_id_;
}

void AuxPropStore::RenameValue(std::int32_t id, std::string_view name) {
  connection_.Execute(Concat("Update t_AuxItem Set FName=", SqlValue(name),
                             ",FFullName=", SqlValue(name), " Where FItemID=", id));
}

void AuxPropStore::SetCells(std::int32_t class_id, std::int32_t id,
                            std::span<const AuxPropCell> cells) {
  connection_.Execute(Concat("Delete From ", AuxPropTable(class_id), " Where FItemID=", id, kCrLf,
                             InsertCells(class_id, id, cells)));
}

void AuxPropStore::AddPartIfMissing(std::int32_t class_id, const AuxPropCell& cell) {
  const Recordset named =
      connection_.Execute(Concat("Select FItemID From t_AuxItem Where FItemClassID = ", class_id,
                                 " And FName=", SqlQuote(cell.text)));
  const std::int32_t id =
      named.Eof() ? AddValue(class_id, NextPartNumber(class_id), cell.text) : named[0].ToInt();
  const Recordset stored =
      connection_.Execute(Concat("Select 1 From ", AuxPropTable(class_id), " Where FItemID=", id,
                                 " Or ", cell.column, '=', SqlQuote(cell.text)));
  if (stored.Eof()) connection_.Execute(InsertCells(class_id, id, {&cell, 1}));
}

void AuxPropStore::Commit() {
  if (added_) {
    connection_.Execute(Concat("Delete From ICMaxNum Where FTableName='t_AuxItem'", kCrLf,
                               "Insert Into ICMaxNum(FTableName,FMaxNum) Values('t_AuxItem',",
                               highest_id_, ')'));
  }
  transaction_.Commit();
}

std::string AuxPropStore::NextPartNumber(std::int32_t class_id) {
  std::int64_t highest = 0;
  for (const Record& value :
       connection_.Execute(Concat("Select FNumber From t_AuxItem Where FItemClassID = ", class_id,
                                  " And FNumber Like 'P%'"))) {
    highest = std::max<std::int64_t>(highest, ParseInt(value[0].AsText().substr(1)).value_or(0));
  }
  return Concat('P', highest + 1);
}

}  // namespace tav
