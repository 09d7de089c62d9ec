/*
 * Asks the database whether an object is in use, and decides what happens to an import row that
 * collides with stored records. CheckConflict reads the class's conflict setting only after it has
 * found a collision, and answers with kImportAsStaged, kSkipRow or the id of a record to update.
 */
#include "dataservice/record_guards.h"

#include "dataservice/data_srv.h"
#include "session/host_sql.h"

namespace tav {
namespace {

// The values of FConflictType.
enum class ConflictRule : std::int32_t {
  kLeaveToCaller = 0,
  kSkip = 1,
  kUpdateFirst = 2,
  kAllowSameName = 3,
};

// The fields of a colliding record.
enum CollisionField : std::size_t { kID, kNumber, kName };

// For an incoming 01 "Bolt", a stored 02 "Bolt" is a namesake, but a stored 01 "Bolt" is not.
bool HasNamesake(const Recordset& collisions, std::string_view number, std::string_view name) {
  for (const Record& record : collisions) {
    if (record[kName].ToText() == name && record[kNumber].ToText() != number) return true;
  }
  return false;
}

}  // namespace

bool IsObjectInUsed(UsedObject type, std::int32_t id) {
  // The procedure answers through its return value, which the batch selects as a row so that it
  // can be read like a query.
  const Recordset answer = OpenQueryOrThrow(
      Concat("declare @InUse int\r\nexec @InUse=dbo.sp_ObjectInUsed ",
             static_cast<std::int32_t>(type), ',', id, "\r\nSelect @InUse As FInUsed"));
  return !answer.Eof() && answer["FInUsed"].ToBool();
}

std::int32_t CheckConflict(std::string_view sDsn, std::int32_t class_id, std::string_view number,
                           std::string_view name, bool flag, bool isItem) {
  clsDataSrv service;
  const Recordset collisions = isItem
                                   ? service.GetConflictRecord(sDsn, class_id, number, name)
                                   : service.GetOtherConflictRecord(sDsn, class_id, number, name);
  if (collisions.Eof()) return kImportAsStaged;

  const Recordset setting = service.GetConflictSetting(sDsn, class_id, isItem ? "ITEM" : "DATA");
  // A class without a setting has its colliding rows skipped.
  if (setting.Eof()) return kSkipRow;
  switch (static_cast<ConflictRule>(setting["FConflictType"].ToInt())) {
    case ConflictRule::kLeaveToCaller:
      return flag ? kSkipRow : kImportAsStaged;
    case ConflictRule::kSkip:
      return kSkipRow;
    case ConflictRule::kUpdateFirst:
      // With several collisions, the first one returned is updated.
      return collisions[kID].ToInt();
    case ConflictRule::kAllowSameName:
      return HasNamesake(collisions, number, name) ? kImportAsStaged : kSkipRow;
  }
  // A setting outside the known values lets the row through as if nothing had collided.
  return kImportAsStaged;
}

}  // namespace tav
