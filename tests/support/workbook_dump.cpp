/*
 * Runs a Python script on a workbook and parses the lines it prints into a WorkbookDump. A sheet
 * line opens a new SheetDump, and the lines after it fill the last one opened, so the parser
 * depends on their order. A cell is stored twice, by name in the maps and by position in the rows.
 */
#include "support/workbook_dump.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "common/text.h"

namespace tav::test {
namespace {

// Quotes a word for the shell. A quote inside closes the string, adds an escaped quote and opens
// it again, so it's becomes 'it'\''s'.
std::string ShellWord(std::string_view text) {
  return Concat('\'', ReplaceAll(text, "'", "'\\''"), '\'');
}

std::string RunScript(std::string_view path) {
  const std::string command = Concat("/usr/bin/python3 ", ShellWord(TAV_WORKBOOK_DUMP_SCRIPT), ' ',
                                     ShellWord(ReplaceAll(path, "\\", "/")));
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // The character is kept as an int, so that the byte 0xFF is not taken for the end of the output.
  for (int c = 0; pipe && (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
  // The exit status is known only at pclose, so the output of a script that failed halfway is
  // dropped, not parsed.
  if (!pipe || pclose(pipe) != 0) throw std::runtime_error(Concat("failed: ", command));
  return output;
}

std::string Unescaped(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      text += field[i];
    } else if (const char mark = field[++i]; mark == 'x') {
      text += static_cast<char>(std::stoi(std::string(field.substr(i + 1, 2)), nullptr, 16));
      // Skips the two hex digits; the loop's own step then moves past the second one.
      i += 2;
    } else {
      text += mark == 't' ? '\t' : mark == 'n' ? '\n' : mark == 'r' ? '\r' : mark;
    }
  }
  return text;
}

// Letters count in base 26 with A as 1, so AA10 gives column 26 * 1 + 1 = 27 and row 10. The rows
// stay a rectangle: a new row starts at the current width, and a new column widens them all.
void PutIntoRows(const std::string& cell, const std::string& value, SheetDump& sheet) {
  std::size_t column = 0;
  std::size_t letters = 0;
  for (; !IsDigit(cell[letters]); ++letters) column = 26 * column + (cell[letters] - 'A' + 1);
  const std::size_t row = std::stoul(cell.substr(letters));

  auto& rows = sheet.rows;
  const std::size_t width = rows.empty() ? 0 : rows.front().size();
  if (row > rows.size()) rows.resize(row, std::vector<std::string>(width));
  if (column > width) {
    for (auto& cells : rows) cells.resize(column);
  }
  rows[row - 1][column - 1] = value;
}

void AddToSheet(const std::vector<std::string>& fields, SheetDump& sheet) {
  const std::string& kind = fields[0];
  const std::string& name = fields[1];
  // Puts the fields after the name back into one string, so 9, thin and @ become "9 thin @".
  const std::string rest = Join(std::span(fields).subspan(2), " ");
  if (kind == "fill") sheet.fills[name] = rest;
  if (kind == "style") sheet.styles[name] = rest;
  if (kind == "comment") sheet.comments[name] = rest;
  if (kind == "box") sheet.comment_boxes[name] = rest;
  if (kind == "column") {
    sheet.column_widths[name] = std::stoi(fields[2]);
    sheet.column_formats[name] = fields[3];
  }
  if (kind == "cell") {
    sheet.kinds[name] = fields[2];
    sheet.values[name] = fields[3];
    PutIntoRows(name, fields[3], sheet);
  }
}

}  // namespace

std::vector<std::string> WorkbookDump::SheetNames() const {
  std::vector<std::string> names(sheets.size());
  std::ranges::transform(sheets, names.begin(), &SheetDump::name);
  return names;
}

// The reference points into this dump, so the dump must outlive it.
const SheetDump& WorkbookDump::Sheet(std::string_view name) const {
  const auto sheet = std::ranges::find(sheets, name, &SheetDump::name);
  if (sheet == sheets.end()) throw std::runtime_error(Concat("no sheet named ", name));
  return *sheet;
}

WorkbookDump DumpWorkbook(std::string_view path) {
  WorkbookDump dump;
  const std::string output = RunScript(path);
  for (const std::string_view line : Split(output, "\n")) {
    std::vector<std::string> fields;
    // Splits before it unescapes, so that an escaped tab inside a value does not start a new
    // field.
    for (const std::string_view field : Split(line, "\t")) fields.push_back(Unescaped(field));
    if (fields.empty()) continue;
    if (fields[0] == "format") {
      dump.format = fields[1];
    } else if (fields[0] == "sheet") {
      dump.sheets.push_back(
          {.name = fields[1], .hidden = fields[2] == "hidden", .active = fields[2] == "active"});
    } else {
      AddToSheet(fields, dump.sheets.back());
    }
  }
  return dump;
}

}  // namespace tav::test
