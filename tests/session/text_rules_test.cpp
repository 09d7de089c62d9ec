/*
 * Pins down how values become SQL literals and names, and how text is cut, padded and stripped
 * when its length is counted in ANSI bytes.
 */
#include <gmock/gmock.h>

#include "session/ansi_text.h"
#include "session/sql_literal.h"
#include "support/test_platform.h"

namespace tav {
namespace {

TEST(SqlLiteralTest, NoValueCanLeaveItsQuotes) {
  EXPECT_EQ(SqlQuote("O'Neil'; --"), "'O''Neil''; --'");
  EXPECT_EQ(SqlQuote(Value::Null()), "''");
  EXPECT_EQ(SqlQuote(Value::Bytes("'")), "''");
  // Outer blanks go first and line breaks second: " \na" becomes "\na" and then "a". In the next
  // case the leading line break shields the blank behind it.
  EXPECT_EQ(SqlQuote(" \na"), "'a'");
  EXPECT_EQ(SqlQuote("\n a"), "' a'");  // Trimming comes first.
  EXPECT_EQ(SqlValue(" a\r\n"), "'a\r\n'");
  EXPECT_EQ(SqlValue("  ", {.nullIfEmpty = true}), "Null");
  EXPECT_EQ(SqlValue(" ' ", {.quote = false, .trim = false}), " '' ");
  EXPECT_EQ(SqlName("a] b"), "[a]] b]");
}

TEST(SqlLiteralTest, PlainIdentifiers) {
  EXPECT_TRUE(IsPlainIdentifier("t_Item_3001"));
  for (const char* name : {"", "1a", "a b", "a.b", "a]", "a;", "表"}) {
    EXPECT_FALSE(IsPlainIdentifier(name)) << name;
  }
}

TEST(AnsiTextTest, CutsAndPadsByBytesWithoutSplittingACharacter) {
  const test::TestPlatform platform;
  // Each of these characters takes two bytes, so five bytes hold two of them and the odd byte is
  // left unused.
  EXPECT_EQ(LeftAnsiBytes("甲乙丙", 5), "甲乙");
  EXPECT_EQ(LeftAnsiBytes("ABC", 5), "ABC");
  EXPECT_EQ(LeftAnsiBytes("ABC", -1), "");
  EXPECT_EQ(PadAnsiBytes("甲", 5, "", false, Align::kLeft), "甲   ");
  // Only the first character of the fill text is used, once for each missing byte: "AB" lacks two
  // of four bytes and so gets two.
  EXPECT_EQ(PadAnsiBytes("AB", 4, "零一", false, Align::kRight), "零零AB");
  EXPECT_EQ(PadAnsiBytes("甲乙丙", 4, "", true, Align::kLeft), "甲乙");
  EXPECT_EQ(PadAnsiBytes("甲", 5, "", true, Align::kRight), "   甲");
  EXPECT_EQ(PadAnsiBytes("甲乙丙", 4, "", false, Align::kLeft), "甲乙丙");
}

TEST(AnsiTextTest, ControlCharactersParentsAndColumnLetters) {
  // The explicit length is needed because the literal contains a NUL, at which the string would
  // otherwise end.
  EXPECT_EQ(StripControlChars(std::string(" a\0\tb \n", 7)), "a\tb ");
  EXPECT_EQ(StripControlChars("a\t\vb\n ", true), "ab");
  EXPECT_EQ(LeftOfLast("01.02.003"), "01.02");
  EXPECT_EQ(LeftOfLast("01"), "");
  const std::pair<int, const char*> columns[] = {
      {0, ""}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const auto& [number, letters] : columns) EXPECT_EQ(ColumnLetter(number), letters);
}

}  // namespace
}  // namespace tav
