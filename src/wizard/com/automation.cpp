/*
 * Converts between error numbers and HRESULTs, and between the program's text and BSTRs. A BSTR
 * points past its length prefix, and the three string functions share that layout, so FreeString
 * may only be given what AllocString returned.
 */
#include "wizard/com/automation.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "common/text.h"

namespace tav::com {
namespace {

using ByteCount = std::uint32_t;  // What stands before the characters of a BSTR.
constexpr std::size_t kPrefixUnits = sizeof(ByteCount) / sizeof(char16_t);

constexpr auto kNumberedError = static_cast<HRESULT>(0x800A0000);
constexpr std::int32_t kCodeMask = 0xFFFF;

}  // namespace

HRESULT ResultOf(std::int32_t number) {
  // Thus 5 becomes 0x800A0005 and NumberOf gives 5 again, while 0 and 70000 both become kFail.
  if (number < 0) return number;
  return number >= 1 && number <= kCodeMask ? kNumberedError | number : kFail;
}

std::int32_t NumberOf(HRESULT result) {
  return (result & ~kCodeMask) == kNumberedError ? result & kCodeMask : result;
}

BSTR AllocString(std::string_view text) noexcept {
  try {
    const std::u16string wide = ToUtf16(text);
    const auto bytes = static_cast<ByteCount>(wide.size() * sizeof(char16_t));
    // "ab" takes 2 units of prefix, 2 of text and 1 of terminator. The empty parentheses zero the
    // block, which supplies the terminator.
    auto* block = new char16_t[kPrefixUnits + wide.size() + 1]();
    std::memcpy(block, &bytes, sizeof bytes);
    wide.copy(block + kPrefixUnits, wide.size());
    return block + kPrefixUnits;
  } catch (const std::bad_alloc&) {
    return nullptr;  // A failure is still reported, if without its texts.
  }
}

void FreeString(BSTR text) noexcept {
  if (text != nullptr) delete[](text - kPrefixUnits);
}

std::string TextOf(const char16_t* bstr) {
  if (bstr == nullptr) return "";
  ByteCount bytes = 0;
  std::memcpy(&bytes, bstr - kPrefixUnits, sizeof bytes);
  // The length comes from the prefix, so zeros inside the text do not end it.
  return FromUtf16({bstr, bytes / sizeof(char16_t)});
}

}  // namespace tav::com
