#include "workbook/help_code.h"

#include <utility>

#include <gtest/gtest.h>

#include "support/test_platform.h"

namespace tav::test {
namespace {

TEST(HelpCode, TakesTheInitialOfEachChineseCharacter) {
  const TestPlatform platform;
  const std::pair<const char*, const char*> kCases[] = {
      {"", ""},
      {"北京公司", "BJGS"},
      {"aB-1公司", "aB-1GS"},
      {"啊澳芭", "AAB"},  // The first code, and both sides of a boundary.
      {"啊芭擦搭蛾发噶哈击喀垃妈拿哦啪期然撒塌挖昔压匝", "ABCDEFGHJKLMNOPQRSTWXYZ"},  // Firsts.
      {"澳怖错堕贰咐过祸骏阔络穆诺沤瀑群弱所唾误迅孕座", "ABCDEFGHJKLMNOPQRSTWXYZ"},  // Lasts.
      {"祸击唾挖座", "HJTWZ"},  // Around the letters without a word, and the last of level 1.
      {"银行", "YX"},           // A character with two readings goes by where it is filed.
      {"亍鑫婷鼾", "CXTH"},     // Level 2, from its first code to the last one covered.
      {"亻氵", "[["},           // Radicals.
      {"齄（Ａ）丂😀", "齄（Ａ）丂😀"},  // Neither level.
      {"貮", "X"},     // Between two rows of level 2: the letter of a later position.
      {"A鳡B", "AB"},  // Its position lies beyond the last.
  };
  for (const auto& [name, help_code] : kCases) EXPECT_EQ(GetPY(name), help_code) << name;
}

}  // namespace
}  // namespace tav::test
