/*
 * Pins how numbers, dates and loosely typed values turn into text and back, and how a dictionary
 * treats its keys. Most tests walk a small table of input and expected result; they share no
 * state, so they can run in any order. Strict readings report bad input as an empty optional,
 * while the conversions of a value throw an error with a number.
 */
#include <gmock/gmock.h>

#include "common/date.h"
#include "common/number.h"
#include "common/value.h"
#include "support/errors.h"

namespace tav {
namespace {

using test::ThrowsError;

// Equality is tested in both directions, so a text that drops a digit fails. 0.1 + 0.2 is not the
// double nearest to 0.3 and needs 17 digits, and negative zero loses its sign, which still reads
// back as equal because 0.0 == -0.0.
TEST(NumberTest, TextIsTheShortestThatReadsBack) {
  const std::pair<double, const char*> cases[] = {{13800138000, "13800138000"},
                                                  {0.1 + 0.2, "0.30000000000000004"},
                                                  {-12.50, "-12.5"},
                                                  {-0.0, "0"},
                                                  {1e-10, "0.0000000001"},
                                                  {1.5e21, "1.5E+21"}};
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(NumberToText(number), text);
    EXPECT_EQ(ParseNumber(text), number);
  }
}

// The lenient reading skips blanks between digits ("1 2 3" is 123), drops an exponent without
// digits ("1e" is 1) and gives 0, not infinity, for "1e999". The strict one accepts blanks only
// around the number.
TEST(NumberTest, LeadingAndStrictReadings) {
  const struct {
    const char* text;
    double leading;
    bool is_number;
  } cases[] = {{" +1.5e2 ", 150, true}, {".5", 0.5, true},   {"12.50kg", 12.5, false},
               {"1 2 3", 123, false},   {"1e", 1, false},    {"", 0, false},
               {"--1", 0, false},       {"inf", 0, false},   {"nan", 0, false},
               {"0x10", 0, false},      {"1e999", 0, false}, {"1,000", 1, false}};
  for (const auto& [text, leading, is_number] : cases) {
    EXPECT_EQ(LeadingNumber(text), leading) << text;
    EXPECT_EQ(ParseNumber(text), is_number ? std::optional(leading) : std::nullopt) << text;
  }
}

// Rounding comes before the range check: 2147483647.4 rounds down and fits, while 2147483647.5 is
// a tie whose even neighbour, 2147483648, no longer does.
TEST(NumberTest, HalvesRoundToEvenWithin32Bits) {
  EXPECT_EQ(RoundToInt(0.5), 0);
  EXPECT_EQ(RoundToInt(1.5), 2);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_EQ(ParseInt("2147483647.4"), 2147483647);
  EXPECT_EQ(ParseInt("2147483647.5"), std::nullopt);
}

// Fractions of a second are cut, not rounded, since rounding 23:59:59.997 would move the date to
// the next day.
TEST(DateTest, ReadsWhatPeopleType) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-5-6", "2024-05-06"},
      {" 2024/05/06  07:08:00 ", "2024-05-06 07:08:00"},
      {"2024年5月6日", "2024-05-06"},
      {"2024年5月6日7:08", "2024-05-06 07:08:00"},
      {"2024-02-29T23:59:59.997", "2024-02-29 23:59:59"},
      {"1899.12.31 1:02", "1899-12-31 01:02:00"}};
  for (const auto& [typed, text] : cases) EXPECT_EQ(DateToText(ParseDate(typed).value()), text);

  for (const char* text : {"", "2023-2-29", "2024-13-1", "2024-5", "24-5-6", "2024-5-6 24:00",
                           "2024-5-607:08", "2024-5-6 x", "20240506"}) {
    EXPECT_FALSE(ParseDate(text)) << text;
  }
}

TEST(ValueTest, ConvertsStrictlyAndCountsNullAsNothing) {
  EXPECT_EQ(Value(true).ToText(), "True");
  EXPECT_EQ(Value(kEmptyDate).ToText(), "1900-01-01");
  EXPECT_EQ(Value("2.5").ToInt(), 2);
  EXPECT_TRUE(Value("tRUE").ToBool());
  EXPECT_FALSE(Value(" fALSE ").ToBool());
  EXPECT_EQ(Value::Null().ToText(), "");
  EXPECT_EQ(Value::Null().ToInt(), 0);

  EXPECT_THAT([] { Value("12abc").ToNumber(); }, ThrowsError(errors::kTypeMismatch));
  EXPECT_THAT([] { Value("yes").ToBool(); }, ThrowsError(errors::kTypeMismatch));
  EXPECT_THAT([] { Value::Null().ToDate(); }, ThrowsError(errors::kTypeMismatch));
  EXPECT_THAT([] { Value::Bytes("1").ToText(); }, ThrowsError(errors::kTypeMismatch));
  EXPECT_THAT([] { Value(1LL << 31).ToInt(); }, ThrowsError(errors::kOverflow));
}

TEST(ValueTest, TextsOfAnyLengthKeepEveryByte) {
  // Each round appends a byte equal to the old length, so the first byte is a NUL and the lengths
  // run from 0 to 19. Code that stops at a NUL, or treats short and long texts differently, would
  // fail here.
  for (std::string text; text.size() < 20; text += static_cast<char>(text.size())) {
    const Value copy = Value(text);
    EXPECT_EQ(copy.AsText(), text);
  }
  EXPECT_NE(Value(""), Value::Null());
  EXPECT_NE(Value(), Value::Null());
}

TEST(DictionaryTest, KeysIgnoreCaseAndKeepTheirFirstPlace) {
  Dictionary row{{"FName", "a"}, {"FNumber", "1"}};
  row.Set("fname", "b");

  EXPECT_TRUE(row["missing"].IsEmpty());
  EXPECT_EQ(row.Count(), 2U);
  EXPECT_EQ(row.begin()->key, "FName");
  EXPECT_EQ(row["FNAME"], Value("b"));
}

}  // namespace
}  // namespace tav
