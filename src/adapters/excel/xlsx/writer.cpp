/*
 * Writes sheets to a new .xlsx file through libxlsxwriter, in its mode of constant memory. Write
 * hands the sheets to a Writer in order, each with its columns and comments first and then its
 * rows from top to bottom, and calls Finish, which closes the book and checks the file. A RowSpool
 * for each sheet watches the temporary file behind it. An error at any step leaves as an
 * exception, and the Writer's members then release the book and the spools.
 */
#include "adapters/excel/xlsx/writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <xlsxwriter.h>

#include "adapters/excel/error_value.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/number_format.h"
#include "adapters/excel/palette.h"
#include "adapters/excel/xlsx/completeness.h"
#include "adapters/excel/xlsx/row_spool.h"
#include "adapters/excel/xlsx/strings.h"
#include "common/path.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

void Check(lxw_error result) {
  if (result != LXW_NO_ERROR) ThrowRefused(Concat("无法写入工作簿(", lxw_strerror(result), ")"));
}

// Turns the null that a C function returns when memory runs out into an exception.
template <class T>
T* Allocated(T* object) {
  if (!object) throw std::bad_alloc();
  return object;
}

std::uint16_t Pixels(double points) {
  return static_cast<std::uint16_t>(std::lround(points / kPointsPerPixel));
}

void Describe(Style style, lxw_format* format) {
  // At 20 twips to a point, 220 becomes 11 points.
  format_set_font_size(format, static_cast<double>(style.font_twips) / kTwipsPerPoint);
  format_set_num_format(format, FormatCode(style.number_format));
  if (style.bordered) format_set_border(format, LXW_BORDER_THIN);
  // Must come before the palette is used: colour indexes start at 1, so index 1 is entry 0 of the
  // array.
  if (style.color_index == kNoFill) return;
  const Rgb color = kDefaultPalette[style.color_index - 1];
  format_set_pattern(format, LXW_PATTERN_SOLID);
  format_set_bg_color(format, color == 0 ? Rgb{LXW_COLOR_BLACK} : color);  // Zero means none.
}

class Writer {
 public:
  explicit Writer(const std::string& path) : path_(path), folder_(path::Parent(path)) {
    // The temporary files go to the folder of the new file; a path without a folder means the
    // current one.
    if (folder_.empty()) folder_ = ".";
    // In constant memory each row goes to disk when the next begins, its texts inline.
    lxw_workbook_options options = {.constant_memory = LXW_TRUE, .tmpdir = folder_.data()};
    book_.reset(Allocated(workbook_new_opt(path.c_str(), &options)));
  }

  void Add(const SheetToWrite& sheet) {
    StartSheet(sheet.tab);
    WriteColumns(sheet.content->Columns());
    // In constant memory there is no way back to a row once the next has begun, so comments, which
    // may belong to any row, come before the first cell.
    for (const auto& [position, comment] : sheet.content->Comments())
      WriteComment(position, comment);
    lxw_row_t row = 0;
    for (const MemorySheet::Row& cells : sheet.content->Rows()) {
      for (const Cell& cell : cells) WriteCell(row, cell);
      // Stops at a row soon after the disk fails, instead of going on to the end of the sheet.
      spools_.back().ThrowIfFailed();
      // An empty row still counts, or the rows below it would move up.
      ++row;
    }
  }

  void Finish() {
    EscapeSheetNames();
    // workbook_close frees the book even when it fails, so book_ must give it up first.
    const lxw_error result = workbook_close(book_.release());
    std::vector<std::uint64_t> row_bytes;
    for (const RowSpool& spool : spools_) {
      // Checked before `result`, so that the error of the disk itself is reported rather than a
      // general one. The sizes are final only now that the library has closed the streams.
      spool.ThrowIfFailed();
      row_bytes.push_back(spool.Size());
    }
    if (result != LXW_NO_ERROR) ThrowWriteIncomplete();
    CheckComplete(path_, row_bytes);
  }

 private:
  void StartSheet(const SheetTab& tab) {
    Check(workbook_validate_sheet_name(book_.get(), tab.name.c_str()));
    sheet_ = workbook_add_worksheet(book_.get(), tab.name.c_str());
    if (!sheet_) ThrowWriteIncomplete();
    // The spool has to be in place before the first cell, or some bytes would pass it uncounted.
    spools_.emplace_back(*sheet_);
    if (tab.hidden) worksheet_hide(sheet_);
    if (tab.active) worksheet_activate(sheet_);
    // The exchange runs for visible sheets only, so the first of them becomes the first tab shown:
    // with one hidden sheet and then two visible ones, that is the second sheet.
    if (!tab.hidden && !std::exchange(has_visible_sheet_, true)) worksheet_set_first_sheet(sheet_);
  }

  // Last of all: the library would count the escapes against the length of a name, and it refers
  // to the earlier names whenever a sheet is added.
  void EscapeSheetNames() {
    lxw_worksheet* sheet = nullptr;
    LXW_FOREACH_WORKSHEET(sheet, book_) { Replace(sheet->name, Escaped(sheet->name)); }
  }

  void WriteColumns(std::span<const Column> columns) {
    constexpr double kMargins = 5 / kPixelsPerDigit;  // The library adds them.
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] == Column{}) continue;
      const auto index = static_cast<lxw_col_t>(i);
      // A column narrower than the margins would come out negative, hence the lower limit of 0.
      const double width = std::max(columns[i].width - kMargins, 0.0);
      Check(worksheet_set_column(sheet_, index, index, width, FormatOf(columns[i].style)));
    }
  }

  void WriteComment(Position position, const Comment& comment) {
    lxw_comment_options options = {.visible = LXW_COMMENT_DISPLAY_HIDDEN,
                                   .width = Pixels(comment.size.width),
                                   .height = Pixels(comment.size.height)};
    // Positions here start at 1 and the library's at 0, so A1 is passed as 0, 0.
    Check(worksheet_write_comment_opt(sheet_, position.row - 1,
                                      static_cast<lxw_col_t>(position.column - 1),
                                      Escaped(comment.text), &options));
  }

  void WriteCell(lxw_row_t row, const Cell& cell) {
    const auto column = static_cast<lxw_col_t>(cell.column - 1);
    lxw_format* format = FormatOf(cell.style);
    // An empty cell is written for its format, whatever its kind.
    if (cell.text.IsEmpty()) return Check(worksheet_write_blank(sheet_, row, column, format));
    switch (cell.kind) {
      case ValueKind::kText:
        return WriteText(row, column, cell.text.View(), format);
      case ValueKind::kBool:
        return Check(worksheet_write_boolean(sheet_, row, column, NumberOf(cell) != 0, format));
      case ValueKind::kError:
        return WriteError(row, column, cell.text.View(), format);
      default:
        return Check(worksheet_write_number(sheet_, row, column, NumberOf(cell), format));
    }
  }

  void WriteText(lxw_row_t row, lxw_col_t column, std::string_view text, lxw_format* format) {
    const char* escaped = Escaped(text);
    // The library would count the escapes against the length of a cell, which Excel does not.
    const bool too_long = escaped_.size() > kMaxCellLength;
    Check(worksheet_write_string(sheet_, row, column, too_long ? "-" : escaped, format));
    // The cell waits in `array` until the next row begins, so its placeholder must be exchanged
    // right away.
    if (too_long) Replace(sheet_->array[column]->u.string, escaped);
  }

  // The library has no error cells, but a formula can be an error value and nothing else.
  void WriteError(lxw_row_t row, lxw_col_t column, std::string_view name, lxw_format* format) {
    const std::string known(ErrorName(ErrorCode(name)));
    // The name serves as both the formula and its stored result. When the file is read again,
    // SheetHandler::AddText turns that pair back into an error cell.
    Check(worksheet_write_formula_str(sheet_, row, column, known.c_str(), format, known.c_str()));
  }

  lxw_format* FormatOf(Style style) {
    // Equal styles share one format, which belongs to the book. The reference is to the entry in
    // the map, so filling it in stores it for the next cell.
    lxw_format*& format = formats_[style];
    if (!format) {
      format = Allocated(workbook_add_format(book_.get()));
      Describe(style, format);
    }
    return format;
  }

  // Valid until the next call.
  const char* Escaped(std::string_view text) {
    Escape(text, escaped_);
    return escaped_.c_str();
  }

  // Changes a text that the library owns.
  static void Replace(char*& text, const char* replacement) {
    // The copy is made before the exchange, so if memory runs out the old text is still in place.
    // strdup and free match how the library handles its own strings.
    std::free(std::exchange(text, Allocated(strdup(replacement))));
  }

  std::string path_;
  std::string folder_;
  // A deque does not move its elements as it grows, and the streams hold the addresses of the
  // spools. Declared before book_, the spools are destroyed after it, so the streams are still
  // open while the book is freed.
  std::deque<RowSpool> spools_;
  std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> book_{nullptr, lxw_workbook_free};
  lxw_worksheet* sheet_ = nullptr;
  bool has_visible_sheet_ = false;
  std::map<Style, lxw_format*> formats_;
  std::string escaped_;
};

}  // namespace

void Write(std::span<const SheetToWrite> sheets, const std::string& path) {
  Writer writer(path);
  for (const SheetToWrite& sheet : sheets) writer.Add(sheet);
  writer.Finish();
}

}  // namespace tav::excel::xlsx
