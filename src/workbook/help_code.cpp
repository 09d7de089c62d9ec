#include "workbook/help_code.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/platform/code_page.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "workbook/level2_initials.h"

namespace tav {
namespace {

// Level 1 of GB2312 is filed by pinyin: these are the codes at which each initial begins.
constexpr std::string_view kLevel1Initials = "ABCDEFGHJKLMNOPQRSTWXYZ";
constexpr std::array<std::uint16_t, kLevel1Initials.size()> kLevel1Starts = {
    0xB0A1, 0xB0C5, 0xB2C1, 0xB4EE, 0xB6EA, 0xB7A2, 0xB8C1, 0xB9FE, 0xBBF7, 0xBFA6, 0xC0AC, 0xC2E8,
    0xC4C3, 0xC5B6, 0xC5BE, 0xC6DA, 0xC8BB, 0xC8F6, 0xCBFA, 0xCDDA, 0xCEF4, 0xD1B9, 0xD4D1};
constexpr std::uint16_t kLevel1Last = 0xD7F9;

// Level 2 is filed by radical, in rows of 94 codes. Help codes have never covered its very last
// character, F7FE.
constexpr std::uint16_t kLevel2First = 0xD8A1;
constexpr std::uint16_t kLevel2Last = 0xF7FD;
constexpr std::size_t kLevel2RowSize = 94;
static_assert(kLevel2Initials.size() == 32 * kLevel2RowSize);

std::string_view Level1Initial(std::uint16_t code) {
  const auto next = std::ranges::upper_bound(kLevel1Starts, code) - kLevel1Starts.begin();
  return kLevel1Initials.substr(static_cast<std::size_t>(next - 1), 1);
}

// The characters that GBK put between the rows run on into the next ones, and so past the end.
std::string_view Level2Initial(std::uint16_t code) {
  const std::size_t offset = code - kLevel2First;
  const std::size_t position = offset / 256 * kLevel2RowSize + offset % 256;
  return position < kLevel2Initials.size() ? kLevel2Initials.substr(position, 1) : "";
}

std::string_view GetPYChar(std::string_view character, std::uint16_t code) {
  if (code >= kLevel1Starts.front() && code <= kLevel1Last) return Level1Initial(code);
  if (code >= kLevel2First && code <= kLevel2Last) return Level2Initial(code);
  return character;
}

}  // namespace

std::string GetPY(std::string_view text) {
  const CodePage& code_page = CurrentPlatform().code_page;
  std::string help_code;
  while (!text.empty()) {
    std::string_view character = text;
    const std::uint16_t code = code_page.CodeOf(TakeChar(text));
    character.remove_suffix(text.size());
    help_code += GetPYChar(character, code);
  }
  return help_code;
}

}  // namespace tav
