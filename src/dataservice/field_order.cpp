/*
 * Orders a page's fields by FColIndex through position and key pairs, returning pointers that the
 * page must outlive.
 */
#include "dataservice/field_order.h"

#include <algorithm>

namespace tav {

void QuickSortByKey(std::span<SortEntry> entries) {
  std::ranges::stable_sort(entries, {}, &SortEntry::key);
}

std::vector<const Field*> FieldsInColumnOrder(const Page& page) {
  std::vector<SortEntry> order;
  for (const auto& [key, field] : page.fields) {
    order.push_back({static_cast<std::int32_t>(order.size()), field.FColIndex});
  }
  QuickSortByKey(order);

  std::vector<const Field*> fields;
  fields.reserve(order.size());
  // Positions were counted in iteration order, so they index from begin().
  for (const SortEntry& entry : order) fields.push_back(&page.fields.begin()[entry.position].value);
  return fields;
}

}  // namespace tav
