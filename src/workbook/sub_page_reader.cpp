/*
 * Turns the cells of pages 2 to 4 into records, one data row at a time. The cells of a row are
 * checked for error values, split into elements and compared in number, then read across: the
 * elements at one position in all columns form one record. The kind of page, fixed at
 * construction, decides how cells are split and how strict the count is. The sheet and the page
 * header are held by reference and must outlive the reader.
 */
#include "workbook/sub_page_reader.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/number.h"
#include "common/text.h"
#include "session/ansi_text.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

bool IsYes(std::string_view text) {
  static constexpr std::array<std::string_view, 5> kYes = {"是", "YES", "Y", "1", "TRUE"};
  // Upper-cased first, so "yes" and "True" count too; any other text, an empty one included, means
  // no.
  return std::ranges::find(kYes, ToUpper(text)) != kYes.end();
}

// More lenient than the conversion on page 1: only a date can fail, and a number is read without
// its grouping commas (which only the picture page, whose cell is not split, can hold).
std::optional<Value> SetFieldValue(AdoType type, std::string_view text) {
  switch (type) {
    case AdoType::kBoolean:
      return IsYes(text);
    case AdoType::kDouble:
      // "1,250" is read as 1250.
      return LeadingNumber(RemoveChars(text, ","));
    case AdoType::kDate:
      // A word for null is passed on as an empty text, so that it is not tried as a date.
      return NormalizeCellValue(type, IsNullWord(text) ? "" : Trim(text));
    default:
      return text;
  }
}

}  // namespace

SubPageReader::SubPageReader(const DataSheet& sheet, const PageHeader& page)
    : sheet_(sheet), page_(page), kind_(KindOf(sheet, page)), records_(page.fields) {}

SubPageReader::Kind SubPageReader::KindOf(const DataSheet& sheet, const PageHeader& page) {
  if (page.number == kPicturePage) return Kind::kPictures;
  if (page.number == kContactPage) return sheet.isMoblieCust ? Kind::kContacts : Kind::kList;
  // Both indexes exist even on a page without columns, as the header check ends the fields with a
  // number and a name.
  const bool barcodes =
      EqualsNoCase(page.fields[0].name, "FBarCode") && EqualsNoCase(page.fields[1].name, "FRemark");
  return barcodes ? Kind::kBarcodes : Kind::kList;
}

void SubPageReader::ReadRow(const DataRow& row) {
  if (page_.column_count == 0 || !CheckForErrorValues(row.number)) return;
  const bool first_is_empty = sheet_.cells.Text(row.number, page_.first_column).empty();
  // An empty first cell means that the row has no sub-rows, except in a list, where the other
  // columns are still compared with it.
  if (first_is_empty && kind_ != Kind::kList) return;

  std::vector<Elements> columns;
  for (std::size_t i = 0; i < page_.column_count; ++i) columns.push_back(ElementsOf(row.number, i));
  const std::size_t count = columns.front().size();
  // Must precede CheckCounts. With three barcodes, a single remark is padded to three with empty
  // texts, and five remarks are cut to three.
  if (kind_ == Kind::kBarcodes) columns[1].resize(count);
  if (!CheckCounts(row.number, columns)) return;
  for (std::size_t element = 0; element < count; ++element) AddRecord(row, columns, element);
}

bool SubPageReader::CheckForErrorValues(std::int32_t row) const {
  bool sound = true;
  for (std::size_t i = 0; i < page_.column_count; ++i) {
    if (!sheet_.cells.IsError(row, page_.ColumnOf(i))) continue;
    sheet_.faults.Report(fault_text::NotConvertible(row, page_.ColumnOf(i)));
    sound = false;
  }
  return sound;
}

SubPageReader::Elements SubPageReader::ElementsOf(std::int32_t row, std::size_t field) const {
  const std::string_view text = sheet_.cells.Text(row, page_.ColumnOf(field));
  // An empty cell of a contact counts as one empty element: it fits a row with one name, but not a
  // row with three.
  if (kind_ == Kind::kPictures || (kind_ == Kind::kContacts && text.empty())) return {text};
  Elements elements = Split(text, kSubRowSeparator);
  if (kind_ == Kind::kContacts) std::ranges::transform(elements, elements.begin(), Trim);
  return elements;
}

// AddRecord indexes every column up to the count of the first, so equal sizes are what keeps it in
// range.
bool SubPageReader::CheckCounts(std::int32_t row, const std::vector<Elements>& columns) const {
  bool sound = true;
  for (std::size_t i = 1; i < columns.size(); ++i) {
    if (columns[i].size() == columns.front().size()) continue;
    std::pair named{page_.first_column, page_.ColumnOf(i)};
    // Among the many columns of the contacts, the one at fault comes first.
    if (kind_ == Kind::kContacts) std::swap(named.first, named.second);
    sheet_.faults.ReportRow(row, "，第", ColumnLetter(named.first), "列与第",
                            ColumnLetter(named.second), "列数据个数不同，数据错误！");
    sound = false;
  }
  return sound;
}

void SubPageReader::AddRecord(const DataRow& row, const std::vector<Elements>& columns,
                              std::size_t element) {
  std::vector<Value> record;
  record.reserve(page_.fields.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string_view text = columns[i][element];
    std::optional<Value> value = SetFieldValue(
        page_.fields[i].type, kind_ == Kind::kPictures ? StripControlChars(text) : text);
    if (!value) {
      sheet_.faults.Report(fault_text::NotConvertible(row.number, page_.ColumnOf(i)));
      return;
    }
    record.push_back(std::move(*value));
  }
  // These two follow the order in which the header check appended its last two fields.
  record.emplace_back(row.FNumber);
  record.emplace_back(row.FName);
  records_.AddRecord(std::move(record));
}

}  // namespace tav
