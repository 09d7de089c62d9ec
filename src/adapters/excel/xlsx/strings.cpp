#include "adapters/excel/xlsx/strings.h"

#include <optional>

#include "adapters/excel/cell.h"
#include "adapters/excel/failure.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

constexpr std::size_t kEscapeSize = std::string_view("_xHHHH_").size();

// The code unit of the "_xHHHH" that `text` begins with.
std::optional<char16_t> LeadingUnit(std::string_view text) {
  if (text.size() < kEscapeSize - 1 || !text.starts_with("_x")) return std::nullopt;
  const auto unit = ParseUnsigned(text.substr(2, 4), 16);
  return unit ? std::optional(static_cast<char16_t>(*unit)) : std::nullopt;
}

// Parsers turn a carriage return into a line feed, so it counts as foreign to XML too.
bool IsForeignToXml(char32_t c) {
  return (c < ' ' && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF;
}

}  // namespace

void Escape(std::string_view text, std::string& escaped) {
  escaped.clear();
  while (!text.empty()) {
    // Even without its closing "_": the escape of the next character might supply that.
    const bool looks_escaped = LeadingUnit(text).has_value();
    const char32_t c = TakeChar(text);
    if (looks_escaped || IsForeignToXml(c)) {
      const char unit[] = {static_cast<char>(c >> 8), static_cast<char>(c)};
      Append(escaped, "_x", ToHex({unit, sizeof unit}), '_');
    } else {
      AppendChar(escaped, c);
    }
  }
}

std::string Unescape(std::string_view text) {
  std::string plain;
  std::u16string units;  // Of escapes in a row, which may be the halves of one character.
  while (!text.empty()) {
    const auto unit = LeadingUnit(text);
    if (unit && text.substr(kEscapeSize - 1).starts_with('_')) {
      units += *unit;
      text.remove_prefix(kEscapeSize);
      continue;
    }
    const std::string_view literal = text.substr(0, text.find("_x", 1));
    Append(plain, FromUtf16(units), literal);
    units.clear();
    text.remove_prefix(literal.size());
  }
  return plain + FromUtf16(units);
}

void TextCollector::OnStart(std::string_view name, const Attributes& /*attributes*/) {
  if (name == "t" || name == "v") {
    in_run_ = !in_phonetic_guide_;
    run_start_ = text_.size();
  } else if (name == "rPh") {
    in_phonetic_guide_ = true;
  }
}

void TextCollector::OnEnd(std::string_view name) {
  if (in_run_ && text_.find("_x", run_start_) != std::string::npos) {
    text_.replace(run_start_, std::string::npos, Unescape(text_.substr(run_start_)));
  }
  in_run_ = false;
  if (name == "rPh") in_phonetic_guide_ = false;
}

void TextCollector::OnText(std::string_view piece) {
  if (!in_run_) return;
  if (text_.size() > kMaxCellLength * kEscapeSize) ThrowDamaged("单元格的文本过长");
  text_ += piece;
}

}  // namespace tav::excel::xlsx
