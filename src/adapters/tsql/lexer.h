#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/value.h"

namespace tav::tsql {

enum class TokenKind {
  kEnd,
  kWord,        // A keyword or a plain name, those that begin with "#" included.
  kQuotedName,  // [name] or "name"
  kVariable,    // @name or @@name
  kLiteral,     // A number, a text, bytes or NULL.
  kSymbol,
};

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string_view text;  // As it stands in the batch.
};

// Cuts a batch into tokens, passing over blanks and comments. Throws Error for what is no token.
class Lexer {
 public:
  explicit Lexer(std::string_view sql) : sql_(sql) {}

  Token Next();

 private:
  char At(std::size_t position) const { return position < sql_.size() ? sql_[position] : '\0'; }
  void SkipBlanksAndComments();
  void SkipBlockComment();
  TokenKind ScanToken();
  TokenKind ScanWord();
  void ScanDelimited(char closing);
  void ScanNumber();
  void ScanSymbol();
  bool NumberBeginsAt(std::size_t position) const;

  std::string_view sql_;
  std::size_t position_ = 0;
  bool sign_possible_ = false;  // A "-" here cannot be a subtraction.
};

Value ValueOfLiteral(std::string_view token);
bool IsNationalLiteral(std::string_view token);
// The name that a word or a quoted name stands for.
std::string NameOf(const Token& token);

// A batch with its literals taken out. Batches of one shape parse alike.
struct Shape {
  std::string text;
  std::vector<Value> literals;
};

Shape ShapeOf(std::string_view sql);

}  // namespace tav::tsql
