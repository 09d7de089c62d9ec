/*
 * Decides whether the header row of a data sheet fits its class, and works out which field each
 * column holds. The fills of the header cells are counted per page first; the checks of order and
 * number and the split into pages rest on those counts. Then each caption is matched to a field of
 * its page. A fault does not stop the run, so one pass can report several, and the pages are
 * withheld at the end if the sheet has any.
 */
#include "workbook/sheet_header_check.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "common/text.h"
#include "session/ansi_text.h"
#include "workbook/caption_match.h"
#include "workbook/record_rules.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

// The columns that carry one page's colour.
struct ColoredColumns {
  std::int32_t count = 0;
  // The rightmost such column, 0 when the page has none.
  std::int32_t last = 0;
};

std::optional<std::int32_t> PageOfColor(std::int32_t color_index) {
  for (std::int32_t page = 1; page <= kMaxPages; ++page) {
    if (FormatOfPage(page).color_index == color_index) return page;
  }
  return std::nullopt;
}

// A reference of several parts is shown as two columns.
std::int32_t ColumnsOfFields(const WorkbookPage& page) {
  // Nine plain fields and one reference with "FName+FNumber" give 11.
  std::int32_t count = 0;
  for (const auto& [key, field] : page) {
    const bool is_reference = !field["FSrcTableName"].ToText().empty();
    count += is_reference && Contains(field["FExpFieldName"].ToText(), "+") ? 2 : 1;
  }
  return count;
}

bool HasField(const std::vector<Column>& fields, std::string_view name) {
  return std::ranges::any_of(fields,
                             [&](const Column& field) { return EqualsNoCase(field.name, name); });
}

class HeaderCheck {
 public:
  explicit HeaderCheck(const DataSheet& sheet) : sheet_(sheet), faults_(sheet.faults) {}

  std::vector<PageHeader> Run() {
    // Must come first: it fills colored_, which the two checks below and ColumnCount read.
    CheckColors();
    if (!PagesAreInOrder()) faults_.Report("模板列顺序有误，请确认与模板一致！");
    if (!ColumnCountsFit()) faults_.Report(fault_text::kColumnCount);

    std::vector<PageHeader> pages;
    // Pages are taken to lie side by side from column 1. If the order is wrong, these ranges are
    // too, but the fault reported above keeps them from being used.
    std::int32_t first_column = 1;
    for (std::int32_t page = 1; page <= sheet_.page_count; ++page) {
      pages.push_back(CheckCaptions(page, first_column));
      first_column += ColumnCount(page);
    }
    return pages;
  }

 private:
  std::int32_t ColumnCount(std::int32_t page) const { return colored_[PageIndex(page)].count; }

  // Page 2 is for items and accounts, pages 3 and 4 for materials and for sheets with isMoblieCust
  // set.
  bool MayHavePage(std::int32_t page) const {
    const SheetClass& of_class = sheet_.of_class;
    if (page > sheet_.page_count) return false;
    if (page == kRecordPage) return true;
    if (page == 2) return of_class.IsItem() || of_class.IsBaseData(base_class::kAccount);
    return of_class.IsItem(item_class::kMaterial) || sheet_.isMoblieCust;
  }

  // The fields of the page that have no column.
  std::vector<Column> FilledFields(std::int32_t page) const {
    if (page == kRecordPage) return AutoFillFields(sheet_.of_class);
    if (page == 2 && sheet_.of_class.IsBaseData(base_class::kAccount)) {
      return {{"FAccountFNumber"}, {"FAccountFName"}};
    }
    return {{"FNumber"}, {"FName"}};
  }

  void CheckColors() {
    for (std::int32_t column = 1; column <= sheet_.cells.UsedColumns(); ++column) {
      const auto page = PageOfColor(sheet_.cells.ColorIndex(kHeaderRow, column));
      if (!page) {
        faults_.Report("第", ColumnLetter(column), "列标题与模板不一致！");
      } else if (!MayHavePage(*page)) {
        faults_.Report("第", ColumnLetter(column), "列为冗余列或被改变过，无法识别！");
      } else {
        colored_[PageIndex(*page)] = {.count = ColumnCount(*page) + 1, .last = column};
      }
    }
  }

  // The pages are in order when none ends beyond the columns counted so far. With 5 and 2 columns
  // the totals are 5 and 7; if a column of page 2 stands third, page 1 ends at column 6, past its
  // total of 5. A page without columns has 0 as its last and passes.
  bool PagesAreInOrder() const {
    std::int32_t total = 0;
    return std::ranges::all_of(colored_, [&](const ColoredColumns& page) {
      total += page.count;
      return page.last <= total;
    });
  }

  bool ColumnCountsFit() const {
    for (std::int32_t page = 1; page <= sheet_.page_count; ++page) {
      if (!ColumnCountFits(page)) return false;
    }
    return true;
  }

  bool ColumnCountFits(std::int32_t page) const {
    const WorkbookPage* fields = sheet_.schema.FindPage(page);
    if (!fields) return false;
    if (page != kRecordPage && fields->Count() == 0) return true;
    // The filled fields have no column on the sheet, so they make up the difference: 11 columns of
    // fields on page 2, two of them filled, call for 9 coloured ones.
    return ColumnCount(page) + std::ssize(FilledFields(page)) == ColumnsOfFields(*fields);
  }

  PageHeader CheckCaptions(std::int32_t page, std::int32_t first_column) {
    PageHeader header{page, first_column, static_cast<std::size_t>(ColumnCount(page))};
    const WorkbookPage* fields = sheet_.schema.FindPage(page);
    if (!fields) return header;
    const std::vector<Column> filled = FilledFields(page);
    for (std::size_t i = 0; i < header.column_count; ++i) {
      CheckExcelColTitle(header, header.ColumnOf(i), *fields, filled);
    }
    // They go behind the columns, where the readers append their values.
    header.fields.insert(header.fields.end(), filled.begin(), filled.end());
    return header;
  }

  // Adds the field of the column to the page, or reports why it has none.
  void CheckExcelColTitle(PageHeader& header, std::int32_t column, const WorkbookPage& fields,
                          const std::vector<Column>& filled) {
    const std::string_view caption = sheet_.cells.Text(kHeaderRow, column);
    // The set of captions spans the pages, so a caption may not recur on another page either. An
    // empty one counts as repeated from column 2 on; in column 1 the field lookup decides.
    const bool repeated = !captions_.insert(caption).second || (caption.empty() && column > 1);
    std::optional<Column> field = FieldOfCaption(sheet_, header.number, fields, caption);
    // Captions that differ only in case or blanks can still name the same field.
    if (repeated || (field && HasField(header.fields, field->name))) {
      faults_.Report(fault_text::RepeatedCaption(column));
    } else if (!field || HasField(filled, field->name)) {
      faults_.Report(sheet_.wizard_rows.Empty() ? "第" : "第 ", ColumnLetter(column),
                     " 列标题不正确，与模板不一致！");
    } else {
      // Fields are added in column order, so field i belongs to column first_column + i. After a
      // fault this may no longer hold, but then the pages are dropped.
      header.fields.push_back(std::move(*field));
    }
  }

  const DataSheet& sheet_;
  SheetFaults& faults_;
  std::array<ColoredColumns, kMaxPages> colored_;
  std::unordered_set<std::string_view> captions_;
};

}  // namespace

std::optional<std::vector<PageHeader>> CheckHeader(const DataSheet& sheet) {
  std::vector<PageHeader> pages = HeaderCheck(sheet).Run();
  // Also true for faults reported on this sheet before the check.
  if (sheet.faults.Any()) return std::nullopt;
  return pages;
}

}  // namespace tav
