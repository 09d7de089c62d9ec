/*
 * Turns records and their sub-rows into the data rows of a sheet. The constructor binds the
 * columns of page 1 to fields of the records, and AddSubPage does the same for a further page and
 * sorts its sub-rows by record key. WriteRows then walks the records once and takes the sub-rows
 * of each from those indexes, so pages have to be added before it runs. Work on a single cell goes
 * through AttemptCell, which keeps a failure there from stopping the others.
 */
#include "workbook/record_cells.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "dataservice/wizard_log.h"
#include "session/ansi_text.h"
#include "session/progress.h"
#include "workbook/sheet_faults.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

constexpr std::int64_t kMaxNamedCells = 20;  // Further cells with a separator are only counted.

bool HoldsSeparator(std::string_view value) { return Contains(value, kSubRowSeparator); }

// The reader counts the sub-rows of a page in its first column, and those of a two-column page in
// the second one too, unless that holds the remarks on barcodes.
bool CountsSubRows(const PageLayout& page, const LayoutColumn& column) {
  // Compares addresses, so `column` has to be the element of page.columns itself and not a copy.
  // With two columns both count, unless the second is FRemark; with three only the first does.
  return &column == &page.columns.front() ||
         (page.columns.size() == 2 && !EqualsNoCase(column.source.name, "FRemark"));
}

std::size_t KeyField(const PageLayout& page, const Recordset& rows) {
  if (!page.key) {
    throw Error(errors::kNoSuchField, "AddExcelOtherColValue",
                Concat("第", page.number, "页没有代码字段，无法对应到记录"));
  }
  return rows.FieldIndex(page.key->name);
}

}  // namespace

RecordCellWriter::RecordCellWriter(Worksheet& sheet, std::string_view sheet_name,
                                   const PageLayout& page, const Recordset& records,
                                   const WizardRows& wizard_rows, PictureFolders pictures,
                                   ExportFailures& failures)
    : sheet_(sheet),
      sheet_name_(sheet_name),
      record_page_(page),
      records_(records),
      pictures_(std::move(pictures)),
      failures_(failures) {
  for (const LayoutColumn& column : page.columns) {
    std::optional<BoundColumn> bound = Bind(column, records);
    // A column that cannot be bound is left out of each row; Bind has listed it once, against its
    // header cell.
    if (!bound) continue;
    if (!column.source.field->IsReference()) {
      // If the rule cannot be built, the column is kept with a default one, so its values still
      // reach the sheet.
      failures_.AttemptCell(kHeaderRow, column.number,
                            [&] { bound->rule = DisplayRule(column.source.name, wizard_rows); });
    }
    columns_.push_back(std::move(*bound));
  }
}

void RecordCellWriter::AddSubPage(const PageLayout& page, const Recordset& sub_rows) {
  // Returns before the key is looked up, so a page with nothing to write may lack a key field.
  if (page.columns.empty() || sub_rows.RecordCount() == 0) return;
  SubPage sub_page{.holds_pictures = page.number == kPicturePage,
                   .index = SubRowIndex(sub_rows, KeyField(page, sub_rows), RecordKeys())};
  // Sub-rows whose key belongs to no record would appear in no row, so each such key is listed as
  // a failure.
  for (const std::string& key : sub_page.index.Strays()) {
    failures_.Add(Concat("代码【", key, "】"),
                  Concat("第", page.number, "页的数据找不到所属的记录"));
  }
  for (const LayoutColumn& column : page.columns) {
    std::optional<BoundColumn> bound = Bind(column, sub_rows);
    if (!bound) continue;
    bound->counts_sub_rows = CountsSubRows(page, column);
    sub_page.columns.push_back(std::move(*bound));
  }
  sub_pages_.push_back(std::move(sub_page));
}

void RecordCellWriter::WriteRows() {
  std::size_t position = 0;
  for (const Record record : records_) {
    const std::int32_t row = kFirstDataRow + static_cast<std::int32_t>(position);
    SetProgressValue(row - kHeaderRow);
    for (const BoundColumn& column : columns_) WriteValue(row, column, record);
    // The keys were read from the same recordset in the same order, so the position of a record is
    // also that of its key. Without sub-pages the keys may not have been read, but then this loop
    // does not run.
    for (const SubPage& page : sub_pages_) WriteSubPage(row, page, record_keys_[position]);
    ++position;
  }
  // With 23 such cells, 20 were named one by one as they were written, and this last warning
  // speaks of the other 3.
  if (cells_with_separator_ > kMaxNamedCells) {
    WarnOfSeparator(Concat("另有", cells_with_separator_ - kMaxNamedCells, "个单元格"));
  }
}

std::optional<RecordCellWriter::BoundColumn> RecordCellWriter::Bind(const LayoutColumn& column,
                                                                    const Recordset& rows) {
  std::optional<BoundColumn> bound;
  // A field that is not found leaves `bound` empty, which tells the caller to drop the column.
  failures_.AttemptCell(kHeaderRow, column.number, [&] {
    bound = BoundColumn{.number = column.number,
                        .caption = column.header.caption,
                        .field = rows.FieldIndex(column.source.name),
                        .kind = KindOfValueType(column.source.field->FValueType)};
  });
  return bound;
}

const std::vector<std::string>& RecordCellWriter::RecordKeys() {
  // Read once and then shared by the later sub-pages and WriteRows. A page 1 without a key field
  // therefore throws only when a sub-page needs it.
  if (record_keys_.empty()) {
    const std::size_t field = KeyField(record_page_, records_);
    for (const Record record : records_) record_keys_.push_back(RecordKeyText(record[field]));
  }
  return record_keys_;
}

void RecordCellWriter::WriteValue(std::int32_t row, const BoundColumn& column,
                                  const Record& record) {
  failures_.AttemptCell(row, column.number, [&] {
    // Has to live until WriteCell below, because `text` may still point into it.
    const std::string stored = FieldValueToCell(column.kind, record[column.field]);
    // A code for which a faulty rule has no word is still worth its cell.
    std::string_view text = stored;
    // A failure in this inner attempt costs only the translation, and the stored text is written.
    // A failure outside it, in reading the value or writing the cell, costs the cell.
    failures_.AttemptCell(row, column.number,
                          [&] { text = column.rule.GetCaseDefaultValue(stored); });
    WriteCell(sheet_, row, column.number, text);
  });
}

void RecordCellWriter::WriteSubPage(std::int32_t row, const SubPage& page,
                                    const std::string& record_key) {
  const std::span<const Record> sub_rows = page.index.Of(record_key);
  // The cells of a record without sub-rows are left untouched.
  if (sub_rows.empty()) return;
  for (const BoundColumn& column : page.columns) {
    failures_.AttemptCell(row, column.number, [&] {
      WriteCell(sheet_, row, column.number,
                page.holds_pictures ? WritePictures(row, record_key, sub_rows)
                                    : JoinValues(row, column, record_key, sub_rows));
    });
  }
}

std::string RecordCellWriter::WritePictures(std::int32_t row, std::string_view record_key,
                                            std::span<const Record> sub_rows) const {
  PictureFolders::Written written = pictures_.Write(record_key, sub_rows);
  for (const std::string& source_name : written.skipped) {
    WriteWizardLog(SheetMessage(sheet_name_, "第", row, "行(代码【", record_key, "】)的图片【",
                                source_name, "】的扩展名不能用于文件名，该图片未引出！"),
                   kExportLog);
  }
  return std::move(written.cell_text);
}

std::string RecordCellWriter::JoinValues(std::int32_t row, const BoundColumn& column,
                                         std::string_view record_key,
                                         std::span<const Record> sub_rows) {
  std::vector<std::string> values;
  for (const Record& sub_row : sub_rows) {
    values.push_back(FieldValueToCell(column.kind, sub_row[column.field]));
  }
  // The order of the two tests matters: the counter rises only for a cell that holds the
  // separator, and goes on rising past the limit, so that WriteRows can tell how many were not
  // named.
  if (std::ranges::any_of(values, HoldsSeparator) && ++cells_with_separator_ <= kMaxNamedCells) {
    WarnOfSeparator(Concat("第", row, "行(代码【", record_key, "】)", ColumnLetter(column.number),
                           "列【", column.caption, "】"));
  }
  // Empty values keep their place between the separators, so the third value of one column still
  // belongs with the third of the next. Two empty sub-rows therefore give a lone separator, and
  // only a single one can give an empty text.
  std::string text = Join(values, kSubRowSeparator);
  // A blank keeps a single sub-row with an empty value from reading back as none.
  if (text.empty() && column.counts_sub_rows) return " ";
  return text;
}

void RecordCellWriter::WarnOfSeparator(std::string_view place) const {
  WriteWizardLog(SheetMessage(sheet_name_, place, "的内容含有分隔符\"", kSubRowSeparator,
                              "\"，已完整引出，但无法按原样引入，请在引入前修改！"),
                 kExportLog);
}

}  // namespace tav
