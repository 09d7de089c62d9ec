#pragma once

// From the description of a property to the field of a schema.

#include <cstdint>
#include <span>
#include <string_view>

#include "common/recordset.h"
#include "common/schema.h"

namespace tav {

// The bit of FViewMask that marks a required field.
inline constexpr std::int32_t kRequiredField = 2;

// A field that the wizard adds to a class on its own account.
struct FixedField {
  std::string_view key;
  std::string_view caption;
  std::int32_t precision = 0;
  std::string_view table;
  std::int32_t view_mask = 0;
  AdoType type = AdoType::kVarChar;

  // In the form in which the account set describes a property.
  Dictionary Description() const;
};

// The columns, joined by "+", by which a reference to `table` is exported and found again. With
// `display_first`, the export begins with the property's display column.
struct ReferenceRule {
  std::string_view table;
  std::string_view exported;
  std::string_view imported;
  bool display_first = false;
};

// The field as a plain column of `table`, whether or not the property is a reference.
Field PlainField(const Dictionary& description, std::string_view table, std::int32_t column);

// A plain field, or a reference. Its parts follow `rules`, then the rules that all classes share;
// a table that none of them names is referred to by number.
Field DescribedField(const Dictionary& description, std::string_view table, std::int32_t column,
                     std::span<const ReferenceRule> rules);

// Replaces a field of the same key.
void AddField(Page& page, const Field& field);

// A page of fixed fields, each added by `add_field(page, description, table, column)`.
template <class FieldAdder>
Page FixedPage(std::string_view table_name, std::span<const FixedField> fields,
               FieldAdder add_field) {
  Page page{.TableName = std::string(table_name)};
  std::int32_t column = 0;
  for (const FixedField& fixed : fields) {
    add_field(page, fixed.Description(), fixed.table, ++column);
  }
  return page;
}

}  // namespace tav
