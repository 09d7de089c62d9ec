/*
 * Builds a workbook stream of globals followed by sheets. Write first lets CheckFits refuse a
 * sheet that is too large, then has one Writer make the sheets' records, which fills its tables of
 * texts and styles. Head and Tail write those tables, so they run after the last SheetRecords,
 * although their bytes go before the sheets. The Directory between them needs the size of all the
 * globals, itself included, and is therefore built twice.
 */
#include "adapters/excel/xls/writer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "adapters/excel/error_value.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/number_format.h"
#include "adapters/excel/xls/comment_writer.h"
#include "adapters/excel/xls/compound_file.h"
#include "adapters/excel/xls/record_writer.h"
#include "adapters/excel/xls/tables.h"
#include "common/text.h"

namespace tav::excel::xls {
namespace {

void CheckFits(const SheetToWrite& sheet) {
  Position last = {sheet.content->UsedRows(), sheet.content->UsedColumns()};
  // A comment may lie outside the used cells and widens rows and columns separately: 10 rows by 3
  // columns with a comment at row 2, column 300 makes 10 by 300, which is refused.
  for (const auto& [cell, comment] : sheet.content->Comments()) {
    last = {std::max(last.row, cell.row), std::max(last.column, cell.column)};
  }
  if (last.row <= kRowLimit && last.column <= kColumnLimit) return;
  ThrowRefused(Concat("工作表“", sheet.tab.name, "”有", last.row, "行、", last.column,
                      "列，而.xls文件最多容纳", kRowLimit, "行、", kColumnLimit,
                      "列，请改用.xlsx文件"));
}

template <class T>
std::span<const T> AtMost(std::span<const T> items, std::size_t count) {
  // first() is undefined for a count above the size, hence the minimum.
  return items.first(std::min(items.size(), count));
}

Bytes Dimensions(std::span<const MemorySheet::Row> rows) {
  std::int32_t column_count = 0;
  for (const MemorySheet::Row& cells : rows) {
    // The last cell stands for its row, so a row must be ordered by column; back() needs a cell to
    // be there.
    if (!cells.empty()) column_count = std::max<std::int32_t>(column_count, cells.back().column);
  }
  // Rows and columns run from 0 to one past the last: 3 rows reaching column 5 give 0, 3, 0, 5.
  return Bytes().U32(0).U32(rows.size()).U16(0).U16(std::min(column_count, kColumnLimit)).U16(0);
}

Bytes SheetWindow(bool active) {
  constexpr std::uint16_t kUsualView = 0x00B6;
  constexpr std::uint16_t kSelectedAndShown = 0x0600;
  constexpr std::uint16_t kDefaultGridColor = 0x40;
  Bytes window = Bytes().U16(kUsualView | (active ? kSelectedAndShown : 0)).Zeros(4);
  return window.U16(kDefaultGridColor).Zeros(10);
}

Bytes WorkbookWindow(std::span<const SheetToWrite> sheets) {
  constexpr std::uint16_t kScrollBarsAndTabs = 0x0038;
  // Some sheet must be active and some sheet shown, because a search without a match would give
  // the index sheets.size().
  const auto active = std::ranges::find_if(sheets, [](const auto& s) { return s.tab.active; });
  const auto first = std::ranges::find_if(sheets, [](const auto& s) { return !s.tab.hidden; });
  Bytes window = Bytes().U16(240).U16(120).U16(20'000).U16(12'000);  // Its place, in twips.
  window.U16(kScrollBarsAndTabs).U16(active - sheets.begin()).U16(first - sheets.begin());
  return window.U16(1).U16(600);  // One tab is selected; the tabs take 60% of the width.
}

// The sheets' names, and where their records begin when those of the first do at `offset`.
RecordWriter Directory(std::span<const SheetToWrite> sheets, std::span<const RecordWriter> bodies,
                       std::size_t offset) {
  RecordWriter records;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::u16string name = ToUtf16(sheets[i].tab.name);
    Bytes tab = Bytes().U32(offset).U8(sheets[i].tab.hidden).U8(0);
    records.Add(RecordType::kBoundSheet, tab.U8(name.size()).Characters(name));
    // Bodies of 500 and 300 bytes from offset 2000 begin at 2000 and 2500.
    offset += bodies[i].Size();
  }
  return records;
}

class Writer {
 public:
  RecordWriter SheetRecords(const SheetToWrite& sheet) {
    const auto rows = AtMost(sheet.content->Rows(), kRowLimit);
    RecordWriter records;
    records.AddBof(Substream::kWorksheet);
    AddColumns(AtMost(sheet.content->Columns(), kColumnLimit), records);
    records.Add(RecordType::kDimensions, Dimensions(rows));
    for (std::size_t row = 0; row < rows.size(); ++row) {
      for (const Cell& cell : rows[row]) {
        // CheckFits has refused values out here, so what is dropped is formatting.
        if (cell.column <= kColumnLimit) AddCell(row, cell, records);
      }
    }
    comments_.AddComments(*sheet.content, records);
    records.Add(RecordType::kWindow2, SheetWindow(sheet.tab.active));
    records.Add(RecordType::kSelection, Bytes().U8(3).Zeros(6).U16(1).Zeros(6));  // A1 alone.
    records.Add(RecordType::kEof);
    return records;
  }

  // The workbook's own records, which stand before and after its directory.
  RecordWriter Head(std::span<const SheetToWrite> sheets) const {
    constexpr std::uint16_t kUtf16 = 1200;
    RecordWriter records;
    records.AddBof(Substream::kGlobals);
    records.Add(RecordType::kCodePage, Bytes().U16(kUtf16));
    records.Add(RecordType::kWindow1, WorkbookWindow(sheets));
    records.Add(RecordType::kDateMode, Bytes().U16(0));
    styles_.AddTo(records);
    return records;
  }

  RecordWriter Tail() const {
    RecordWriter records;
    comments_.AddDrawingGroup(records);
    strings_.AddTo(records);
    records.Add(RecordType::kEof);
    return records;
  }

 private:
  void AddColumns(std::span<const Column> columns, RecordWriter& records) {
    constexpr std::uint16_t kOwnWidth = 0x0002;
    records.Add(RecordType::kDefColWidth, Bytes().U16(8));
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // A plain column needs no record, as kDefColWidth covers it, and takes no place in styles_.
      if (columns[i] == Column{}) continue;
      Bytes column = Bytes().U16(i).U16(i).U16(std::lround(columns[i].width * kWidthUnitsPerDigit));
      column.U16(styles_.IndexOf(columns[i].style)).U16(kOwnWidth).U16(0);
      records.Add(RecordType::kColInfo, column);
    }
  }

  void AddCell(std::size_t row, const Cell& cell, RecordWriter& records) {
    // Rows come counted from 0 and columns from 1, so B1 is stored as 0 and 1.
    Bytes data = Bytes().U16(row).U16(cell.column - 1).U16(styles_.IndexOf(cell.style));
    // Tested before the kinds, so an empty cell of any kind keeps its style and nothing else.
    if (cell.text.IsEmpty()) return records.Add(RecordType::kBlank, data);
    switch (cell.kind) {
      case ValueKind::kText:
        // strings_ keeps a view of the text, so the sheet's content must stay unchanged until Tail
        // has run.
        return records.Add(RecordType::kLabelSst, data.U32(strings_.IndexOf(cell.text.View())));
      case ValueKind::kBool:
        // The last byte tells a bool, 0, from an error code, 1, as ReadBoolOrError expects.
        return records.Add(RecordType::kBoolErr, data.U8(NumberOf(cell) != 0).U8(0));
      case ValueKind::kError:
        return records.Add(RecordType::kBoolErr, data.U8(ErrorCode(cell.text.View())).U8(1));
      default:
        return records.Add(RecordType::kNumber, data.F64(NumberOf(cell)));
    }
  }

  StringTable strings_;
  StyleTable styles_;
  CommentWriter comments_;
};

}  // namespace

void Write(std::span<const SheetToWrite> sheets, PendingFile& file) {
  for (const SheetToWrite& sheet : sheets) CheckFits(sheet);

  Writer writer;
  std::vector<RecordWriter> bodies;
  for (const SheetToWrite& sheet : sheets) bodies.push_back(writer.SheetRecords(sheet));
  const RecordWriter head = writer.Head(sheets);
  const RecordWriter tail = writer.Tail();
  // The offset takes four bytes whatever its value, so a directory built from 0 already has the
  // final size.
  const std::size_t globals_size = head.Size() + Directory(sheets, bodies, 0).Size() + tail.Size();
  const RecordWriter directory = Directory(sheets, bodies, globals_size);

  // The views point into head, directory, tail and bodies, which must live until the stream is
  // written. Their order has to match the offsets: the globals first, then the sheets as Directory
  // counted them.
  std::vector<std::string_view> pieces = {head.View(), directory.View(), tail.View()};
  for (const RecordWriter& body : bodies) pieces.push_back(body.View());
  WriteWorkbookStream(pieces, file);
}

}  // namespace tav::excel::xls
