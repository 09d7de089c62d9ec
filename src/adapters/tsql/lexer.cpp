/*
 * Cuts the text of a batch into tokens and reduces it to a shape with its literals set apart.
 * Lexer::Next skips blanks and comments, lets ScanToken choose a scanner by the first characters,
 * and returns the stretch that the scanner moved `position_` across. ShapeOf runs a Lexer over the
 * whole batch, puts a mark in place of each literal and collects the values that ValueOfLiteral
 * reads from them. Tokens are views into the batch, which must outlive them.
 */
#include "adapters/tsql/lexer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "adapters/tsql/failure.h"
#include "common/number.h"

namespace tav::tsql {
namespace {

// What stands for a literal in a shape. Neither can be a token.
constexpr char kLiteralMark = '?';
// National texts have a mark of their own, so that 'a' and N'a' give different shapes.
constexpr char kNationalLiteralMark = '`';

// Built at compile time. Bytes from 0x80 up all count as part of a word, which keeps names with
// characters of several bytes in one piece.
constexpr auto kInWord = [] {
  std::array<bool, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    const char c = ToUpper(static_cast<char>(byte));
    table[byte] = byte >= 0x80 || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '#' ||
                  c == '@' || c == '$';
  }
  return table;
}();

// A plain char may be negative, so it is made unsigned before it serves as an index.
bool InWord(char c) { return kInWord[static_cast<unsigned char>(c)]; }
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsHexDigit(char c) { return IsDigit(c) || (ToUpper(c) >= 'A' && ToUpper(c) <= 'F'); }
int HexValue(char c) { return IsDigit(c) ? c - '0' : ToUpper(c) - 'A' + 10; }

// What stands between the delimiters, in which the closing one is doubled.
std::string Undoubled(std::string_view token) {
  const char closing = token.back();
  return ReplaceAll(token.substr(1, token.size() - 2), std::string(2, closing), {&closing, 1});
}

Value TextValue(std::string_view token) {
  const std::string_view inside = token.substr(1, token.size() - 2);
  // Only a text with a quote inside needs the replacement: 'it''s' becomes it's.
  return inside.find('\'') == std::string_view::npos ? Value(inside) : Value(Undoubled(token));
}

Value BytesValue(std::string_view digits) {
  std::string bytes((digits.size() + 1) / 2, '\0');
  // For the digits ABC there are two bytes and `half` starts at 1, so A fills the lower half of
  // the first byte and the result is 0A BC.
  std::size_t half = digits.size() % 2;  // An odd count of digits begins with an unwritten 0.
  for (const char digit : digits) {
    char& byte = bytes[half++ / 2];
    byte = static_cast<char>(byte << 4 | HexValue(digit));
  }
  return Value::Bytes(std::move(bytes));
}

Value NumberValue(std::string_view token) {
  std::int64_t whole = 0;
  const auto [end, error] = std::from_chars(token.begin(), token.end(), whole);
  // The whole token must have been read: "12.5" stops at the point and goes on to ParseNumber, as
  // does a whole number too large for 64 bits.
  if (error == std::errc{} && end == token.end()) return whole;
  const std::optional<double> number = ParseNumber(token);
  if (!number) Fail("数字 '", token, "' 无效或超出范围。");
  return *number;
}

}  // namespace

Token Lexer::Next() {
  SkipBlanksAndComments();
  const std::size_t start = position_;
  if (start == sql_.size()) return {TokenKind::kEnd, sql_.substr(start)};
  const TokenKind kind = ScanToken();
  const char last = sql_[position_ - 1];
  // After these symbols a "-" belongs to the number, so "= -1" holds the literal -1 while "a -1"
  // is a name, a symbol and the literal 1. As the last character decides, "<=" and ">=" count too.
  sign_possible_ = kind == TokenKind::kSymbol && (last == ',' || last == '(' || last == '=');
  return {kind, {sql_.data() + start, position_ - start}};
}

void Lexer::SkipBlanksAndComments() {
  while (true) {
    const char c = At(position_);
    if (IsSpace(c)) {
      ++position_;
    } else if (c == '-' && At(position_ + 1) == '-') {
      // Stops at the line break, which is then skipped as a blank, or at the end of the batch if
      // no break follows.
      position_ = std::min(sql_.find_first_of("\r\n", position_), sql_.size());
    } else if (c == '/' && At(position_ + 1) == '*') {
      SkipBlockComment();
    } else {
      return;
    }
  }
}

void Lexer::SkipBlockComment() {
  std::size_t depth = 0;
  do {
    if (position_ >= sql_.size()) Fail("注释缺少结束标记 '*/'。");
    const std::string_view pair = sql_.substr(position_, 2);
    if (pair == "/*") ++depth;
    if (pair == "*/") --depth;
    position_ += pair == "/*" || pair == "*/" ? 2 : 1;
  } while (depth > 0);
}

TokenKind Lexer::ScanToken() {
  const char c = sql_[position_];
  // Texts with an N prefix and numbers are tested before words, because "N" and digits are word
  // characters too and ScanWord would take them.
  if (c == '\'' || (ToUpper(c) == 'N' && At(position_ + 1) == '\'')) {
    if (c != '\'') ++position_;
    ScanDelimited('\'');
    return TokenKind::kLiteral;
  }
  if (NumberBeginsAt(position_) || (c == '-' && sign_possible_ && NumberBeginsAt(position_ + 1))) {
    ScanNumber();
    return TokenKind::kLiteral;
  }
  if (InWord(c)) return ScanWord();
  if (c == '[' || c == '"') {
    ScanDelimited(c == '[' ? ']' : c);
    return TokenKind::kQuotedName;
  }
  ScanSymbol();
  return TokenKind::kSymbol;
}

TokenKind Lexer::ScanWord() {
  const char* start = sql_.data() + position_;
  const std::string_view word(start, std::find_if_not(start, sql_.data() + sql_.size(), InWord));
  position_ += word.size();
  if (word.front() == '@') return TokenKind::kVariable;
  // NULL is a literal and so is taken out of the shape like a number. A quoted [NULL] does not
  // come through here and stays a name.
  return word.size() == 4 && EqualsNoCase(word, "NULL") ? TokenKind::kLiteral : TokenKind::kWord;
}

// Starts on the opening delimiter and ends behind the closing one. If another closing one follows
// directly, the pair is a doubled character inside the token, and the search goes on behind it.
void Lexer::ScanDelimited(char closing) {
  const std::size_t start = position_;
  do {
    position_ = sql_.find(closing, position_ + 1);
    if (position_ == std::string_view::npos) {
      Fail(LeftChars(sql_.substr(start), 40), " 后的引号或括号不完整。");
    }
  } while (At(++position_) == closing);
}

void Lexer::ScanNumber() {
  const auto skip = [this](auto belongs) {
    while (belongs(At(position_))) ++position_;
  };
  if (At(position_) == '0' && ToUpper(At(position_ + 1)) == 'X') {
    position_ += 2;
    skip(IsHexDigit);
    return;
  }
  if (At(position_) == '-') ++position_;
  skip(IsDigit);
  if (At(position_) == '.') ++position_;
  skip(IsDigit);
  if (ToUpper(At(position_)) != 'E') return;
  const char sign = At(position_ + 1);
  const std::size_t exponent = position_ + (sign == '+' || sign == '-' ? 2 : 1);
  // An "E" belongs to the number only if digits follow, with or without a sign: "1E+3" is one
  // token, while "1E" gives the number 1 and the word E.
  if (!IsDigit(At(exponent))) return;
  position_ = exponent;
  skip(IsDigit);
}

void Lexer::ScanSymbol() {
  const char c = sql_[position_++];
  // The list of symbols below lacks the comma, so this return is what admits it.
  if (c == ',') return;
  const char next = At(position_);
  // Joins "<=", ">=", "!=" and "<>" into one token. A "!" on its own is an error.
  if (((c == '<' || c == '>' || c == '!') && next == '=') || (c == '<' && next == '>')) {
    ++position_;
  } else if (std::string_view("()=.;+-*/%&|<>").find(c) == std::string_view::npos) {
    Fail("字符 0x", ToHex({&c, 1}), " 附近有语法错误。");
  }
}

bool Lexer::NumberBeginsAt(std::size_t position) const {
  return IsDigit(At(position)) || (At(position) == '.' && IsDigit(At(position + 1)));
}

// Expects the text of a literal token. The closing quote is tested first, so that N'...' is not
// taken for NULL, the only other literal that begins with an N.
Value ValueOfLiteral(std::string_view token) {
  if (token.back() == '\'') return TextValue(token.substr(IsNationalLiteral(token) ? 1 : 0));
  if (ToUpper(token.front()) == 'N') return Value::Null();
  if (token.size() > 1 && ToUpper(token[1]) == 'X') return BytesValue(token.substr(2));
  return NumberValue(token);
}

bool IsNationalLiteral(std::string_view token) {
  return token.back() == '\'' && token.front() != '\'';
}

// Takes off the delimiters and the doubling, so [a]]b] gives a]b. A word is returned as it stands.
std::string NameOf(const Token& token) {
  return token.kind == TokenKind::kQuotedName ? Undoubled(token.text) : std::string(token.text);
}

Shape ShapeOf(std::string_view sql) {
  Shape shape;
  shape.text.reserve(sql.size());
  shape.literals.reserve(std::min<std::size_t>(sql.size() / 8, 128));
  Lexer lexer(sql);
  // Marks the start of the text not yet copied. "x = 5 AND y = 'a'" becomes "x = ? AND y = ?" with
  // the values 5 and a, in that order. Blanks and comments are copied too, so batches that differ
  // only in those have different shapes.
  const char* copied = sql.data();
  for (Token token = lexer.Next(); token.kind != TokenKind::kEnd; token = lexer.Next()) {
    if (token.kind != TokenKind::kLiteral) continue;
    shape.text.append(copied, static_cast<std::size_t>(token.text.data() - copied));
    shape.text += IsNationalLiteral(token.text) ? kNationalLiteralMark : kLiteralMark;
    shape.literals.push_back(ValueOfLiteral(token.text));
    copied = token.text.data() + token.text.size();
  }
  shape.text.append(copied, sql.data() + sql.size());
  return shape;
}

}  // namespace tav::tsql
