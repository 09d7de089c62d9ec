/*
 * Opens a workbook in two stages. The constructor walks the global records once, up to their kEof,
 * and keeps the sheets, the date system, the styles and the place of the string table. ReadSheet
 * later starts a new record reader at the offset kept for its sheet, and the shared strings are
 * parsed through a callback from the place that was kept.
 */
#include "adapters/excel/xls/reader.h"

#include <optional>
#include <utility>
#include <vector>

#include "adapters/excel/failure.h"
#include "adapters/excel/shared_strings.h"
#include "adapters/excel/sheet_builder.h"
#include "adapters/excel/xls/record_reader.h"
#include "adapters/excel/xls/sheet_reader.h"
#include "adapters/excel/xls/style_reader.h"

namespace tav::excel::xls {
namespace {

class Reader final : public WorkbookReader {
 public:
  explicit Reader(std::string stream) : stream_(std::move(stream)) {
    RecordReader record(stream_, 0);
    if (record.Next() != RecordType::kBof || record.U16() != kBiff8) ThrowForeign();
    StyleReader styles;
    for (RecordType type = record.Next(); type != RecordType::kEof; type = record.Next()) {
      // This advances the same reader that `styles` gets next, so a type read here reaches
      // `styles` with part of its data used up.
      ReadGlobal(type, record);
      styles.Read(type, record);
    }
    styles_ = styles.Styles();
  }

  std::vector<SheetTab> Tabs() const override {
    std::vector<SheetTab> tabs;
    tabs.reserve(sheets_.size());
    for (const Sheet& sheet : sheets_) {
      // Without a kWindow1 record `active_tab_` is empty and no tab is active.
      tabs.push_back({sheet.name, sheet.hidden, sheet.tab_index == active_tab_});
    }
    return tabs;
  }

  // `index` counts the worksheets as Tabs lists them, not all tabs of the file, and is not
  // checked.
  std::unique_ptr<MemorySheet> ReadSheet(std::size_t index) override {
    SheetBuilder builder(styles_, date_system_);
    ReadSheetRecords(RecordReader(stream_, sheets_[index].offset), strings_, builder);
    return builder.Finish();
  }

 private:
  struct Sheet {
    std::string name;
    bool hidden = false;
    std::size_t tab_index = 0;
    std::size_t offset = 0;
  };

  void ReadGlobal(RecordType type, RecordReader& record) {
    if (type == RecordType::kFilePass) ThrowEncrypted();
    if (type == RecordType::kBoundSheet) ReadTab(record);
    // The copy keeps the place where the table's data begins, while `record` moves on.
    if (type == RecordType::kSst) string_table_ = record;
    if (type == RecordType::kDateMode && record.U16() != 0) date_system_ = DateSystem::k1904;
    if (type == RecordType::kWindow1 && !active_tab_) {
      record.Skip(10);
      active_tab_ = record.U16();
    }
  }

  void ReadTab(RecordReader& record) {
    // Tabs of other kinds are counted too, since the active tab is numbered among all of them.
    // With a worksheet, a chart and a worksheet, the kept indexes are 0 and 2.
    Sheet sheet = {.tab_index = tab_count_++, .offset = record.U32()};
    sheet.hidden = (record.U8() & 3) != 0;
    const bool is_worksheet = record.U8() == 0;
    sheet.name = record.Text(record.U8());
    if (is_worksheet) sheets_.push_back(std::move(sheet));
  }

  void ReadStrings(SharedStrings::Table& table) const {
    if (!string_table_) return;
    // Works on a copy, so the kept place stays at the start of the table.
    RecordReader record = *string_table_;
    record.Skip(4);
    // Some programs miscount. A text that is missing is damage once a cell asks for it.
    for (std::uint32_t count = record.U32(); count > 0 && !record.AtEnd(); --count) {
      table.Add(record.Text(record.U16()));
    }
  }

  // `string_table_` holds views into this string, so it must not change while the reader lives.
  std::string stream_;
  std::vector<Sheet> sheets_;
  std::size_t tab_count_ = 0;
  std::optional<std::size_t> active_tab_;
  DateSystem date_system_ = DateSystem::k1900;
  std::vector<Style> styles_;
  std::optional<RecordReader> string_table_;
  // The callback holds `this`, so a Reader must stay where it was built.
  SharedStrings strings_{[this](SharedStrings::Table& table) { ReadStrings(table); }};
};

}  // namespace

std::unique_ptr<WorkbookReader> Open(std::string stream) {
  return std::make_unique<Reader>(std::move(stream));
}

}  // namespace tav::excel::xls
