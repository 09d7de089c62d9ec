/*
 * Finds page-1 fields by name, reads them from a row, and turns cell text into typed values. A
 * RowField looks up its position once, in its constructor, and then reads the row directly; a
 * field that the page lacks falls back to the stored values attached to the row, and failing those
 * to an empty constant.
 */
#include "workbook/data_row.h"

#include <algorithm>

#include "common/date.h"
#include "common/number.h"
#include "common/text.h"

namespace tav {

RowField::RowField(const PageHeader& page, std::string_view name) : name_(name) {
  const auto found = std::ranges::find_if(
      page.fields, [&](const Column& field) { return EqualsNoCase(field.name, name); });
  if (found == page.fields.end()) return;
  index_ = static_cast<std::size_t>(found - page.fields.begin());
  // Only the first column_count fields stand on the sheet. A field after them has a value in the
  // record but no cell, so Cell gives the empty one for it.
  if (*index_ < page.column_count) sheet_column_ = page.ColumnOf(*index_);
}

const DataCell& RowField::Cell(const DataRow& row) const {
  static const DataCell kNone;
  if (sheet_column_ > 0) return row.cells[*index_];
  const KeptField* kept = Kept(row);
  return kept ? kept->cell : kNone;
}

const Value& RowField::Get(const DataRow& row) const {
  static const Value kNone;
  if (index_) return row.record[*index_];
  const KeptField* kept = Kept(row);
  return kept ? kept->value : kNone;
}

const KeptField* RowField::Kept(const DataRow& row) const {
  return index_ || !row.kept ? nullptr : row.kept->Find(name_);
}

bool IsNullWord(std::string_view text) { return EqualsNoCase(Trim(text), "null"); }

std::optional<Value> NormalizeCellValue(AdoType type, std::string_view text) {
  if (type == AdoType::kVarWChar) return text;
  if (text.empty()) return Value::Null();
  if (type == AdoType::kBoolean) return ParseBool(text);
  if (type == AdoType::kDate) return ParseDate(text);
  // Every type not handled above is read as a number.
  return ParseNumber(text);
}

}  // namespace tav
