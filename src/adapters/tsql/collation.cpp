/*
 * Compares texts and matches LIKE patterns by the rules of this dialect. MatchesPattern walks
 * along text and pattern together; TakeMatch takes one step in both, and InSet decides what a
 * bracket accepts. All of them work on string views that shrink as characters are taken.
 */
#include "adapters/tsql/collation.h"

#include <optional>
#include <utility>

#include "common/text.h"

namespace tav::tsql {
namespace {

// Folds ASCII letters only, so in a pattern any other letter matches just itself. The text must
// not be empty.
char32_t TakeFolded(std::string_view& text) {
  const char32_t character = TakeChar(text);
  return character < 0x80 ? static_cast<char32_t>(ToUpper(static_cast<char>(character)))
                          : character;
}

bool InSet(char32_t character, std::string_view set) {
  while (!set.empty()) {
    const char32_t low = TakeFolded(set);
    char32_t high = low;
    // A hyphen with nothing behind it, as in [a-], is left for the next round and stands for
    // itself.
    if (set.size() > 1 && set.front() == '-') {
      set.remove_prefix(1);
      high = TakeFolded(set);
    }
    if (character >= low && character <= high) return true;
  }
  return false;
}

// Takes one character off the text, and what stands for one off the pattern.
bool TakeMatch(std::string_view& text, std::string_view& pattern) {
  const char32_t character = TakeFolded(text);
  const char32_t wanted = TakeFolded(pattern);
  if (wanted != '[') return wanted == '_' || wanted == character;
  const std::size_t end = pattern.find(']');
  // A bracket that is never closed matches nothing. In [%] the percent sign is an ordinary
  // character, because the whole set is taken here.
  if (end == std::string_view::npos) return false;
  const std::string_view set = pattern.substr(0, end);
  pattern.remove_prefix(end + 1);
  return set.starts_with('^') ? !InSet(character, set.substr(1)) : InSet(character, set);
}

}  // namespace

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

int CompareTexts(std::string_view a, std::string_view b) {
  return CompareNoCase(WithoutTrailingBlanks(a), WithoutTrailingBlanks(b));
}

bool MatchesPattern(std::string_view text, std::string_view pattern) {
  // Where to try again after a mismatch: behind the last %, one character further into the text.
  std::optional<std::pair<std::string_view, std::string_view>> retry;
  while (true) {
    if (pattern.starts_with('%')) {
      pattern.remove_prefix(1);
      retry = {text, pattern};
    } else if (pattern.empty() && WithoutTrailingBlanks(text).empty()) {
      // Blanks left over in the text are forgiven, those in the pattern are not: "ab " matches the
      // pattern "ab", but "ab" does not match "ab ".
      return true;
    } else if (pattern.empty() || text.empty() || !TakeMatch(text, pattern)) {
      if (!retry || retry->first.empty()) return false;
      // For the text abcbd and the pattern %bd, the retries start at bcbd, cbd and bd, and the
      // last one succeeds. Each retry shortens the text, so the loop ends.
      TakeChar(retry->first);
      text = retry->first;
      pattern = retry->second;
    }
  }
}

}  // namespace tav::tsql
