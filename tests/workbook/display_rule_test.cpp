/*
 * Parses display rules of the form "Case:{codes}{texts};" and translates both ways: from code to
 * text for an export and from text to code for an import. RuleOf builds a rule from a single
 * wizard row.
 */
#include "workbook/display_rule.h"

#include <gmock/gmock.h>

#include "common/error.h"

namespace tav::test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

DisplayRule RuleOf(const Value& text) {
  Recordset rows({{"FFieldName"}, {"FCaption"}, {"FDetail"}, {"FDefaultValue"}, {"FMustSelect"}});
  rows.AddRecord({"FDC", "", "", text, 0});
  return DisplayRule("FDC", WizardRows(rows));
}

TEST(DisplayRule, MapsBothWaysAndPassesTheRest) {
  // Codes and texts pair up by position: 1 with 借, -1 with 贷, 2 with 借 again and 0 with an empty
  // text. On import the first match wins, so 借 gives 1 and not 2.
  const DisplayRule rule = RuleOf("Case:{1&-1&2&0}{借&'贷'&借&}；");
  EXPECT_EQ(rule.GetCaseDefaultValue("-1"), "贷");
  EXPECT_EQ(rule.GetCaseDefaultValue("O'Neil"), "O'Neil");
  EXPECT_EQ(rule.GetImpCaseValue("贷"), "-1");
  EXPECT_EQ(rule.GetImpCaseValue("借"), "1");
  EXPECT_EQ(rule.GetImpCaseValue(""), "0");
  EXPECT_EQ(rule.GetImpCaseValue("2"), "2");
  EXPECT_EQ(rule.GetImpCaseValue("借 "), "借 ");
}

TEST(DisplayRule, ShowsOnlyTheCodesWrittenWithoutQuotes) {
  const DisplayRule rule = RuleOf("Case:{'1'&2}{甲&'乙'};");
  EXPECT_EQ(rule.GetCaseDefaultValue("1"), "1");
  EXPECT_EQ(rule.GetCaseDefaultValue("'1'"), "'1'");
  EXPECT_EQ(rule.GetCaseDefaultValue("'2'"), "乙");
  EXPECT_EQ(rule.GetImpCaseValue("甲"), "1");
  EXPECT_EQ(rule.GetImpCaseValue("'乙'"), "2");
}

TEST(DisplayRule, OtherTextsAreNoRule) {
  for (const Value& text : {Value::Null(), Value("Delete;"), Value("case:{1}{借};")}) {
    EXPECT_EQ(RuleOf(text).GetCaseDefaultValue("1"), "1") << text;
  }
}

TEST(DisplayRule, WithoutItsLastCharacterLosesOneOfItsLastText) {
  // The last character is dropped whatever it is, so here the closing brace goes in place of the
  // semicolon and the text is cut one character short.
  EXPECT_EQ(RuleOf("Case:{1&2}{收入&支出}").GetCaseDefaultValue("2"), "支");
}

TEST(DisplayRule, MalformedOneNamesItsField) {
  const auto names_the_field = ThrowsMessage<Error>(HasSubstr("FDC"));
  EXPECT_THAT([] { RuleOf("Case:{1&2};"); }, names_the_field);
  // Two codes with one text are accepted at first; the error comes when the code without a text is
  // looked up.
  const DisplayRule uneven = RuleOf("Case:{1&2}{借};");
  EXPECT_EQ(uneven.GetCaseDefaultValue("1"), "借");
  EXPECT_THAT([&] { uneven.GetCaseDefaultValue("2"); }, names_the_field);
}

}  // namespace
}  // namespace tav::test
