/*
 * Builds the Update statements that replace the staged texts of a reference by the id of the
 * record they name. BuildCodeToIdSql walks the page's fields and asks LookupOf for the joins from
 * the staged row t1 to the record t2, along with the id column to copy. The source table decides
 * which kind of join that is. Nothing is executed here, and the statements must run in the order
 * given, since the cleaning of unit names has to precede the join on them.
 */
#include "dataservice/code_to_id.h"

#include <utility>

#include "dataservice/grouped_table.h"
#include "dataservice/sql_types.h"

namespace tav {
namespace {

// The joins that lead from the staged row t1 to the record t2, and the id column of t2.
struct Lookup {
  std::string joins;
  std::string id;
};

// Staged parts are columns named after the field's key and the part: key FUnit and part FName give
// FUnit_FName.
std::string StagedPart(const Field& field, std::string_view part) {
  return "t1." + SqlIdentifier(Concat(field.FKey, '_', part));
}

// Both tables are cleaned because ByNameInGroup compares the unit's name and its group's name. The
// codes are NUL, tab, line feed, vertical tab and carriage return; CharIndex limits each update to
// rows that hold the character.
std::string CleanUnitNames() {
  std::string sql;
  for (const std::string_view table : {kMeasureUnits.group_table, kMeasureUnits.name}) {
    Append(sql, "Update ", table, " Set FName=ltrim(rtrim(FName))", kCrLf);
    for (const int code : {0, 9, 10, 11, 13}) {
      Append(sql, "Update ", table, " Set FName=replace(FName,char(", code,
             "),'') Where CharIndex(char(", code, "),FName)>0", kCrLf);
    }
  }
  return sql;
}

// The same name may occur in several groups, so t3 finds the staged group by name and t2 must
// share its group id.
Lookup ByNameInGroup(const Field& field, const GroupedTable& table) {
  return {
      Concat(" Inner Join ", table.name, " t2 ON ", StagedPart(field, "FName"), "= t2.FName", kCrLf,
             " Inner Join ", table.group_table, " t3 On ", StagedPart(field, "FGroupName"),
             " = t3.FName And t2.", table.group_id, " = t3.", table.group_id),
      std::string(table.id)};
}

// Numbers are unique within a class only, so one that several classes use names nothing.
Lookup ByUniqueItemNumber(const Field& field) {
  // The grouping forces an aggregate on FItemID; with Count(*)=1, Min is simply the id of the one
  // row.
  return {Concat(" Inner Join (Select FNumber, Min(FItemID) As FItemID From t_Item "
                 "Group By FNumber Having Count(*)=1) t2 ON ",
                 StagedPart(field, "FNumber"), "=t2.FNumber"),
          "FItemID"};
}

Lookup ByAccountGroupName(const Field& field) {
  return {Concat(" Inner Join T_ACCTGROUP t2 On Not t2.FGroupID=0 and ", StagedPart(field, "FName"),
                 "= t2.FName"),
          SqlIdentifier(field.FSrcFieldName)};
}

Lookup ByAllParts(const Field& field) {
  const auto source_is = [&](auto table) { return EqualsNoCase(field.FSrcTableName, table); };
  // FImpFieldName lists the parts to match, joined by plus signs: FNumber+FName requires both
  // columns to agree.
  std::string_view parts = field.FImpFieldName;
  if (source_is("t_SubMesType")) parts = "FTypeID";

  std::vector<std::string> conditions;
  for (const std::string_view part : Split(parts, "+")) {
    conditions.push_back(Concat(StagedPart(field, part), "=t2.", SqlIdentifier(part)));
  }
  // FSearch narrows the match to one class or type, and only for these two source tables.
  if (field.FSearch && source_is("t_Item")) {
    conditions.push_back(Concat("t2.FItemClassID = ", *field.FSearch));
  } else if (field.FSearch && source_is("t_SubMessage")) {
    conditions.push_back(Concat("t2.FTypeID = ", *field.FSearch));
  }
  return {Concat(" Inner Join ", SqlIdentifier(field.FSrcTableName), " t2 ON ",
                 Join(conditions, " AND ")),
          SqlIdentifier(field.FSrcFieldName)};
}

// The special cases must come before ByAllParts, which accepts any source table. A missing FSearch
// counts as 0, meaning that no class is given.
Lookup LookupOf(const Field& field, std::string_view staging_table) {
  const std::string_view source = field.FSrcTableName;
  if (const GroupedTable* grouped = FindGroupedTable(source)) return ByNameInGroup(field, *grouped);
  if (EqualsNoCase(source, "t_AcctGroup")) return ByAccountGroupName(field);
  if (EqualsNoCase(source, "t_Item") && field.FSearch.value_or(0) <= 0 &&
      Contains(staging_table, "_t_Item")) {
    return ByUniqueItemNumber(field);
  }
  return ByAllParts(field);
}

}  // namespace

std::vector<std::string> BuildCodeToIdSql(std::string_view table, const Page& page) {
  std::vector<std::string> statements;
  bool units_clean = false;
  for (const auto& [key, field] : page.fields) {
    if (!field.FNeedSave || !field.IsReference() || field.FImpFieldName.empty()) continue;
    // FindGroupedTable returns a pointer, so this compares identity. The exchange is reached only
    // for unit fields, so the cleaning is emitted once, just before the first of them.
    if (FindGroupedTable(field.FSrcTableName) == &kMeasureUnits &&
        !std::exchange(units_clean, true)) {
      statements.push_back(CleanUnitNames());
    }
    const Lookup lookup = LookupOf(field, table);
    statements.push_back(Concat(" Update t1 SET t1.", SqlIdentifier(field.FKey), "=t2.", lookup.id,
                                kCrLf, " FROM ", table, " t1", kCrLf, lookup.joins, kCrLf));
  }
  return statements;
}

}  // namespace tav
