/*
 * Turns the XML of a worksheet into calls on a SheetBuilder. SheetHandler moves through three
 * states, outside the rows, among them and inside a cell, and what an element means depends on the
 * state. StartCell notes position, style and type, the TextCollector gathers the content, and
 * EndCell decides what kind of cell to add once all of it has arrived.
 */
#include "adapters/excel/xlsx/sheet_reader.h"

#include <optional>

#include "adapters/excel/error_value.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/xlsx/strings.h"
#include "adapters/excel/xlsx/xml.h"
#include "common/date.h"
#include "common/number.h"
#include "common/text.h"

namespace tav::excel::xlsx {
namespace {

enum class CellType { kNumber, kSharedText, kText, kBool, kError, kIsoDate };

CellType ParseCellType(std::string_view text) {
  // The type may be left out, and then the cell is a number.
  if (text.empty() || text == "n") return CellType::kNumber;
  if (text == "s") return CellType::kSharedText;
  if (text == "inlineStr" || text == "str") return CellType::kText;
  if (text == "b") return CellType::kBool;
  if (text == "e") return CellType::kError;
  if (text == "d") return CellType::kIsoDate;
  ThrowDamaged("单元格的类型无效");
}

class SheetHandler final : public XmlHandler {
 public:
  SheetHandler(SharedStrings& strings, SheetBuilder& builder)
      : strings_(strings), builder_(builder) {}

  void OnStart(std::string_view name, const Attributes& attributes) override {
    // Inside a cell all events go to the collector, so no nested element can be taken for a row or
    // a cell.
    if (in_cell_) {
      has_formula_ |= name == "f";
      // An inline string holds over a value, which some programs write as well.
      if (name == "is") content_.Clear();
      content_.OnStart(name, attributes);
    } else if (in_data_) {
      if (name == "c") StartCell(attributes);
      if (name == "row") StartRow(attributes);
    } else {
      in_data_ = name == "sheetData";
      if (name == "col") AddColumns(attributes);
    }
  }

  void OnEnd(std::string_view name) override {
    if (!in_cell_) {
      if (name == "sheetData") in_data_ = false;
      return;
    }
    content_.OnEnd(name);
    if (name == "c") EndCell();
  }

  void OnText(std::string_view piece) override { content_.OnText(piece); }

 private:
  void AddColumns(const Attributes& attributes) {
    builder_.AddColumns(attributes.Unsigned("min").value_or(1),
                        attributes.Unsigned("max").value_or(0),
                        ParseNumber(attributes.Text("width")).value_or(kDefaultColumnWidth),
                        attributes.Unsigned("style").value_or(0));
  }

  // A row or a cell without a reference follows the one before it.
  void StartRow(const Attributes& attributes) {
    // Before the first row the position is 0, so a first row without a number becomes 1.
    const std::int32_t row = attributes.Unsigned("r").value_or(cell_.position.row + 1);
    if (row > kMaxRows) ThrowDamaged("行号超出了工作表的范围");
    // Column 0 lies before the first, so a cell without a reference that opens the row lands in
    // column 1. After a cell at B3, one without a reference is C3.
    cell_.position = {row, 0};
  }

  void StartCell(const Attributes& attributes) {
    if (const std::string_view reference = attributes.Text("r"); !reference.empty()) {
      cell_.position = ParseReference(reference);
    } else {
      ++cell_.position.column;
    }
    cell_.style = attributes.Unsigned("s").value_or(0);
    type_ = ParseCellType(attributes.Text("t"));
    in_cell_ = true;
    has_formula_ = false;
    // The collector is shared by all cells, so the text of the last one must go before this one
    // starts.
    content_.Clear();
  }

  void EndCell() {
    in_cell_ = false;
    // A text is taken as it stands, with its outer spaces and even when empty. The other types are
    // trimmed first, and one with nothing left is no value.
    if (type_ == CellType::kText) return AddText(content_.Text());
    if (const std::string_view value = Trim(content_.Text()); !value.empty())
      return AddValue(value);
    // A formula that was never calculated must not pass for an empty cell.
    if (has_formula_) return builder_.AddError(cell_, "#N/A");
    // A cell without content is still reported, since its style may matter.
    builder_.AddBlank(cell_);
  }

  // libxlsxwriter marks the error value of a formula as a text, in our own files too.
  void AddText(std::string_view text) {
    // Going from name to code and back gives the same text only for the exact name of a known
    // error. A formula with the result "#N/A" becomes an error, while the same text without a
    // formula stays text.
    if (has_formula_ && ErrorName(ErrorCode(text)) == text) return builder_.AddError(cell_, text);
    builder_.AddText(cell_, text);
  }

  void AddValue(std::string_view value) {
    switch (type_) {
      case CellType::kSharedText:
        return builder_.AddSharedText(cell_, strings_.At(Valid(ParseUnsigned(value))));
      case CellType::kBool:
        return builder_.AddBool(cell_, Valid(ParseBool(value)));
      case CellType::kError:
        return builder_.AddError(cell_, value);
      case CellType::kIsoDate:
        return AddIsoDate(value);
      // Numbers are what is left here, as EndCell has dealt with kText.
      default:
        return builder_.AddNumber(cell_, Valid(ParseNumber(value)));
    }
  }

  void AddIsoDate(std::string_view value) {
    // Drops fractions of a second and the zone mark: "2024-05-01T10:30:00.000Z" is parsed as
    // "2024-05-01T10:30:00". Without either character the whole value is kept.
    const auto date = ParseDate(value.substr(0, value.find_first_of(".Z")));
    if (!date || *date < kEmptyDate) return builder_.AddText(cell_, value);  // Or a time alone.
    builder_.AddDate(cell_, DateTextOf(*date));
  }

  template <class T>
  T Valid(const std::optional<T>& value) const {
    if (!value) ThrowDamaged(Concat("单元格", CellName(cell_.position), "的值无效"));
    return *value;
  }

  SharedStrings& strings_;
  SheetBuilder& builder_;
  bool in_data_ = false;
  bool in_cell_ = false;
  FileCell cell_ = {.position = {0, 0}};
  CellType type_ = CellType::kNumber;
  bool has_formula_ = false;
  TextCollector content_;
};

}  // namespace

// Reads the letters as a number in base 26 whose digits run from 1 to 26, then the rest as the
// row. For "AB12", A gives 1, B gives 26 * 1 + 2 = 28, and the row is 12. The loop also ends once
// the column is past the limit, so a long run of letters cannot overflow it.
Position ParseReference(std::string_view reference) {
  Position position = {0, 0};
  for (; !reference.empty() && position.column <= kMaxColumns; reference.remove_prefix(1)) {
    const char letter = ToUpper(reference.front());
    // Leaving here skips remove_prefix, so the first digit is still there for the row.
    if (letter < 'A' || letter > 'Z') break;
    position.column = 26 * position.column + (letter - 'A' + 1);
  }
  // A row that cannot be read becomes 0, which is not on the sheet and so is refused below.
  position.row = ParseUnsigned(reference).value_or(0);
  if (!IsOnSheet(position)) ThrowDamaged("单元格的位置无效");
  return position;
}

void ReadCells(const Archive& archive, const std::string& part, SharedStrings& strings,
               SheetBuilder& builder) {
  SheetHandler handler(strings, builder);
  ParsePart(archive, part, handler);
}

}  // namespace tav::excel::xlsx
