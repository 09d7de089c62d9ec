#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/recordset.h"
#include "workbook/sheet_header_check.h"

namespace tav {

// What a row's FDetail cell says. It is unstated on a sheet without one, and to the left of it.
enum class Detail { kUnstated, kDetail, kGroup };

struct DataCell {
  std::string text;     // After the display rule and before the conversion, without line breaks.
  bool faulty = false;  // Its fault has been reported.
};

// What the account set holds of a field that a sheet lacks, for the record of a row: the text that
// its cell would hold, and that text as the field's value.
struct KeptField {
  DataCell cell;
  Value value;
};
using KeptRecord = BasicDictionary<KeptField>;

// Page 1 of one row of a data sheet. Every row starts from a new one.
struct DataRow {
  DataRow(std::int32_t sheet_row, const PageHeader& page)
      : number(sheet_row), cells(page.column_count), record(page.fields.size(), Value::Null()) {}

  std::int32_t number;
  std::vector<DataCell> cells;  // One per column.
  std::vector<Value> record;    // One per field; that of a faulty cell stays Null.

  std::string FNumber;  // These two tie the sub-rows to the record.
  std::string FName;
  Detail detail = Detail::kUnstated;
  bool is_service = false;    // A material that is a service, and so has no stock.
  std::string mobile_number;  // Of an employee, as typed: "Null" is no empty cell to its rules.
  // Of the record as stored, where the rules read a field that the sheet lacks; null for a record
  // that is not stored yet.
  const KeptRecord* kept = nullptr;
};

// A page-1 field, found by name once for all rows. One that the sheet lacks takes no value, and so
// the import leaves the record's own; it reads as that, where the row has it kept, else as empty.
class RowField {
 public:
  RowField(const PageHeader& page, std::string_view name);

  const DataCell& Cell(const DataRow& row) const;
  std::int32_t SheetColumn() const { return sheet_column_; }  // 0 when it has none.
  bool IsLacking() const { return !index_; }

  const Value& Get(const DataRow& row) const;
  void Set(DataRow& row, const Value& value) const {
    if (index_) row.record[*index_] = value;
  }

 private:
  const KeptField* Kept(const DataRow& row) const;

  std::string name_;
  std::optional<std::size_t> index_;
  std::int32_t sheet_column_ = 0;
};

// Several fields that always take the same value.
class RowFields {
 public:
  template <class Names>
  RowFields(const PageHeader& page, const Names& names) {
    for (const std::string_view name : names) fields_.emplace_back(page, name);
  }

  void Set(DataRow& row, const Value& value) const {
    for (const RowField& field : fields_) field.Set(row, value);
  }

 private:
  std::vector<RowField> fields_;
};

// The export writes "Null" for a missing date, and the reader takes it for an empty cell anywhere.
bool IsNullWord(std::string_view text);

// A cell's text as a value of the field type; none when it is no such value. An empty text is Null,
// except in a text field.
std::optional<Value> NormalizeCellValue(AdoType type, std::string_view text);

}  // namespace tav
