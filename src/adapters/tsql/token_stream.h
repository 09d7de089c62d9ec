#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/tsql/lexer.h"
#include "adapters/tsql/syntax.h"

namespace tav::tsql {

// The tokens of a batch and a position among them. Keywords and symbols are given as their text.
// The Expect and Take operations throw a syntax error when something else comes.
class TokenStream {
 public:
  explicit TokenStream(std::string_view sql);

  const Token& Peek(std::size_t ahead = 0) const;
  bool AtEnd() const { return Peek().kind == TokenKind::kEnd; }
  std::size_t Position() const { return position_; }

  bool Is(std::string_view text, std::size_t ahead = 0) const;
  bool Accept(std::string_view text);
  // The one of `texts` that came, or nothing.
  std::string_view AcceptAny(std::initializer_list<std::string_view> texts);
  void Expect(std::string_view text);
  const Token& Take();

  // A quoted name, or a word that is not reserved.
  bool IsName(std::size_t ahead = 0) const;
  std::string TakeName();
  ObjectName TakeObjectName();

  // A literal that each batch of this shape may fill differently.
  Expression TakeLiteral();
  // Literals that decide what is parsed, and so are pinned.
  Expression TakePinnedLiteral();
  std::int64_t TakeInteger();
  // The text from the token at `position` up to here. Pins its literals.
  std::string TextSince(std::size_t position);
  const std::vector<PinnedLiteral>& Pinned() const { return pinned_; }

  [[noreturn]] void FailHere() const;

 private:
  void Pin(std::size_t position);

  std::vector<Token> tokens_;
  std::vector<std::size_t> literals_before_;  // For each token.
  std::size_t position_ = 0;
  std::vector<PinnedLiteral> pinned_;
};

}  // namespace tav::tsql
