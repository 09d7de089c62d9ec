/*
 * Turns values and names into SQL text. SqlQuote and SqlValue both fetch the text with TextOf and
 * double its quotes with Escaped; names are bracketed instead.
 */
#include "session/sql_literal.h"

#include <algorithm>

#include "common/text.h"
#include "session/ansi_text.h"

namespace tav {
namespace {

// Trimming applies to text values only; the other types come as ToText writes them.
std::string TextOf(const Value& value, bool trim) {
  switch (value.GetType()) {
    case Value::Type::kBytes:
    case Value::Type::kList:
      return "";
    case Value::Type::kText:
      return std::string(trim ? Trim(value.AsText()) : value.AsText());
    default:
      return value.ToText();
  }
}

std::string Escaped(std::string_view text, bool quote) {
  std::string literal;
  if (quote) literal += '\'';
  for (const char c : text) {
    // O'Neil becomes 'O''Neil'. The inner quote is doubled even without `quote`, for a text that
    // is placed between quotes elsewhere.
    if (c == '\'') literal += c;
    literal += c;
  }
  if (quote) literal += '\'';
  return literal;
}

}  // namespace

std::string SqlQuote(const Value& value, SqlQuoteOptions options) {
  const std::string text = TextOf(value, options.trim);
  return Escaped(options.stripCtl ? RemoveChars(text, kLineControls) : text, options.quote);
}

std::string SqlValue(const Value& value, SqlValueOptions options) {
  const std::string text = TextOf(value, options.trim);
  // Tested after trimming, so with both options set a text of blanks also becomes Null, which must
  // stand without quotes.
  return text.empty() && options.nullIfEmpty ? "Null" : Escaped(text, options.quote);
}

// Only the closing bracket could end the name early: a]b becomes [a]]b].
std::string SqlName(std::string_view name) { return Concat('[', ReplaceAll(name, "]", "]]"), ']'); }

bool IsPlainIdentifier(std::string_view name) {
  const auto is_word_char = [](char c) {
    return ToUpper(c) != ToLower(c) || IsDigit(c) || c == '_';
  };
  return !name.empty() && !IsDigit(name.front()) && std::ranges::all_of(name, is_word_char);
}

}  // namespace tav
