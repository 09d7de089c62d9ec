/*
 * Adds types of auxiliary data, and adds or changes the entries that belong to them. Both
 * functions for entries build a Change from the caller's row and pass it through the same Validate
 * before they store it. The checks run inside the Write that also stores the record, and Commit
 * comes last, so it is reached only when nothing has thrown.
 */
#include "host/components/aux_data.h"

#include "host/components/rules.h"
#include "host/components/sql.h"
#include "host/components/table.h"

namespace tav::host {
namespace {

// The ids below these belong to the system. A workbook finds a type above 10000 by its name.
constexpr std::int32_t kFirstTypeID = 10001;
constexpr std::int32_t kFirstEntryID = 1001;

void Validate(Connection& connection, const Change& change) {
  RequireTexts(change, {"FID", "FName"});
  RequireReference(connection, change, "FTypeID", "t_SubMesType", "辅助资料类别");
  // FID and FTypeID are compared as a pair, so two types may each have an entry with the same FID.
  RefuseDuplicate(connection, "t_SubMessage", change, {"FID", "FTypeID"});
}

}  // namespace

std::int32_t CreateAuxDataType(Connection& connection, std::string_view name) {
  Write write(connection);
  const std::int32_t id =
      Table(connection, "t_SubMesType", "FTypeID").AddNamed(connection, name, kFirstTypeID);
  write.Commit();
  return id;
}

void CreateAuxData(Connection& connection, const Dictionary& row) {
  Write write(connection);
  const Table table(connection, "t_SubMessage", "FInterID");
  const Change change(table.Pick(row));
  Validate(connection, change);
  table.Insert(connection, table.NextID(connection, kFirstEntryID), change.values);
  write.Commit();
}

void UpdateAuxData(Connection& connection, std::int32_t id, const Dictionary& row) {
  Write write(connection);
  const Table table(connection, "t_SubMessage", "FInterID");
  const Change change(table.Pick(row), table.Load(connection, id));
  Validate(connection, change);
  // Only these three columns are guarded. An entry in use can still be changed in its others.
  if (change.AltersAny({"FTypeID", "FID", "FName"})) {
    RefuseInUse(connection, ObjectType::kAuxData, id, change.Stored("FID"));
  }
  table.Update(connection, id, change.values);
  write.Commit();
}

}  // namespace tav::host
