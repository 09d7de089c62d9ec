#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"

namespace tav {

// Entries in the order in which their keys were first set; keys match without regard to case.
// Made for the fields of one record or page: a lookup scans the keys' hashes.
template <class T>
class BasicDictionary {
 public:
  struct Entry {
    std::string key;
    T value;
  };

  BasicDictionary() = default;
  BasicDictionary(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Set(entry.key, entry.value);
  }

  std::size_t Count() const { return entries_.size(); }
  bool Lookup(std::string_view key) const { return Find(key) != nullptr; }

  // Null when the key is absent. Valid until the next key is added.
  const T* Find(std::string_view key) const { return At(*this, key, HashNoCase(key)); }
  T* Find(std::string_view key) { return At(*this, key, HashNoCase(key)); }

  // An absent key reads as a default-constructed T, and is not added.
  const T& operator[](std::string_view key) const {
    static const T kAbsent{};
    const T* found = Find(key);
    return found ? *found : kAbsent;
  }

  T GetValue(std::string_view key, T fallback) const {
    const T* found = Find(key);
    return found ? *found : fallback;
  }

  // Adds the key at the end, or replaces its value in place.
  T& Set(std::string_view key, T value) {
    const std::uint32_t hash = HashNoCase(key);
    if (T* found = At(*this, key, hash)) return *found = std::move(value);
    entries_.push_back({std::string(key), std::move(value)});
    hashes_.push_back(hash);
    return entries_.back().value;
  }

  void Reserve(std::size_t count) {
    entries_.reserve(count);
    hashes_.reserve(count);
  }

  // Values may be changed through these; keys must not be.
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  template <class Self>
  static auto At(Self& self, std::string_view key, std::uint32_t hash)
      -> decltype(&self.entries_[0].value) {
    for (std::size_t i = 0; i < self.hashes_.size(); ++i) {
      if (self.hashes_[i] == hash && EqualsNoCase(self.entries_[i].key, key)) {
        return &self.entries_[i].value;
      }
    }
    return nullptr;
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> hashes_;
};

}  // namespace tav
