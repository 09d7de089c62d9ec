#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordset.h"

namespace tav {

// What the account set says about one column of a class's data sheet. Null reads as "" or 0.
struct WizardRow {
  std::string FFieldName;  // The field, or FFieldName_part for a part of a reference.
  std::string FCaption;
  std::string FDetail;           // The comment of the header cell.
  std::string FDefaultValue;     // "Delete;", a display rule "Case:{...", or nothing of meaning.
  std::int32_t FMustSelect = 0;  // 1 required, 100 required and the key; 3 to 5 on page 2 to 4.
};

// The result of clsImpAndExp::GetWizardInfo, for working out a sheet's columns.
class WizardRows {
 public:
  explicit WizardRows(const Recordset& rows);

  const std::vector<WizardRow>& All() const { return rows_; }
  bool Empty() const { return rows_.empty(); }

  // The first row that matches, or null. The text is trimmed and loses its line breaks, and matches
  // without regard to case.
  const WizardRow* OfField(std::string_view name) const;
  const WizardRow* OfField(std::string_view name, std::int32_t must_select) const;
  const WizardRow* OfCaption(std::string_view caption) const;

 private:
  std::vector<WizardRow> rows_;
};

}  // namespace tav
