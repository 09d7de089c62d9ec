/*
 * Creates, fills and reads back the global temporary table that stages one page. Fill replaces any
 * table of that name and sends the rows in batches; StagePage then resolves references inside the
 * table, and ReadBack selects the outcome, so Fill has to come first. CreateSql, SelectList and
 * StagingInsert all walk SavedFields of the same page, which keeps their columns in step. The name
 * comes from the schema and not from the session, so ConvertCodeFromRs holds its lock around the
 * whole sequence.
 */
#include "dataservice/staging_table.h"

#include <vector>

#include "common/error.h"
#include "dataservice/error_source.h"
#include "dataservice/sql_types.h"
#include "dataservice/staging_insert.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

constexpr std::int32_t kStatementsPerBatch = 100;

std::string TableNameOf(const Schema& schema, std::int32_t page_number) {
  const std::string& table = page_number == 1 && !schema.MasterTable.empty()
                                 ? schema.MasterTable
                                 : schema.GetPage(page_number).TableName;
  // The name is spliced into statements without brackets, and into a string literal in
  // DropTempTable, so only a plain identifier is let through.
  if (!IsPlainIdentifier(table)) {
    throw Error(errors::kInvalidCall, std::string(kDataSrvSource),
                Concat("第 ", page_number, " 页的表名不正确：", table));
  }
  return "##Imp_" + table;
}

void DropTempTable(Connection& connection, std::string_view name) {
  try {
    connection.Execute(
        Concat("if object_id('tempdb..", name, "') is not null   drop table ", name));
  } catch (const Error&) {
    // If the table is still there, creating it fails and says so.
  }
}

}  // namespace

StagingTable::StagingTable(Connection& connection, const Schema& schema, std::int32_t page_number)
    : connection_(connection),
      schema_(schema),
      page_number_(page_number),
      page_(schema.GetPage(page_number)),
      name_(TableNameOf(schema, page_number)) {}

void StagingTable::Fill(const Recordset& rows) {
  DropTempTable(connection_, name_);
  connection_.Execute(CreateSql());

  const StagingInsert insert(
      name_, page_, rows,
      {.with_level = HoldsItems(),
       .bMaterial = IsItemClass() && schema_.ClassTypeID == item_class::kMaterial});
  std::string batch;
  std::int32_t count = 0;
  for (const Record& row : rows) {
    insert.AppendStatement(batch, row);
    // The second test sends the remainder: 250 rows go as 100, 100 and 50. With no rows, nothing
    // is executed.
    if (++count % kStatementsPerBatch == 0 || count == rows.RecordCount()) {
      connection_.Execute(batch);
      batch.clear();
    }
  }
}

Recordset StagingTable::ReadBack() {
  return connection_.Execute(
      Concat(" SELECT ", SelectList(), " From ", name_, " Order By ", Order()));
}

std::string StagingTable::CreateSql() const {
  // The identity numbers rows in the order they are inserted, so sorting by FRowIndex gives back
  // the order of the sheet.
  std::string sql = Concat(" Create Table ", name_, '(', kCrLf,
                           " FRowIndex int identity(1,1), FExists int default(0)");
  if (HoldsItems()) sql += ", Level int default(0)";
  for (const Field* field : SavedFields(page_)) {
    if (!field->IsReference()) {
      Append(sql, ',', SqlName(field->FKey), ' ', field->FValueType);
      continue;
    }
    // StagingInsert names only the part columns, so this id stays Null until the statements run
    // after Fill set it.
    Append(sql, ',', SqlName(field->FKey), " int");
    for (const std::string_view part : Split(field->FImpFieldName, "+")) {
      Append(sql, ',', SqlName(Concat(field->FKey, '_', part)), ' ', field->FValueType);
    }
  }
  return sql + ')';
}

std::string StagingTable::SelectList() const {
  std::string list = "FRowIndex";
  if (!IsItemClass() || HoldsItems()) list += ",FExists";
  for (const Field* field : SavedFields(page_)) Append(list, ',', SqlIdentifier(field->FKey));
  // The import creates a missing unit group or type of auxiliary data from these texts.
  if (IsBaseClass(base_class::kMeasureUnit)) list += ", FUnitGroupID_FName As FGroupName";
  if (IsBaseClass(base_class::kAuxData)) {
    list += ", FTypeID_FTypeID As FTypeID2, FTypeID_FName As FName2";
  }
  return list;
}

// Items and accounts come after their parents.
std::string_view StagingTable::Order() const {
  // Level counts the dots in the number: "1" has 0 and "1.02" has 1, so a parent precedes its
  // children even if the sheet lists it later.
  if (HoldsItems()) return "Level, FRowIndex";
  if (IsBaseClass(base_class::kAccount) && page_number_ == 1) return "FNumber, FRowIndex";
  return "FRowIndex";
}

bool StagingTable::IsBaseClass(std::int32_t id) const {
  return EqualsNoCase(schema_.ClassType, kBaseDataType) && schema_.ClassTypeID == id;
}

}  // namespace tav
