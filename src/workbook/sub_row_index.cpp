/*
 * Groups sub-rows under their records in one pass, first by the exact key and then by the
 * upper-cased one, and keeps the keys of the rest as strays. Without sub-rows the index stays
 * empty, and each lookup gives an empty span.
 */
#include "workbook/sub_row_index.h"

#include <utility>

#include "common/text.h"
#include "session/ansi_text.h"

namespace tav {

SubRowIndex::SubRowIndex(const Recordset& sub_rows, std::size_t key_field,
                         const std::vector<std::string>& record_keys) {
  if (sub_rows.RecordCount() == 0) return;
  std::unordered_map<std::string, std::vector<Record>*> by_upper_key;
  // Every key gets its entry in by_key_, which the exact match needs, while try_emplace keeps the
  // first of keys that are alike: with records "ab" and "aB" in that order, a sub-row "AB" goes to
  // "ab". The pointers stay good, as an unordered_map does not move its elements when it grows.
  for (const std::string& key : record_keys) by_upper_key.try_emplace(ToUpper(key), &by_key_[key]);

  for (const Record sub_row : sub_rows) {
    // An outer join gives Null for a row that belongs to a record of another class.
    if (!sub_row[key_field].HasValue()) continue;
    std::string key = RecordKeyText(sub_row[key_field]);
    if (const auto same = by_key_.find(key); same != by_key_.end()) {
      same->second.push_back(sub_row);
    } else if (const auto alike = by_upper_key.find(ToUpper(key)); alike != by_upper_key.end()) {
      alike->second->push_back(sub_row);
    } else {
      strays_.push_back(std::move(key));
    }
  }
}

std::span<const Record> SubRowIndex::Of(const std::string& record_key) const {
  const auto found = by_key_.find(record_key);
  if (found == by_key_.end()) return {};
  return found->second;
}

// Record keys must be made the same way, or the exact match can miss.
std::string RecordKeyText(const Value& value) { return StripControlChars(value.ToText()); }

}  // namespace tav
