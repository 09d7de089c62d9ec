#pragma once

// What keeps an item from being written. Each check throws Error with the reason, also when it
// cannot get its answer from the account set.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/recordset.h"

namespace tav {

// The values of a material's FErpClsID.
namespace material_attribute {
inline constexpr std::int32_t kPurchased = 1;
inline constexpr std::int32_t kSelfMade = 2;
inline constexpr std::int32_t kService = 4;
inline constexpr std::int32_t kAssembled = 9;
}  // namespace material_attribute

// The tree that the dotted numbers of one class form, for the run over one sheet.
class ItemTree {
 public:
  explicit ItemTree(std::int32_t class_id);

  // The item's parent exists, and no sibling has its name unless the class or the account set
  // allows that. `id` is 0 for a new item.
  void CheckItemParent(std::int32_t id, std::string_view number, std::string_view name);

 private:
  std::int32_t ParentID(const std::string& parent_number);

  std::int32_t class_id_;
  bool names_must_differ_;
  std::unordered_map<std::string, std::int32_t> parents_;  // Those found so far, by number.
};

void CheckNotLocked(std::int32_t id);

// A detail material keeps the settings that bills of materials and business data rely on. `staged`
// is what the sheet says, `row` what is about to be written.
void CheckMaterialChange(std::int32_t id, const Record& staged, const Dictionary& row);

}  // namespace tav
