/*
 * Checks the text helpers for splitting, replacing, counting and UTF-16 conversion, and the path
 * helpers that accept both slashes. All are pure functions, tested by input and result.
 */
#include "common/text.h"

#include <gmock/gmock.h>

#include "common/path.h"

namespace tav {
namespace {

using testing::ElementsAre;

TEST(TextTest, SplitsAndReplaces) {
  EXPECT_THAT(Split("", ","), ElementsAre());
  EXPECT_THAT(Split(",a,", ","), ElementsAre("", "a", ""));
  EXPECT_THAT(Split("a,b", ""), ElementsAre("a,b"));
  // Replaced text is not searched again, otherwise doubling a quote would never end.
  EXPECT_EQ(ReplaceAll("a''b'", "'", "''"), "a''''b''");
  EXPECT_EQ(ReplaceAllNoCase("T_ITEM.a, t_item.b", "t_Item.", "t1."), "t1.a, t1.b");
}

TEST(TextTest, CountsCharactersAndSurvivesInvalidBytes) {
  EXPECT_EQ(CharCount("a甲𠀀"), 3U);
  EXPECT_EQ(LeftChars("a甲𠀀", 2), "a甲");
  EXPECT_EQ(ToUtf16("aé甲𠀀"), u"aé甲𠀀");
  EXPECT_EQ(FromUtf16(u"aé甲𠀀"), "aé甲𠀀");
  // Every byte that belongs to no valid character becomes its own U+FFFD: two for the overlong
  // pair, two for the character that is cut short.
  EXPECT_EQ(ToUtf16("\xC0\xA7|\xE7\x94"), u"\uFFFD\uFFFD|\uFFFD\uFFFD");
  EXPECT_EQ(FromUtf16(std::u16string{0xD800, u'a'}), "\uFFFDa");
  EXPECT_EQ(FromUtf16(std::u16string{u'a', 0xDC00}), "a\uFFFD");
}

TEST(PathTest, TakesBothSeparators) {
  EXPECT_EQ(path::Parent(R"(/out\图片/a.b.xlsx)"), R"(/out\图片)");
  EXPECT_EQ(path::Parent("/book.xls"), "/");
  EXPECT_EQ(path::Parent("/"), "");
  EXPECT_EQ(path::Parent("book.xls"), "");
  EXPECT_EQ(path::BaseName(R"(a\a.b.XLSX)"), "a.b");
  EXPECT_EQ(path::Extension("a.b/name"), "");
  // Exactly one separator ends up between the parts, and those inside them stay as they are.
  EXPECT_EQ(path::Join("/out/", R"(\图片\C001)"), R"(/out/图片\C001)");
  EXPECT_EQ(path::Join("/", "a"), "/a");
  EXPECT_EQ(path::Join(R"(D:\账套\)", "图片"), R"(D:\账套\图片)");
  EXPECT_EQ(path::Join(R"(D:\账套/out)", "图片"), R"(D:\账套/out/图片)");
}

TEST(PathTest, ASafeComponentCannotLeaveItsFolder) {
  for (const char* name : {"01.02", "客户 1", "..a"}) EXPECT_TRUE(path::IsSafeComponent(name));
  // A drive prefix such as "C:a" is refused although it holds no slash, and so is ".. ", whose
  // trailing blank Windows would drop.
  for (const char* name : {"", ".", "..", ".. ", "a/b", "a\\b", "C:a", "a\nb"}) {
    EXPECT_FALSE(path::IsSafeComponent(name)) << name;
  }
}

}  // namespace
}  // namespace tav
