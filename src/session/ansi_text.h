#pragma once

// Texts measured in bytes of code page 936, where a Chinese character takes two, and other small
// text rules of the wizard.

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// The control characters that no name may hold: 0, 10 and 13.
inline constexpr std::string_view kLineControls{"\0\n\r", 3};

std::int32_t AnsiByteWidth(std::string_view text);

// The longest prefix of at most `n` bytes; a character is never split.
std::string LeftAnsiBytes(std::string_view text, std::int32_t n);

enum class Align { kRight = 0, kLeft = 1 };

// Fills up to `width` bytes with the first character of `pad` (a blank when it has none). A wider
// text is cut only with `truncate`; one of more than 32767 bytes gives "".
std::string PadAnsiBytes(std::string_view text, std::int32_t width, std::string_view pad,
                         bool truncate, Align align);

// Trims blanks, then removes the characters 0, 10 and 13, and with `alsoTabs` 9 and 11 too.
std::string StripControlChars(std::string_view text, bool alsoTabs = false);

// The text before the last separator, "" when there is none: the parent of a dotted number.
std::string LeftOfLast(std::string_view text, std::string_view separator = ".");

// 1 is A, 27 is AA; "" below 1.
std::string ColumnLetter(std::int32_t n);

}  // namespace tav
