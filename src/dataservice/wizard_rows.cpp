/*
 * Copies the wizard's record set into plain structs once, then answers lookups by field or caption
 * through the shared FindRow. Returned pointers aim into rows_, so they must not outlive the
 * WizardRows object.
 */
#include "dataservice/wizard_rows.h"

#include <optional>

#include "session/ansi_text.h"

namespace tav {
namespace {

const WizardRow* FindRow(const std::vector<WizardRow>& rows, std::string WizardRow::*column,
                         std::string_view text, std::optional<std::int32_t> must_select = {}) {
  // Just the wanted text is cleaned; the stored column is compared as it stands.
  const std::string wanted = StripControlChars(text);
  for (const WizardRow& row : rows) {
    // Tells apart rows that share a field name: asking for 3 passes over a row marked 1 and goes
    // on searching.
    if (must_select && row.FMustSelect != *must_select) continue;
    if (EqualsNoCase(row.*column, wanted)) return &row;
  }
  return nullptr;
}

}  // namespace

WizardRows::WizardRows(const Recordset& rows) {
  for (const Record& row : rows) {
    rows_.push_back({.FFieldName = row["FFieldName"].ToText(),
                     .FCaption = row["FCaption"].ToText(),
                     .FDetail = row["FDetail"].ToText(),
                     .FDefaultValue = row["FDefaultValue"].ToText(),
                     .FMustSelect = row["FMustSelect"].ToInt()});
  }
}

const WizardRow* WizardRows::OfField(std::string_view name) const {
  return FindRow(rows_, &WizardRow::FFieldName, name);
}

const WizardRow* WizardRows::OfField(std::string_view name, std::int32_t must_select) const {
  return FindRow(rows_, &WizardRow::FFieldName, name, must_select);
}

const WizardRow* WizardRows::OfCaption(std::string_view caption) const {
  return FindRow(rows_, &WizardRow::FCaption, caption);
}

}  // namespace tav
