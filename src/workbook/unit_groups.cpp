/*
 * Looks up measure units by the name of their group. The first Find runs three queries and joins
 * their rows in memory into one map; later calls read only that map. Names of groups and units go
 * through LookupKey both when stored and when searched.
 */
#include "workbook/unit_groups.h"

#include "session/host_sql.h"
#include "workbook/lookup_key.h"

namespace tav {
namespace {

// The left join keeps a group whose default unit has no row in t_MeasureUnit.
constexpr std::string_view kGroupsSql =
    "Select A.FUnitGroupID,A.FName As FUnitGroupName,A.FDefaultUnitID,B.FName As FDefaultUnitName "
    "From t_UnitGroup A Left Join t_MeasureUnit B On A.FDefaultUnitID=B.FMeasureUnitID "
    "Order By A.FName";
constexpr std::string_view kUnitsSql =
    "select FUnitGroupID,FMeasureUnitID,FNumber,FName From t_MeasureUnit "
    "Order By FUnitGroupID,FMeasureUnitID";
constexpr std::string_view kStandardUnitsSql =
    " Select a.FName,b.FUnitGroupID,b.FName as FUnitGroupName from t_MeasureUnit a \r\n"
    " LEFT JOIN t_UnitGroup b on  a.FUnitGroupID=b.FUnitGroupID \r\n"
    " where FStandard=1  \r\n";

std::unordered_map<std::string, UnitGroup> ReadGroups() {
  const Recordset group_rows = OpenQueryOrThrow(kGroupsSql);
  Recordset units = OpenQueryOrThrow(kUnitsSql);
  Recordset standard_units = OpenQueryOrThrow(kStandardUnitsSql);

  std::unordered_map<std::string, UnitGroup> groups;
  for (const Record row : group_rows) {
    UnitGroup group{row["FUnitGroupName"].ToText(), row["FDefaultUnitName"].ToText()};
    if (IsBlank(group.name)) continue;  // An empty cell names no group.
    // Narrows the units to this group, which the loop below depends on.
    units.Filter("FUnitGroupID", row["FUnitGroupID"]);
    for (const Record unit : units) group.unit_keys.insert(LookupKey(unit["FName"].ToText()));
    standard_units.Filter("FUnitGroupID", row["FUnitGroupID"]);
    // Of several standard units the last one stays; with none the text is empty.
    for (const Record unit : standard_units) group.standard_unit = unit["FName"].ToText();
    // Of groups with the same key, the first in name order is kept.
    groups.try_emplace(LookupKey(group.name), group);
  }
  return groups;
}

}  // namespace

bool UnitGroup::HasUnit(std::string_view unit_name) const {
  return unit_keys.contains(LookupKey(unit_name));
}

const UnitGroup* UnitGroups::Find(std::string_view name) {
  // If the reading throws, the map stays unset and the next call tries again.
  if (!groups_) groups_ = ReadGroups();
  const auto found = groups_->find(LookupKey(name));
  // Points into the map, so it is good only as long as this object lives.
  return found == groups_->end() ? nullptr : &found->second;
}

}  // namespace tav
