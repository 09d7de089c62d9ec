#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/database.h"
#include "host/components/rules.h"

namespace tav::host {

// Records whose dotted numbers make a tree: the parent of 01.02.003 is 01.02. The tree is kept in
// their columns FParentID, FLevel and FFullName, the names from the top down joined by "_".
struct Hierarchy {
  struct Parent {
    std::int32_t id = 0;
    std::string number;
    bool detail = false;
  };

  // Adds to the change where the record's number and name put it, and gives its parent. Throws
  // kIncompleteData for a malformed number and for a missing parent.
  std::optional<Parent> Place(Connection& connection, Change& change) const;

  bool HasChildren(Connection& connection, std::int32_t id) const;
  // Passes the new full name of a stored record on to all records below it. Throws Error when it
  // has any and its number changes.
  void UpdateBelow(Connection& connection, std::int32_t id, const Change& change) const;

  std::string_view table;
  std::string_view key;
  std::string scope = "1 = 1";  // The condition that tells this tree from others in the table.
};

}  // namespace tav::host
