#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/recordset.h"

namespace tav {

// The sub-rows of one page, by the key of their record. A sub-row goes to the record whose key it
// repeats letter for letter, and only when there is none to one whose key differs in case: the
// records "a1" and "A1" never share theirs.
class SubRowIndex {
 public:
  // `sub_rows` must outlive the index. `key_field` is their field that repeats the record key.
  SubRowIndex(const Recordset& sub_rows, std::size_t key_field,
              const std::vector<std::string>& record_keys);

  // In the order of the recordset.
  std::span<const Record> Of(const std::string& record_key) const;

  // The keys of the sub-rows that found no record.
  const std::vector<std::string>& Strays() const { return strays_; }

 private:
  std::unordered_map<std::string, std::vector<Record>> by_key_;
  std::vector<std::string> strays_;
};

// A value as a record key: trimmed, and without line breaks.
std::string RecordKeyText(const Value& value);

}  // namespace tav
