#include "adapters/tsql/token_stream.h"

#include <algorithm>
#include <unordered_set>

#include "adapters/tsql/failure.h"

namespace tav::tsql {
namespace {

// With no semicolon between statements, these are what tells an alias from the next statement.
bool IsReserved(std::string_view word) {
  static const std::unordered_set<std::string_view> kReserved = [] {
    const auto words = Split(
        "ADD ALL ALTER AND ANY AS ASC BACKUP BEGIN BETWEEN BREAK BY CASE CHECK CHECKPOINT CLOSE "
        "CLUSTERED COLLATE COLUMN COMMIT CONSTRAINT CONTINUE CREATE CROSS CURRENT CURSOR DATABASE "
        "DBCC DEALLOCATE DECLARE DEFAULT DELETE DENY DESC DISTINCT DROP ELSE END ESCAPE EXCEPT "
        "EXEC EXECUTE EXISTS FETCH FILE FOR FOREIGN FROM FULL FUNCTION GOTO GRANT GROUP HAVING "
        "HOLDLOCK IDENTITY IF IN INDEX INNER INSERT INTERSECT INTO IS JOIN KEY KILL LEFT LIKE "
        "MERGE NONCLUSTERED NOT OF OFF ON OPEN OPTION OR ORDER OUTER OVER PERCENT PIVOT PLAN "
        "PRIMARY PRINT PROC PROCEDURE PUBLIC RAISERROR REFERENCES RESTORE RETURN REVOKE RIGHT "
        "ROLLBACK ROWCOUNT RULE SAVE SCHEMA SELECT SET SHUTDOWN SOME TABLE THEN TO TOP TRAN "
        "TRANSACTION TRIGGER TRUNCATE UNION UNIQUE UPDATE USE USER VALUES VIEW WAITFOR WHEN WHERE "
        "WHILE WITH",
        " ");
    return std::unordered_set(words.begin(), words.end());
  }();
  return kReserved.contains(ToUpper(word));
}

}  // namespace

TokenStream::TokenStream(std::string_view sql) {
  Lexer lexer(sql);
  std::size_t literals = 0;
  do {
    tokens_.push_back(lexer.Next());
    literals_before_.push_back(literals);
    if (tokens_.back().kind == TokenKind::kLiteral) ++literals;
  } while (tokens_.back().kind != TokenKind::kEnd);
}

const Token& TokenStream::Peek(std::size_t ahead) const {
  return tokens_[std::min(position_ + ahead, tokens_.size() - 1)];
}

bool TokenStream::Is(std::string_view text, std::size_t ahead) const {
  return EqualsNoCase(Peek(ahead).text, text);
}

bool TokenStream::Accept(std::string_view text) {
  if (!Is(text)) return false;
  Pin(position_++);  // NULL is a keyword as well as a literal.
  return true;
}

std::string_view TokenStream::AcceptAny(std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) {
    if (Accept(text)) return text;
  }
  return {};
}

void TokenStream::Expect(std::string_view text) {
  if (!Accept(text)) FailHere();
}

const Token& TokenStream::Take() {
  if (AtEnd()) FailHere();
  return tokens_[position_++];
}

bool TokenStream::IsName(std::size_t ahead) const {
  const Token& token = Peek(ahead);
  return token.kind == TokenKind::kQuotedName ||
         (token.kind == TokenKind::kWord && !IsReserved(token.text));
}

std::string TokenStream::TakeName() {
  if (!IsName()) FailHere();
  std::string name = NameOf(Peek());
  if (name.empty() || name.find('\0') != std::string::npos) FailHere();
  ++position_;
  return name;
}

ObjectName TokenStream::TakeObjectName() {
  std::vector<std::string> parts = {TakeName()};
  while (Accept(".")) parts.push_back(Is(".") ? "dbo" : TakeName());
  const bool in_tempdb = parts.size() == 3 && EqualsNoCase(parts[0], "tempdb");
  const bool in_dbo = parts.size() == 1 || EqualsNoCase(parts[parts.size() - 2], "dbo");
  if (!in_dbo || (parts.size() > 2 && !in_tempdb)) FailUnsupported("名称 ", Join(parts, "."));
  return {.name = parts.back(), .temporary = in_tempdb || parts.back().starts_with('#')};
}

Expression TokenStream::TakeLiteral() {
  if (Peek().kind != TokenKind::kLiteral) FailHere();
  const std::size_t index = literals_before_[position_];
  const std::string_view text = Take().text;
  return {.kind = Expression::Kind::kLiteral,
          .index = index,
          .value = ValueOfLiteral(text),
          .type = {IsNationalLiteral(text) ? TypeKind::kNVarChar : TypeKind::kUnknown}};
}

Expression TokenStream::TakePinnedLiteral() {
  Pin(position_);
  return TakeLiteral();
}

std::int64_t TokenStream::TakeInteger() {
  const bool whole = Peek().kind == TokenKind::kLiteral &&
                     ValueOfLiteral(Peek().text).GetType() == Value::Type::kInteger;
  if (!whole) FailHere();
  return TakePinnedLiteral().value.ToInt64();
}

std::string TokenStream::TextSince(std::size_t position) {
  for (std::size_t i = position; i < position_; ++i) Pin(i);
  const std::string_view last = tokens_[position_ - 1].text;
  return {tokens_[position].text.data(), last.data() + last.size()};
}

void TokenStream::FailHere() const {
  if (AtEnd()) Fail("语句不完整。");
  Fail("'", LeftChars(Peek().text, 40), "' 附近有语法错误，或内置数据库不支持该语法。");
}

void TokenStream::Pin(std::size_t position) {
  if (tokens_[position].kind != TokenKind::kLiteral) return;
  pinned_.push_back({literals_before_[position], ValueOfLiteral(tokens_[position].text)});
}

}  // namespace tav::tsql
