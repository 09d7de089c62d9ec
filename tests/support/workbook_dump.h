#pragma once

// A workbook file as programs other than ours read it: openpyxl an .xlsx, xlrd an .xls.
//
// workbook_dump.py prints these lines, their fields separated by tabs:
//   format   xlsx | xls
//   sheet    name    active | visible | hidden         (the lines below belong to this sheet)
//   column   letters width, number format
//   cell     A1      text | number | bool | date | error | formula, value
//   fill     A1      RRGGBB
//   style    A1      font size, thin (four sides in the automatic color) | none, number format
//   comment  A1      text
//   box      A1      hidden | visible, width, height   (of the comment, in points)

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav::test {

struct SheetDump {
  using ByName = std::map<std::string, std::string>;  // Of a cell, such as "B2", or of a column.

  std::string name;
  bool hidden = false;
  bool active = false;

  std::vector<std::vector<std::string>> rows;  // The used range, with "" for an empty cell.
  ByName values;
  ByName kinds;           // "text", "number", ...
  ByName fills;           // "FFFF00"
  ByName styles;          // "9 thin @"
  ByName comments;        // The text.
  ByName comment_boxes;   // "hidden 94 126"
  ByName column_formats;  // "@"
  std::map<std::string, int> column_widths;
};

struct WorkbookDump {
  std::string format;  // "xlsx" or "xls", by the content.
  std::vector<SheetDump> sheets;

  std::vector<std::string> SheetNames() const;
  const SheetDump& Sheet(std::string_view name) const;  // Throws when there is none.
};

// Throws when the file cannot be read.
WorkbookDump DumpWorkbook(std::string_view path);

}  // namespace tav::test
