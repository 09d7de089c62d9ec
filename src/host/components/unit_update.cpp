// Measure units. A group has at most one standard unit, which is also its default unit.

#include "common/platform/host_updates.h"
#include "host/components/components.h"
#include "host/components/rules.h"
#include "host/components/sql.h"
#include "host/components/table.h"

namespace tav::host {
namespace {

constexpr std::string_view kUnits = "t_MeasureUnit";

void Validate(Connection& connection, const Change& change) {
  RequireTexts(change, {"FNumber", "FName"});
  RequireReference(connection, change, "FUnitGroupID", "t_UnitGroup", "计量单位组");
  RefuseDuplicate(connection, kUnits, change, {"FNumber"});
  RefuseDuplicate(connection, kUnits, change, {"FName", "FUnitGroupID"});
  if (change["FCoefficient"].HasValue() && change["FCoefficient"].ToNumber() <= 0) {
    throw Error(errors::kUnspecified, kSuiteName, "换算率必须大于 0");
  }
}

// The suite reads a unit's id and group from its row, so a row that names none, or another one than
// the call, is incomplete.
void RequireNamed(const Dictionary& row, std::string_view column, std::int32_t id) {
  if (row[column].ToInt() != id) ThrowIncomplete(Concat(column, " 与所给的不一致"));
}

// Quantities are counted in the standard unit, so one that is in use keeps its place.
void MakeStandard(Connection& connection, std::int32_t group_id, std::int32_t unit_id) {
  const std::string others = Concat(" WHERE FStandard = 1 AND FUnitGroupID = ", group_id,
                                    " AND FMeasureUnitID <> ", unit_id);
  for (const Record old :
       connection.Execute("SELECT FMeasureUnitID, FName FROM t_MeasureUnit" + others)) {
    RefuseInUse(connection, ObjectType::kMeasureUnit, old["FMeasureUnitID"].ToInt(), old["FName"]);
  }
  connection.Execute(Concat(
      "UPDATE t_MeasureUnit SET FStandard = 0", others,
      "\nUPDATE t_MeasureUnit SET FStandard = 1 WHERE FMeasureUnitID = ", unit_id,
      "\nUPDATE t_UnitGroup SET FDefaultUnitID = ", unit_id, " WHERE FUnitGroupID = ", group_id));
}

class Units : public Component<MeasureUnitUpdate> {
 public:
  using Component::Component;

  std::int32_t CreateUnitGroup(std::string_view props, std::string_view name) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const std::int32_t id =
        Table(*connection, "t_UnitGroup", "FUnitGroupID").AddNamed(*connection, name, 1);
    write.Commit();
    return id;
  }

  std::int32_t CreateUnit(std::string_view props, std::int32_t group_id,
                          const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table table(*connection, kUnits, "FMeasureUnitID");
    RequireNamed(row, "FUnitGroupID", group_id);
    const std::int32_t id = table.NextID(*connection);
    Change change(table.Pick(row));
    change.values.Set("FItemID", id);
    Validate(*connection, change);
    table.Insert(*connection, id, change.values);
    if (change["FStandard"].ToBool()) MakeStandard(*connection, group_id, id);
    write.Commit();
    return id;
  }

  void UpdateUnit(std::string_view props, std::int32_t id, const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    RequireNamed(row, "FMeasureUnitID", id);
    const Table table(*connection, kUnits, "FMeasureUnitID");
    Change change(table.Pick(row), table.Load(*connection, id));
    // The stored group does not stand in: a row without one names group 0, which is none.
    change.values.Set("FUnitGroupID", row["FUnitGroupID"].ToInt());
    Validate(*connection, change);
    if (change.AltersAny({"FUnitGroupID", "FCoefficient", "FStandard"})) {
      RefuseInUse(*connection, ObjectType::kMeasureUnit, id, change.Stored("FName"));
      connection->Execute(
          Concat("UPDATE t_UnitGroup SET FDefaultUnitID = 0 WHERE FDefaultUnitID = ", id));
    }
    table.Update(*connection, id, change.values);
    if (change["FStandard"].ToBool()) MakeStandard(*connection, change["FUnitGroupID"].ToInt(), id);
    write.Commit();
  }

  void SetDefaultMeasureUnit(std::string_view props, std::int32_t group_id,
                             std::int32_t unit_id) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    if (!Exists(*connection, kUnits,
                Concat("FMeasureUnitID = ", unit_id, " AND FUnitGroupID = ", group_id))) {
      ThrowIncomplete("计量单位不在该计量单位组中");
    }
    MakeStandard(*connection, group_id, unit_id);
    write.Commit();
  }
};

}  // namespace

std::unique_ptr<HostComponent> MakeMeasureUnitUpdate(Session& session) {
  return std::make_unique<Units>(session);
}

}  // namespace tav::host
