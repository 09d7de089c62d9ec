#include "dataservice/staging_insert.h"

#include <algorithm>
#include <array>

#include "common/number.h"
#include "session/ansi_text.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// A help code above the first length is cut to the second.
constexpr std::size_t kLongestHelpCode = 22;
constexpr std::size_t kCutHelpCode = 20;

constexpr std::array kUnitFields = {"FUnitID",        "FSecUnitID",  "FStoreUnitID",
                                    "FProductUnitID", "FSaleUnitID", "FOrderUnitID"};

std::optional<std::size_t> PlainSource(const Field& field, const Recordset& rows) {
  if (field.FFieldName.empty()) return std::nullopt;
  const std::optional<std::size_t> named = rows.FindField(field.FFieldName);
  return named ? named : rows.FindField(field.FKey);
}

bool IsUnitGroupPart(const Field& field, std::string_view part) {
  return part == "FGroupName" && std::ranges::any_of(kUnitFields, [&](const char* key) {
           return EqualsNoCase(Trim(field.FKey), key);
         });
}

// All units of a material share one group. A sheet that does not give it per unit has it in the
// column at the position of the basic unit.
std::optional<std::size_t> UnitGroupSource(const Page& page, const Recordset& rows) {
  const auto position = static_cast<std::size_t>(std::max(page.fields["FUnitID"].FColIndex - 1, 0));
  return position < rows.Fields().size() ? std::optional(position) : std::nullopt;
}

std::ptrdiff_t LevelOf(std::string_view number) {
  return number.empty() ? -1 : std::ranges::count(number, '.');
}

}  // namespace

std::vector<const Field*> SavedFields(const Page& page) {
  std::vector<const Field*> fields;
  for (const auto& [key, field] : page.fields) {
    if (field.FNeedSave && !field.FKey.empty()) fields.push_back(&field);
  }
  return fields;
}

StagingInsert::StagingInsert(std::string_view table, const Page& page, const Recordset& rows,
                             Options options) {
  std::vector<std::string> names;
  if (options.with_level) {
    number_ = rows.FieldIndex(page.fields["FNumber"].FFieldName);
    names.emplace_back("Level");
  }
  for (const Field* field : SavedFields(page)) {
    const auto add = [&](std::string_view name, std::optional<std::size_t> source) {
      names.push_back(SqlIdentifier(name));
      StagedColumn& column = columns_.emplace_back(
          StagedColumn{.source = source,
                       .kind = KindOfValueType(field->FValueType),
                       .is_part = field->IsReference(),
                       .is_help_code = EqualsNoCase(field->FKey, "FHelpCode")});
      column.absent = AbsentValueToSql(column);
    };
    if (!field->IsReference()) {
      add(field->FKey, PlainSource(*field, rows));
      continue;
    }
    for (const std::string_view part : Split(field->FImpFieldName, "+")) {
      std::optional<std::size_t> source = rows.FindField(Concat(field->FFieldName, '_', part));
      if (!source && options.bMaterial && IsUnitGroupPart(*field, part)) {
        source = UnitGroupSource(page, rows);
      }
      add(Concat(field->FKey, '_', part), source);
    }
  }
  head_ = Concat(" INSERT INTO ", table, '(', Join(names, ","), ") values (");
}

void StagingInsert::AppendStatement(std::string& batch, const Record& row) const {
  batch += head_;
  if (number_) Append(batch, LevelOf(row[*number_].ToText()), ',');
  Append(batch, GetRowValue(row), ')', kCrLf);
}

std::string StagingInsert::GetRowValue(const Record& row) const {
  std::string values;
  for (const StagedColumn& column : columns_) {
    if (!values.empty()) values += ',';
    values += column.source ? StagedValueToSql(column, row[*column.source]) : column.absent;
  }
  return values;
}

// A plain value that the workbook does not give is Null, which the import leaves out of the record,
// so that the stored value stays: an empty number or flag would be 0. The parts of a reference are
// texts, and only its id reaches the record.
std::string StagingInsert::AbsentValueToSql(const StagedColumn& column) {
  return column.is_part ? StagedValueToSql(column, Value()) : "NULL";
}

std::string StagingInsert::StagedValueToSql(const StagedColumn& column, const Value& value) {
  std::string text = value.ToText();
  if (column.is_part) text = StripControlChars(text, /*alsoTabs=*/true);
  std::erase(text, '|');
  text = StripControlChars(text);

  if (column.is_help_code && CharCount(text) > kLongestHelpCode) {
    return SqlValue(LeftChars(text, kCutHelpCode));
  }
  switch (column.kind) {
    case ValueKind::kDecimal:
      return NumberToText(LeadingNumber(text));
    case ValueKind::kBit:
      return text == "1" || EqualsNoCase(text, "TRUE") ? "1" : "0";
    case ValueKind::kDateTime:
      if (const auto date = ParseDate(text)) return SqlValue(FormatDateTime(*date, '/'));
      break;
    case ValueKind::kText:
      break;
  }
  return SqlValue(text);
}

}  // namespace tav
