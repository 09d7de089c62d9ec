#pragma once

// The ways in which a workbook fails, each with its error number and its text for the user.

#include <cstdint>
#include <string_view>

namespace tav::excel {

// What Excel raises for a request against its rules.
inline constexpr std::int32_t kRefused = 1004;

[[noreturn]] void ThrowRefused(std::string_view reason);

// The file is sound, perhaps, but no workbook that can be read.
[[noreturn]] void ThrowUnreadable(std::string_view reason);
[[noreturn]] void ThrowForeign();
[[noreturn]] void ThrowEncrypted();
[[noreturn]] void ThrowDamaged(std::string_view detail);

// `error_number` is a value of errno.
[[noreturn]] void ThrowWriteFailed(int error_number);
// A write failed, and the library that made it does not say why.
[[noreturn]] void ThrowWriteIncomplete();

}  // namespace tav::excel
