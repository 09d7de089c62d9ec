#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/platform/database.h"

namespace tav {

// A column of a class's table, and its text.
struct AuxPropCell {
  std::string column;
  std::string_view text;
};

// The values of goods auxiliary properties, for one change that is all or nothing. Until Commit, or
// the end of the object, which undoes the change, no other import reads or writes them.
class AuxPropStore {
 public:
  explicit AuxPropStore(Connection& connection);

  // The id of the class's value of that number; 0 when there is none.
  std::int32_t FindValue(std::int32_t class_id, std::string_view number);
  // Whether a value other than `id` has all these cells.
  bool HasOtherWith(std::int32_t class_id, std::int32_t id, std::span<const AuxPropCell> cells);

  std::string ValueName(std::int32_t id);
  // The texts of the value's first `columns` cells in the table of its class, joined as the parts
  // of a combination.
  std::string ValueText(std::int32_t class_id, std::int32_t id, std::size_t columns,
                        std::string_view separator);

  std::int32_t AddValue(std::int32_t class_id, std::string_view number, std::string_view name);
  void RenameValue(std::int32_t id, std::string_view name);
  // Replaces the value's row in the table of its class.
  void SetCells(std::int32_t class_id, std::int32_t id, std::span<const AuxPropCell> cells);

  // Makes sure that the base value class has the cell's text as a value. A new one is numbered P1,
  // P2, ...
  void AddPartIfMissing(std::int32_t class_id, const AuxPropCell& cell);

  void Commit();

 private:
  std::string NextPartNumber(std::int32_t class_id);

  Connection& connection_;
  Transaction transaction_;
  std::int32_t highest_id_;
  bool added_ = false;
};

}  // namespace tav
