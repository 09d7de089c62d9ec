#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tav {

struct UnitGroup {
  std::string name;
  std::string default_unit;
  std::string standard_unit;
  std::unordered_set<std::string> unit_keys;

  bool HasUnit(std::string_view unit_name) const;
};

// The measure units of the account set by group, read when the first group is asked for.
class UnitGroups {
 public:
  // Null when there is none. Throws when the units cannot be read.
  const UnitGroup* Find(std::string_view name);

 private:
  std::optional<std::unordered_map<std::string, UnitGroup>> groups_;
};

}  // namespace tav
