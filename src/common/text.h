#pragma once

// Operations on UTF-8 text. "Without regard to case" folds the ASCII letters only, and a blank is
// the space character only.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

inline constexpr std::string_view kCrLf = "\r\n";

constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
// Negative, zero or positive, as `a` sorts before, with or after `b`.
int CompareNoCase(std::string_view a, std::string_view b);
// Equal for texts that differ only in case.
std::uint32_t HashNoCase(std::string_view text);

// The offset of the first `part` from `from` on, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from = 0);
bool Contains(std::string_view text, std::string_view part);
bool ContainsNoCase(std::string_view text, std::string_view part);

// A view into `text` without its leading and trailing blanks.
std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to);
// `text` without the bytes listed in `characters`, which must be ASCII.
std::string RemoveChars(std::string_view text, std::string_view characters);

// Views into `text`. An empty text has no piece; an empty separator does not split.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator);

template <class Range>
std::string Join(const Range& pieces, std::string_view separator) {
  std::string joined;
  std::string_view lead;
  for (const auto& piece : pieces) {
    joined.append(lead).append(piece);
    lead = separator;
  }
  return joined;
}

// Takes the first character off `text`, which must not be empty. A byte that begins no valid
// sequence is taken alone and gives U+FFFD.
char32_t TakeChar(std::string_view& text);
void AppendChar(std::string& text, char32_t character);
std::size_t CharCount(std::string_view text);
std::string_view LeftChars(std::string_view text, std::size_t count);

// Unpaired surrogates and invalid bytes become U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

// Two upper-case hexadecimal digits for each byte.
std::string ToHex(std::string_view bytes);

namespace detail {
inline void AppendPiece(std::string& text, std::string_view piece) { text += piece; }

template <std::integral Integer>
void AppendPiece(std::string& text, Integer piece) {
  static_assert(!std::same_as<Integer, bool>, "say how the flag is to be written");
  if constexpr (std::same_as<Integer, char>) {
    text += piece;
  } else {
    text += std::to_string(piece);
  }
}
}  // namespace detail

// Appends texts, characters and integers (in decimal) to `text`.
template <class... Pieces>
void Append(std::string& text, const Pieces&... pieces) {
  (detail::AppendPiece(text, pieces), ...);
}

template <class... Pieces>
std::string Concat(const Pieces&... pieces) {
  std::string text;
  Append(text, pieces...);
  return text;
}

}  // namespace tav
