#pragma once

// The classes of goods auxiliary properties. Each has a table of its own, in which the columns
// F_101, F_102, ... hold a value or the parts of a combination.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/database.h"
#include "common/value.h"

namespace tav {

struct AuxPropClass {
  // The values of FType.
  static constexpr std::int32_t kBaseValues = 3;
  static constexpr std::int32_t kCombination = 4;

  std::int32_t id = 0;
  std::int32_t type = 0;
};

std::string AuxPropTable(std::int32_t class_id);
std::string AuxPropColumn(std::size_t position);  // From 0.

// The item class of that number, of whatever type.
std::optional<AuxPropClass> FindAuxPropClass(Connection& connection, const Value& number);

// Creates the class that a row of the sheet describes, whole or not at all. Gives the existing one
// when another import has been quicker.
AuxPropClass CreateAuxPropClass(Connection& connection, const Dictionary& row);

struct PartDefinition {
  std::size_t position = 0;
  std::int32_t part_class = 0;
  std::string property_name;
  std::int32_t length = 0;
};

// Gives a combination class the column and the description of a part, where it lacks them.
void DefinePart(Connection& connection, std::int32_t class_id, const PartDefinition& part);

// The parts that a combination class has, by position.
std::vector<PartDefinition> StoredParts(Connection& connection, std::int32_t class_id);

}  // namespace tav
