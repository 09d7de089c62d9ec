#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/excel.h"
#include "common/recordset.h"
#include "dataservice/sql_types.h"
#include "dataservice/wizard_rows.h"
#include "workbook/display_rule.h"
#include "workbook/export_failures.h"
#include "workbook/picture_folders.h"
#include "workbook/sheet_layout.h"
#include "workbook/sub_row_index.h"

namespace tav {

// Writes the rows below the header. A row holds the values of a record, then per column the values
// of its sub-rows, joined, and the name of its picture folder. Whatever cannot be written is
// listed in `failures`, and the other cells are written all the same. A picture that cannot be
// named within its folder costs only itself, and the export log says so.
//
// The format has no way to escape the separator of the sub-rows. A value that holds it is written
// whole, which is no failure, and the export log warns that its cell will not import as it stands.
class RecordCellWriter {
 public:
  // `records` are those of page 1, which `page` lays out. Layouts and recordsets, here and below,
  // must outlive the writer.
  RecordCellWriter(Worksheet& sheet, std::string_view sheet_name, const PageLayout& page,
                   const Recordset& records, const WizardRows& wizard_rows, PictureFolders pictures,
                   ExportFailures& failures);

  // Throws when the sub-rows cannot be tied to their records.
  void AddSubPage(const PageLayout& page, const Recordset& sub_rows);

  // Moves the progress bar by one for each record.
  void WriteRows();

 private:
  // A column of the sheet, bound to the field of a recordset that fills it.
  struct BoundColumn {
    std::int32_t number = 0;
    std::string_view caption;
    std::size_t field = 0;
    ValueKind kind = ValueKind::kText;
    DisplayRule rule;              // Page 1 only.
    bool counts_sub_rows = false;  // The reader takes this cell, when empty, for no sub-row at all.
  };

  struct SubPage {
    bool holds_pictures = false;
    std::vector<BoundColumn> columns;
    SubRowIndex index;
  };

  std::optional<BoundColumn> Bind(const LayoutColumn& column, const Recordset& rows);
  const std::vector<std::string>& RecordKeys();

  void WriteValue(std::int32_t row, const BoundColumn& column, const Record& record);
  void WriteSubPage(std::int32_t row, const SubPage& page, const std::string& record_key);
  std::string WritePictures(std::int32_t row, std::string_view record_key,
                            std::span<const Record> sub_rows) const;
  std::string JoinValues(std::int32_t row, const BoundColumn& column, std::string_view record_key,
                         std::span<const Record> sub_rows);
  void WarnOfSeparator(std::string_view place) const;

  Worksheet& sheet_;
  std::string sheet_name_;
  const PageLayout& record_page_;
  const Recordset& records_;
  PictureFolders pictures_;
  ExportFailures& failures_;
  std::vector<BoundColumn> columns_;
  std::vector<SubPage> sub_pages_;
  std::vector<std::string> record_keys_;  // Read for the first sub-page.
  std::int64_t cells_with_separator_ = 0;
};

}  // namespace tav
