/*
 * Measures, cuts, pads and cleans short texts, taking byte widths from the code page of the
 * current platform, which must therefore be installed before the width functions are called.
 */
#include "session/ansi_text.h"

#include <algorithm>
#include <limits>

#include "common/platform/code_page.h"
#include "common/platform/platform.h"
#include "common/text.h"

namespace tav {

std::int32_t AnsiByteWidth(std::string_view text) {
  return static_cast<std::int32_t>(CurrentPlatform().code_page.Width(text));
}

std::string LeftAnsiBytes(std::string_view text, std::int32_t n) {
  return std::string(
      CurrentPlatform().code_page.Left(text, static_cast<std::size_t>(std::max(n, 0))));
}

std::string PadAnsiBytes(std::string_view text, std::int32_t width, std::string_view pad,
                         bool truncate, Align align) {
  const std::int32_t used = AnsiByteWidth(text);
  // Tested before the cut, so an overlong text gives "" even when `truncate` would have shortened
  // it.
  if (used > std::numeric_limits<std::int16_t>::max()) return "";
  if (used > width && truncate) return LeftAnsiBytes(text, width);
  std::string padding;
  // With "7", width 3 and pad "0x", two rounds add "00", and Align::kRight gives "007".
  for (std::int32_t i = used; i < width; ++i) padding += pad.empty() ? " " : LeftChars(pad, 1);
  return align == Align::kLeft ? Concat(text, padding) : Concat(padding, text);
}

std::string StripControlChars(std::string_view text, bool alsoTabs) {
  // Trimming comes first, so a blank that stands before a trailing line break is kept.
  std::string stripped = RemoveChars(Trim(text), kLineControls);
  return alsoTabs ? RemoveChars(stripped, "\t\v") : stripped;
}

std::string LeftOfLast(std::string_view text, std::string_view separator) {
  const std::size_t at = text.rfind(separator.empty() ? "." : separator);
  return at == std::string_view::npos ? "" : std::string(text.substr(0, at));
}

std::string ColumnLetter(std::int32_t n) {
  std::string letters;
  // There is no zero digit, hence the n - 1. For 28, 27 % 26 = 1 gives B and 27 / 26 = 1 is left,
  // which gives A; reversed, that is AB.
  for (; n > 0; n = (n - 1) / 26) letters += static_cast<char>('A' + (n - 1) % 26);
  std::ranges::reverse(letters);
  return letters;
}

}  // namespace tav
