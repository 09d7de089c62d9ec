#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dataservice/wizard_rows.h"

namespace tav {

// Shows the codes of a field as words. A wizard row states it in its FDefaultValue, in the form
// "Case:{1&2}{收入&支出};". A value that the rule does not list passes unchanged. Single quotes are
// ignored in the value looked up and left out of the result, but the rule's stored codes are
// compared as written: a code written '1' shows no stored 1 as a word, while its word still reads
// back as 1.
//
// A malformed rule is an error that names its field: at once when it has no two lists, otherwise at
// the value for which the shorter list has no counterpart.
class DisplayRule {
 public:
  DisplayRule() = default;  // Lists nothing.
  // The rule of the field's wizard row, if it has one.
  DisplayRule(std::string_view field_name, const WizardRows& wizard_rows);

  // The results are views of the argument or of this rule.
  std::string_view GetCaseDefaultValue(std::string_view stored_value) const {
    return Map(stored_value, stored_as_written_, display_texts_);
  }
  std::string_view GetImpCaseValue(std::string_view display_text) const {
    return Map(display_text, display_texts_, stored_values_);
  }

 private:
  using Values = std::vector<std::string>;

  std::string_view Map(std::string_view value, const Values& from, const Values& to) const;

  std::string field_name_;
  Values stored_as_written_;
  Values stored_values_;  // The same without their quotes.
  Values display_texts_;
};

}  // namespace tav
