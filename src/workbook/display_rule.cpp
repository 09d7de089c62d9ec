/*
 * Parses the display rule of a field into parallel lists and translates values between them by
 * position. The constructor does all the parsing; afterwards Map serves both directions, and its
 * callers choose which list is searched and which one answers. Without a rule the lists stay empty
 * and Map hands the value back.
 */
#include "workbook/display_rule.h"

#include <algorithm>

#include "common/error.h"
#include "common/text.h"

namespace tav {
namespace {

constexpr std::string_view kRuleStart = "Case:{";

[[noreturn]] void ThrowMalformed(std::string_view field_name) {
  throw Error(errors::kOutOfRange, "DisplayRule",
              Concat("字段 ", field_name, " 的显示规则格式不正确"));
}

std::string_view WithoutLastChar(std::string_view text) {
  return text.empty() ? text : LeftChars(text, CharCount(text) - 1);
}

std::string WithoutQuotes(std::string_view text) { return RemoveChars(text, "'"); }

std::vector<std::string> ValuesOf(std::string_view list) {
  std::vector<std::string> values;
  for (const std::string_view value : Split(list, "&")) values.emplace_back(value);
  return values;
}

std::vector<std::string> EachWithoutQuotes(std::vector<std::string> values) {
  for (std::string& value : values) value = WithoutQuotes(value);
  return values;
}

}  // namespace

DisplayRule::DisplayRule(std::string_view field_name, const WizardRows& wizard_rows)
    : field_name_(field_name) {
  const WizardRow* row = wizard_rows.OfField(field_name);
  if (!row || !Contains(row->FDefaultValue, kRuleStart)) return;

  std::string_view body = row->FDefaultValue;
  body.remove_prefix(LeftChars(body, kRuleStart.size()).size());
  // For "Case:{1&2}{收入&支出};" the body is now "1&2}{收入&支出};". Dropping the last character removes
  // the semicolon, and the split gives "1&2" and "收入&支出}". The brace left on the second list is
  // cut off below, when the display texts are taken.
  const std::vector<std::string_view> lists = Split(WithoutLastChar(body), "}{");
  if (lists.size() < 2) ThrowMalformed(field_name);
  stored_as_written_ = ValuesOf(lists[0]);
  stored_values_ = EachWithoutQuotes(stored_as_written_);
  display_texts_ = EachWithoutQuotes(ValuesOf(WithoutLastChar(lists[1])));
}

std::string_view DisplayRule::Map(std::string_view value, const Values& from,
                                  const Values& to) const {
  if (from.empty()) return value;
  // The first match wins: if two codes share a word, reading that word back gives the code listed
  // first.
  const auto match = std::ranges::find(from, WithoutQuotes(value));
  if (match == from.end()) return value;
  const auto position = static_cast<std::size_t>(match - from.begin());
  if (position >= to.size()) ThrowMalformed(field_name_);
  return to[position];
}

}  // namespace tav
