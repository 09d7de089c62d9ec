/*
 * Turns one sheet row into a DataRow, cell by cell from left to right, following column plans made
 * once in the constructor. A cell passes the error check, display rule, column role, width check,
 * required check and conversion in that order. Cells influence later ones through the row: the
 * name feeds the help code, and the detail flag decides whether required cells may be empty, so
 * the order of the columns matters.
 */
#include "workbook/cell_check.h"

#include <utility>

#include "common/number.h"
#include "common/text.h"
#include "session/ansi_text.h"
#include "workbook/help_code.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

constexpr std::int32_t kHelpCodeWidth = 20;
constexpr std::int32_t kCostingMethodOffset = 3;

// An empty cell means a group and is no fault; only text outside both word lists gives none. "
// TRUE " is trimmed and lowered, and so means a detail.
std::optional<Detail> ParseDetail(std::string_view text) {
  const std::string word = ToLower(Trim(text));
  if (word == "true" || word == "是" || word == "1") return Detail::kDetail;
  if (word.empty() || word == "false" || word == "否" || word == "0") return Detail::kGroup;
  return std::nullopt;
}

// The number is written back as text because the field is a text, so the record gets the parsed
// number's spelling and not the cell's.
std::optional<Value> WholeNumberText(std::string_view text) {
  const std::optional<std::int32_t> number = ParseInt(text);
  return number ? std::optional<Value>(std::to_string(*number)) : std::nullopt;
}

}  // namespace

CellCheck::CellCheck(const DataSheet& sheet, const PageHeader& page)
    : sheet_(sheet), page_(page), columns_(PlanColumns(sheet, page)) {
  if (sheet.of_class.IsItem(item_class::kMaterial)) {
    service_column_ = RowField(page, "FErpClsID_FName").SheetColumn();
  }
}

DataRow CellCheck::ReadRow(std::int32_t number) {
  DataRow row(number, page_);
  // Settled before the cells are read, because ReadCell needs it for every column, including those
  // to the left of this one.
  row.is_service = service_column_ > 0 && sheet_.cells.Text(number, service_column_) == "服务";
  // One index serves plans, cells and record alike. The record may be longer: fields without a
  // column stay Null here and are left to the rules.
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    ReadCell(row, columns_[i], row.cells[i], row.record[i]);
  }
  return row;
}

void CellCheck::ReadCell(DataRow& row, const ColumnPlan& column, DataCell& cell, Value& value) {
  // The row of a service takes the planned value whatever the cell holds, so even an Excel error
  // in that cell is ignored.
  const bool is_fixed = row.is_service && column.service_value;
  if (!is_fixed && sheet_.cells.IsError(row.number, column.number)) {
    sheet_.faults.Report(fault_text::NotConvertible(row.number, column.number));
    cell.faulty = true;
    return;
  }

  const std::string_view raw = sheet_.cells.Text(row.number, column.number);
  std::string text(column.rule.GetImpCaseValue(raw));
  bool sound = ApplyRole(row, column, text);
  // Runs even after the role has failed, so one cell can have both faults reported. It measures
  // the raw text, before the display rule has changed it.
  if (!CheckWidth(row, column, raw)) sound = false;
  if (is_fixed) {
    // Comes after the role and so wins over it: on a service, FBatchManager ends as 0 even if the
    // costing method has just made it 1.
    text = *column.service_value;
  } else if (sound && column.role != ColumnRole::kBaseUnit) {
    // Must run before the word Null is emptied, since that word satisfies a required column and an
    // empty cell does not.
    sound = CheckMustSelectValue(row, column, text);
    if (IsNullWord(text)) text.clear();
  }
  cell.text = StripControlChars(text);

  // Blanks alone make an empty text, but no number, flag or date.
  const std::string_view content = column.type == AdoType::kVarWChar ? cell.text : text;
  // Skipped once a check has failed, so that the cell does not get a conversion fault on top. The
  // value then stays the Null that the row began with.
  std::optional<Value> converted = sound ? Convert(row, column, content) : std::nullopt;
  cell.faulty = !converted;
  if (converted) value = std::move(*converted);
  if (column.role == ColumnRole::kAccount && !text.empty()) CheckAccount(row, column, text);
}

bool CellCheck::ApplyRole(DataRow& row, const ColumnPlan& column, std::string& text) {
  switch (column.role) {
    case ColumnRole::kNumber:
      row.FNumber = StripControlChars(text);
      return CheckFilled(row, column, row.FNumber);
    case ColumnRole::kName:
      row.FName = StripControlChars(text);
      return CheckFilled(row, column, row.FName);
    case ColumnRole::kDetail:
      return ReadDetail(row, column, text);
    case ColumnRole::kHelpCode:
      // Uses the name read so far, so the name column has to stand to the left of this one. A code
      // that was typed in is kept.
      if (text.empty()) text = LeftAnsiBytes(GetPY(row.FName), kHelpCodeWidth);
      return true;
    case ColumnRole::kMobileNumber:
      row.mobile_number = StripControlChars(text);
      return true;
    case ColumnRole::kBatchManager:
      // Read straight from the sheet, as the column further right has not been processed yet: for
      // column 10 this is column 13.
      if (sheet_.cells.Text(row.number, column.number + kCostingMethodOffset) == "分批认定法") {
        text = "1";
      }
      return true;
    default:
      return true;
  }
}

bool CellCheck::CheckFilled(const DataRow& row, const ColumnPlan& column, std::string_view text) {
  if (!text.empty()) return true;
  ReportByCaption(row, column, "为必填字段，不允许为空！");
  return false;
}

bool CellCheck::ReadDetail(DataRow& row, const ColumnPlan& column, std::string& text) {
  const std::optional<Detail> detail = ParseDetail(text);
  // An unreadable flag counts as a group, which spares the row further faults about required
  // cells.
  row.detail = detail.value_or(Detail::kGroup);
  if (!detail) {
    ReportByCaption(row, column, "为非法数值，请填[是]或[否]！");
    return false;
  }
  // Reduces every accepted spelling to two words, so the conversion need not know them all.
  text = row.detail == Detail::kDetail ? "True" : "False";
  return true;
}

// Three Chinese characters take 9 bytes in UTF-8 but 6 in code page 936. With a width of 6 they
// fail the quick comparison and pass once measured.
bool CellCheck::CheckWidth(const DataRow& row, const ColumnPlan& column, std::string_view raw) {
  // No text is wider in code page 936 than in UTF-8, so most need not be measured.
  if (!column.width || raw.size() <= *column.width ||
      std::cmp_less_equal(AnsiByteWidth(raw), *column.width)) {
    return true;
  }
  ReportByCaption(
      row, column,
      column.precision > 0 ? Concat("超长,只允许", column.precision, "个字符！") : "超长");
  return false;
}

bool CellCheck::CheckMustSelectValue(const DataRow& row, const ColumnPlan& column,
                                     std::string_view text) {
  // Only a group is excused. A required cell must be filled while the flag is still unstated, as
  // it is to the left of FDetail or on a sheet without that column.
  const bool excused =
      row.detail == Detail::kGroup || (row.is_service && column.optional_for_service);
  if (!column.required || excused || !text.empty()) return true;
  sheet_.faults.Report(fault_text::Required(row.number, column.number));
  return false;
}

std::optional<Value> CellCheck::Convert(const DataRow& row, const ColumnPlan& column,
                                        std::string_view text) {
  std::optional<Value> value = column.role == ColumnRole::kUnitGroupId
                                   ? WholeNumberText(text)
                                   : NormalizeCellValue(column.type, text);
  if (!value) sheet_.faults.Report(fault_text::NotConvertible(row.number, column.number));
  return value;
}

void CellCheck::CheckAccount(const DataRow& row, const ColumnPlan& column,
                             std::string_view number) {
  // The first account number looked up loads the whole list, so a sheet without any never reads
  // it.
  const AccountList::Account* account = accounts_.Find(number);
  if (!account) {
    ReportByCaption(row, column, "不存在！");
  } else if (!account->FDetail) {
    ReportByCaption(row, column, "不是最明细科目！");
  }
}

void CellCheck::ReportByCaption(const DataRow& row, const ColumnPlan& column,
                                std::string_view ending) {
  sheet_.faults.ReportRow(row.number, ColumnLetter(column.number), "列【",
                          sheet_.cells.Text(kHeaderRow, column.number), "】", ending);
}

}  // namespace tav
