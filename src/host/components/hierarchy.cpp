/*
 * Keeps the tree columns of records in step with their dotted numbers. Place works out parent,
 * level and full name and puts them into the change, but stores nothing. UpdateBelow reads the
 * full name from that same change, so it has to come after Place. The queries carry the scope,
 * which keeps trees that share a table apart.
 */
#include "host/components/hierarchy.h"

#include "common/error.h"
#include "common/text.h"
#include "host/components/sql.h"

namespace tav::host {

// The number 01.02.003 is cut at its last dot, which gives the parent 01.02. If that one has level
// 2 and the full name "A_B", a record named "C" gets level 3 and "A_B_C".
std::optional<Hierarchy::Parent> Hierarchy::Place(Connection& connection, Change& change) const {
  const std::string number = change["FNumber"].ToText();
  // Refuses numbers with an empty part, such as "01." or "01..02". An empty number passes here, so
  // callers check for it before.
  if (number.starts_with('.') || number.ends_with('.') || Contains(number, "..")) {
    ThrowIncomplete(Concat("代码 ", number, " 的格式不正确"));
  }

  std::optional<Parent> parent;
  std::int32_t level = 1;
  std::string full_name;
  if (const std::size_t dot = number.rfind('.'); dot != std::string::npos) {
    const std::string parent_number = number.substr(0, dot);
    const Recordset found =
        connection.Execute(Concat("SELECT ", key, ", FDetail, FLevel, FFullName FROM ", table,
                                  " WHERE ", scope, " AND FNumber = ", Literal(parent_number)));
    // A renumbered record is not its own parent. The item import puts its own words in place of
    // "Parent =".
    if (found.Eof() || found[key] == change.Stored(key)) {
      ThrowIncomplete(Concat("Parent = ", parent_number));
    }
    parent = {found[key].ToInt(), parent_number, found["FDetail"].ToBool()};
    level = found["FLevel"].ToInt() + 1;
    full_name = Concat(found["FFullName"].AsText(), '_');
  }
  // A record without a parent gets FParentID 0, level 1 and its bare name as the full name.
  change.values.Set("FParentID", parent ? parent->id : 0);
  change.values.Set("FLevel", level);
  change.values.Set("FFullName", full_name + change["FName"].ToText());
  return parent;
}

bool Hierarchy::HasChildren(Connection& connection, std::int32_t id) const {
  return Exists(connection, table, Concat(scope, " AND FParentID = ", id));
}

void Hierarchy::UpdateBelow(Connection& connection, std::int32_t id, const Change& change) const {
  if (!change.AltersAny({"FNumber", "FFullName"}) || !HasChildren(connection, id)) return;
  const std::string number = change.Stored("FNumber").ToText();
  // Numbers below begin with this one, so it must stay while there are any. The comparison ignores
  // case.
  if (!EqualsNoCase(number, change["FNumber"].AsText())) {
    throw Error(errors::kUnspecified, kSuiteName, Concat(number, "有下级，不能修改代码"));
  }
  // The dot at the end keeps neighbours out: "01.02." matches 01.02.003 but not 01.021.
  const std::string prefix = Literal(number + '.');
  // Swaps the front of each full name below, at any depth. If "A_B" becomes "A_X", the old name
  // has 3 characters, so the text from the 4th on, "_C", is kept and the result is "A_X_C".
  // Comparing with LEFT instead of LIKE means that a "%" or "_" in a number is no wildcard.
  connection.Execute(Concat("UPDATE ", table, " SET FFullName = ", Literal(change["FFullName"]),
                            " + SUBSTRING(FFullName, ",
                            CharCount(change.Stored("FFullName").AsText()) + 1, ", 2000) WHERE ",
                            scope, " AND LEFT(FNumber, LEN(", prefix, ")) = ", prefix));
}

}  // namespace tav::host
