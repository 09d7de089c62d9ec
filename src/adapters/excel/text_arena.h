#pragma once

#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string_view>

namespace tav::excel {

// A text in an arena, valid while that lives. It is one pointer wide: the size precedes the bytes.
class StoredText {
 public:
  StoredText() = default;

  bool IsEmpty() const { return block_ == nullptr; }

  std::string_view View() const {
    if (IsEmpty()) return "";
    Size size = 0;
    std::memcpy(&size, block_, sizeof size);
    return {block_ + sizeof size, size};
  }

 private:
  friend class TextArena;
  using Size = std::uint32_t;

  explicit StoredText(const char* block) : block_(block) {}

  const char* block_ = nullptr;
};

// Holds millions of short texts end to end, and frees them all at once.
class TextArena {
 public:
  StoredText Store(std::string_view text) {
    if (text.empty()) return {};
    const auto size = static_cast<StoredText::Size>(text.size());
    auto* block = static_cast<char*>(memory_.allocate(sizeof size + size, 1));
    std::memcpy(block, &size, sizeof size);
    std::memcpy(block + sizeof size, text.data(), size);
    return StoredText(block);
  }

 private:
  std::pmr::monotonic_buffer_resource memory_;
};

}  // namespace tav::excel
