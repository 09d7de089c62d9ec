/*
 * Handles text as UTF-8. Comparing, searching, replacing and splitting work on single bytes, and
 * the forms that ignore case fold each byte with ToUpper. TakeChar and AppendChar decode and
 * encode one code point; counting, cutting and the UTF-16 conversions are built on them, so
 * malformed input becomes U+FFFD there instead of an error.
 */
#include "common/text.h"

#include <algorithm>

namespace tav {
namespace {

constexpr char32_t kReplacementChar = 0xFFFD;

constexpr bool SameLetter(char a, char b) { return ToUpper(a) == ToUpper(b); }
constexpr bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

template <class Finder>
std::string Replace(std::string_view text, std::size_t length, std::string_view to, Finder find) {
  // An empty search text would match at the same place forever. Otherwise the search resumes
  // behind each match in the original text and does not see what was inserted: replacing "aa" by
  // "b" in "aaa" gives "ba".
  if (length == 0) return std::string(text);
  std::string result;
  std::size_t done = 0;
  for (std::size_t at = find(0); at != std::string_view::npos; at = find(done)) {
    result.append(text.substr(done, at - done)).append(to);
    done = at + length;
  }
  result.append(text.substr(done));
  return result;
}

}  // namespace

std::string ToUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToUpper(c);
  return result;
}

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ToLower(c);
  return result;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetter);
}

int CompareNoCase(std::string_view a, std::string_view b) {
  const auto [x, y] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
  // The text that is a prefix of the other comes first.
  if (x == a.end()) return y == b.end() ? 0 : -1;
  if (y == b.end()) return 1;
  // Compared as unsigned, so the bytes of non-ASCII characters sort after ASCII even where char is
  // signed.
  return static_cast<unsigned char>(ToUpper(*x)) - static_cast<unsigned char>(ToUpper(*y));
}

std::uint32_t HashNoCase(std::string_view text) {
  std::uint32_t hash = 2166136261U;  // FNV-1a
  // Folds as EqualsNoCase does, so texts that are equal there have equal hashes. The product wraps
  // at 32 bits.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(ToUpper(c))) * 16777619U;
  return hash;
}

std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from) {
  // `from` must not exceed the size of the text. An empty part is found at `from` itself, even at
  // the very end.
  const auto* found =
      std::search(text.begin() + from, text.end(), part.begin(), part.end(), SameLetter);
  return found == text.end() && !part.empty() ? std::string_view::npos
                                              : static_cast<std::size_t>(found - text.begin());
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool ContainsNoCase(std::string_view text, std::string_view part) {
  return FindNoCase(text, part) != std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  while (text.ends_with(' ')) text.remove_suffix(1);
  return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  return Replace(text, from.size(), to, [&](std::size_t at) { return text.find(from, at); });
}

std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  return Replace(text, from.size(), to, [&](std::size_t at) { return FindNoCase(text, from, at); });
}

std::string RemoveChars(std::string_view text, std::string_view characters) {
  std::string result(text);
  // Compares bytes, so `characters` has to be ASCII: a multi-byte character there would remove its
  // bytes wherever they occur.
  std::erase_if(result,
                [&](char c) { return std::ranges::find(characters, c) != characters.end(); });
  return result;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  // Empty text has no pieces, but a trailing separator adds an empty one: "a,b," gives "a", "b"
  // and "". The pieces point into the caller's text.
  if (text.empty()) return pieces;
  while (!separator.empty()) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) break;
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  pieces.push_back(text);
  return pieces;
}

// Needs non-empty text and takes at least one byte, so loops over it end. After a malformed
// sequence only the lead byte is gone, and the next call starts at the byte behind it.
char32_t TakeChar(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;

  const std::size_t trail = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  if (lead < 0xC0 || lead > 0xF4 || text.size() < trail) return kReplacementChar;
  // The mask keeps the payload bits of the lead. For E4 B8 AD, trail is 2 and the mask 0xF: 4,
  // then 0x138, then 0x4E2D.
  char32_t character = lead & (0x3FU >> trail);
  for (const char byte : text.substr(0, trail)) {
    if ((byte & 0xC0) != 0x80) return kReplacementChar;
    character = character << 6 | static_cast<char32_t>(byte & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects characters written with more bytes than they need: C0 80 decodes to 0, which is below
  // 0x80.
  if (character < kSmallest[trail] || character > 0x10FFFF || IsSurrogate(character)) {
    return kReplacementChar;
  }
  text.remove_prefix(trail);
  return character;
}

void AppendChar(std::string& text, char32_t character) {
  if (character > 0x10FFFF || IsSurrogate(character)) character = kReplacementChar;
  const int trail = character < 0x80 ? 0 : character < 0x800 ? 1 : character < 0x10000 ? 2 : 3;
  constexpr char32_t kLeadMark[] = {0, 0xC0, 0xE0, 0xF0};
  // The reverse of TakeChar: 0x4E2D has two trailing bytes, so the lead is 0xE0 | 4 = E4, followed
  // by B8 and AD.
  text += static_cast<char>(kLeadMark[trail] | character >> (6 * trail));
  for (int i = trail - 1; i >= 0; --i) {
    text += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
  }
}

std::size_t CharCount(std::string_view text) {
  std::size_t count = 0;
  for (; !text.empty(); ++count) TakeChar(text);
  return count;
}

std::string_view LeftChars(std::string_view text, std::size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) TakeChar(rest);
  return text.substr(0, text.size() - rest.size());
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string result;
  while (!text.empty()) {
    const char32_t character = TakeChar(text);
    if (character < 0x10000) {
      result += static_cast<char16_t>(character);
    } else {
      // 0x1F600 becomes D83D DE00. The low half needs no subtraction, since 0x10000 has no bits in
      // the lowest ten.
      result += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + (character & 0x3FF));
    }
  }
  return result;
}

std::string FromUtf16(std::u16string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    // Only a high surrogate followed by a low one is joined; a lone one goes to AppendChar, which
    // writes U+FFFD.
    if ((character & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
      character = 0x10000 + ((character & 0x3FF) << 10 | (text[++i] & 0x3FFU));
    }
    AppendChar(result, character);
  }
  return result;
}

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (const char byte : bytes) {
    // Without the cast, a signed char above 0x7F would shift to a negative index.
    hex += kDigits[static_cast<unsigned char>(byte) >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

}  // namespace tav
