#pragma once

// Workbooks, with the rules of Excel that the wizard relies on. Rows and columns count from 1.
// Whatever is refused or fails throws Error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// From the first cell to the last, both included.
struct CellRange {
  std::int32_t first_row = 1;
  std::int32_t first_column = 1;
  std::int32_t last_row = 1;
  std::int32_t last_column = 1;
};

struct CommentSize {  // In points.
  double width = 0;
  double height = 0;
};

inline constexpr std::int32_t kNoColorIndex = -4142;

class Worksheet {
 public:
  virtual ~Worksheet() = default;

  // The last row and column that hold a value; 1 on an empty sheet.
  virtual std::int32_t UsedRows() const = 0;
  virtual std::int32_t UsedColumns() const = 0;

  // The cell's value as Value::ToText writes it, "" for an empty cell, and the likes of "#N/A" for
  // an error value. Valid until the sheet changes.
  virtual std::string_view Text(std::int32_t row, std::int32_t column) const = 0;
  virtual bool IsError(std::int32_t row, std::int32_t column) const = 0;
  // The fill as an index of the default palette, or kNoColorIndex.
  virtual std::int32_t ColorIndex(std::int32_t row, std::int32_t column) const = 0;

  // Always stores text, never a formula or a number. Refuses more than 32,767 characters.
  virtual void SetText(std::int32_t row, std::int32_t column, std::string_view text) = 0;
  virtual void SetColorIndex(std::int32_t row, std::int32_t column, std::int32_t index) = 0;
  // A hidden comment, of Excel's default size unless one is given.
  virtual void AddComment(std::int32_t row, std::int32_t column, std::string_view text,
                          std::optional<CommentSize> size) = 0;

  virtual void SetFontSize(const CellRange& range, double points) = 0;
  virtual void SetBorders(const CellRange& range) = 0;  // Thin, continuous, around every cell.
  // For the whole columns from A to `last_column`: the number format "@"; widths to fit.
  virtual void FormatColumnsAsText(std::int32_t last_column) = 0;
  virtual void AutoFit(std::int32_t last_column) = 0;
};

enum class FileFormat { kXls, kXlsx };

// Lives in memory until it is saved; destroying it closes it without saving. Sheet names match
// without regard to case. Cell A1 is the selection of every sheet.
class Workbook {
 public:
  virtual ~Workbook() = default;

  virtual std::vector<std::string> SheetNames() const = 0;

  // Reads the sheet from the file on first use. Throws kOutOfRange when there is no such sheet.
  virtual Worksheet& Sheet(std::string_view name) = 0;

  // Adds a sheet before the active one and activates it. Refuses a name that is empty, taken,
  // longer than 31 characters or holds one of \ / ? * [ ] :
  virtual Worksheet& AddSheet(std::string_view name) = 0;
  virtual void RenameSheet(std::string_view name, std::string_view new_name) = 0;

  // Both refuse the last visible sheet. When the sheet was active, the next visible one becomes so
  // (the one before it when there is none).
  virtual void HideSheet(std::string_view name) = 0;
  virtual void DeleteSheet(std::string_view name) = 0;

  // Saving leaves an old file whole until the new one is complete, and refuses what the format
  // cannot hold. Save writes to the file last opened or saved, in its format. SaveAs without a
  // format follows the extension: .xls, else .xlsx.
  virtual void Save() = 0;
  virtual void SaveAs(std::string_view path, std::optional<FileFormat> format) = 0;
};

// Excel.Application. Where Excel is not installed, every member throws kCannotCreateObject.
class Excel {
 public:
  virtual ~Excel() = default;

  virtual std::string Version() = 0;  // Such as "16.0"; .xlsx needs 12 or later.

  // A new workbook, with the default sheets "Sheet1" to "Sheet3".
  virtual std::unique_ptr<Workbook> Add() = 0;
  // Tells the format by the content and reads only the list of sheets. A file that is missing or
  // is no workbook throws kUnspecified, as does a damaged sheet when it is read.
  virtual std::unique_ptr<Workbook> Open(std::string_view path) = 0;
};

}  // namespace tav
