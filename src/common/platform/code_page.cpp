#include "common/platform/code_page.h"

#include "common/text.h"

namespace tav {
namespace {

std::uint16_t TakeCode(const CodePage& code_page, std::string_view& text) {
  const char32_t character = TakeChar(text);
  return character < 0x80 ? static_cast<std::uint16_t>(character) : code_page.CodeOf(character);
}

std::size_t WidthOf(std::uint16_t code) { return code > 0xFF ? 2 : 1; }

}  // namespace

std::string CodePage::Encode(std::string_view text) const {
  std::string bytes;
  while (!text.empty()) {
    const std::uint16_t code = TakeCode(*this, text);
    if (WidthOf(code) == 2) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
  }
  return bytes;
}

std::size_t CodePage::Width(std::string_view text) const {
  std::size_t width = 0;
  while (!text.empty()) width += WidthOf(TakeCode(*this, text));
  return width;
}

std::string_view CodePage::Left(std::string_view text, std::size_t width) const {
  std::size_t used = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t prefix = text.size() - rest.size();
    used += WidthOf(TakeCode(*this, rest));
    if (used > width) return text.substr(0, prefix);
  }
  return text;
}

}  // namespace tav
