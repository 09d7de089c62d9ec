/*
 * Turns descriptions of properties into schema fields. The wizard's own fields are first put into
 * the same Dictionary form by Description, so they can take the same path as the account set's.
 * DescribedField starts from PlainField and, for a reference, replaces the value type and adds the
 * parts by which it is exported and found again.
 */
#include "exchange/field_builder.h"

#include <string>

#include "common/text.h"
#include "dataservice/sql_types.h"

namespace tav {
namespace {

constexpr ReferenceRule kSharedRules[] = {
    {"COM_SYSTYPE", "FNumber", "FNumber+FName", true},
    {"VWUNITGROUP", "FName", "FName"},
    {"T_MEASUREUNIT", "FName+FGroupName", "FName+FGroupName"},
    {"T_STOCKPLACE", "FName+FGroupName", "FName+FGroupName"},
};
// Its empty table name is never compared, because RuleFor returns it only after both lists have
// failed.
constexpr ReferenceRule kByNumber = {"", "FNumber", "FNumber", true};

// A class's own rule wins over a shared one for the same table. The result refers into the list
// that matched, so `own_rules` has to outlive it.
const ReferenceRule& RuleFor(std::string_view table, std::span<const ReferenceRule> own_rules) {
  for (const auto rules : {own_rules, std::span<const ReferenceRule>(kSharedRules)}) {
    for (const ReferenceRule& rule : rules) {
      if (EqualsNoCase(rule.table, table)) return rule;
    }
  }
  return kByNumber;
}

// Puts the display column first without naming it twice. With exported "FNumber", display "FName"
// gives "FName+FNumber" and display "FNumber" gives "FNumber". With exported "FNumber+FName",
// display "FNumber" keeps both parts.
std::string ExportedParts(const ReferenceRule& rule, const std::string& display) {
  if (!rule.display_first) return std::string(rule.exported);
  const std::string_view first = Split(rule.exported, "+").front();
  if (!EqualsNoCase(display, first)) return Concat(display, '+', first);
  return first == rule.exported ? display : std::string(rule.exported);
}

}  // namespace

Dictionary FixedField::Description() const {
  return {{"FSQLColumnName", key},
          {"FName", caption},
          {"FDataType", static_cast<std::int32_t>(type)},
          {"FPrecision", precision},
          {"FViewMask", view_mask}};
}

Field PlainField(const Dictionary& description, std::string_view table, std::int32_t column) {
  const std::string key = description["FSQLColumnName"].ToText();
  return {.FCaption = description["FName"].ToText(),
          .FKey = key,
          .FFieldName = key,
          .FTableAs = std::string(table),
          .FValueType = GetFieldSqlType(AdoTypeToXType(description["FDataType"].ToInt()),
                                        description["FPrecision"].ToInt()),
          .FColIndex = column,
          .FViewMask = description["FViewMask"].ToInt(),
          .FItemPageName = description["FPageName"].ToText()};
}

Field DescribedField(const Dictionary& description, std::string_view table, std::int32_t column,
                     std::span<const ReferenceRule> rules) {
  Field field = PlainField(description, table, column);
  field.FSrcTableName = description["FSrcTable"].ToText();
  if (!field.IsReference()) return field;

  const ReferenceRule& rule = RuleFor(field.FSrcTableName, rules);
  // A reference travels as the text of its parts, whatever type the property's own column has.
  field.FValueType = "nvarchar(255)";
  field.FSrcFieldName = description["FSrcField"].ToText();
  field.FExpFieldName = ExportedParts(rule, description["FDisplayField"].ToText());
  field.FImpFieldName = rule.imported;
  return field;
}

void AddField(Page& page, const Field& field) { page.fields.Set(field.FKey, field); }

}  // namespace tav
