/*
 * Checks an income and expense category sheet and hands its sound rows on for import. The header
 * comes first: it shows which field stands in which column, and a fault there ends the check
 * before a row is read. Each row is then turned into its stored form and checked. One running
 * fault count tells both whether a row is sound and whether the whole sheet is, so a faulty row is
 * left out while the rows after it are still checked.
 */
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "common/platform/platform.h"
#include "common/value.h"
#include "dataservice/wizard_log.h"
#include "session/ansi_text.h"
#include "workbook/account_list.h"
#include "workbook/display_rule.h"
#include "workbook/in_out_type.h"
#include "workbook/in_out_type_sheet.h"
#include "workbook/sheet_faults.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

// A dotted number has no empty segment.
bool IsValidCode(std::string_view code) {
  // For example, 1.01 passes, while 1..01 has an empty piece between its dots and fails.
  return std::ranges::none_of(Split(code, "."), &std::string_view::empty);
}

// A caption may belong to a wizard row outside the data fields; such a column is refused like an
// unknown one.
bool IsDataColumn(const WizardRow& row) {
  return std::ranges::any_of(kInOutTypeFields,
                             [&](auto field) { return EqualsNoCase(row.FFieldName, field); });
}

// The checks of one category sheet. Its faults go to the import log alone.
class CategorySheetCheck {
 public:
  CategorySheetCheck(const Worksheet& sheet, std::string_view name) : sheet_(sheet), name_(name) {}

  bool Passed() const { return fault_count_ == 0; }

  // Learns the columns, which may stand in any order, from their captions.
  void CheckHeader(const WizardRows& wizard_rows) {
    if (sheet_.UsedRows() < kFirstDataRow) {
      Report(fault_text::kNoData, kCrLf);
    } else if (sheet_.UsedColumns() != std::ssize(kInOutTypeFields)) {
      // ReadRow looks its cells up by field. The exact column count, together with the caption
      // checks, is what gives each field a column of its own.
      Report(fault_text::kColumnCount, kCrLf);
    } else {
      CheckCaptions(wizard_rows);
    }
  }

  // None for a row with a fault.
  std::optional<InOutTypeRow> ReadRow(std::int32_t row) {
    // The faults of this row are those counted from here on. Missing or unreadable cells end it at
    // once; the checks after that all run, so one pass reports each of their faults.
    const std::int32_t earlier_faults = fault_count_;
    const Dictionary cells = ReadCells(row);
    if (fault_count_ > earlier_faults) return std::nullopt;

    const std::string number = cells["FNumber"].ToText();
    // The display rule has already turned the word into its code, such as 收入 into 1. A word that
    // the rule does not list arrives unchanged and is refused below.
    const std::string kind = cells["FParentID"].ToText();
    if (!IsValidCode(number)) ReportRow(row, "【收支类别编码】格式不正确！", kCrLf);
    if (kind != "1" && kind != "2") ReportRow(row, "【所属类别】必须为[收入]或者[支出]！", kCrLf);
    const std::int32_t account_id = AccountId(row, cells["FAcctId"].ToText());
    if (fault_count_ > earlier_faults) return std::nullopt;
    return InOutTypeRow{number, cells["FName"].ToText(), cells["FParentID"].ToInt(), account_id,
                        row};
  }

 private:
  struct SheetColumn {
    std::string field_name;
    DisplayRule rule;
  };

  template <class... Pieces>
  void Report(const Pieces&... pieces) {
    WriteWizardLog(SheetMessage(name_, pieces...), kImportLog);
    ++fault_count_;
  }

  template <class... Pieces>
  void ReportRow(std::int32_t row, const Pieces&... pieces) {
    Report("第", row, "行，", pieces...);
  }

  void CheckCaptions(const WizardRows& wizard_rows) {
    // Once a caption has been repeated, every further known one is reported with it.
    bool repeated = false;
    for (std::int32_t column = 1; column <= sheet_.UsedColumns(); ++column) {
      const WizardRow* row = wizard_rows.OfCaption(sheet_.Text(kHeaderRow, column));
      if (!row || !IsDataColumn(*row)) {
        Report("第", ColumnLetter(column), "列标题不正确，与模板不一致！", kCrLf);
        // This leaves columns_ shorter than the sheet, so its positions no longer match the
        // sheet's columns. The fault just reported keeps rows from being read with it.
        continue;
      }
      if (std::ranges::count(columns_, row->FFieldName, &SheetColumn::field_name) > 0) {
        repeated = true;
      }
      if (repeated) Report(fault_text::RepeatedCaption(column), kCrLf);
      columns_.push_back({row->FFieldName, DisplayRule(row->FFieldName, wizard_rows)});
    }
  }

  // The stored form of each cell, by field.
  Dictionary ReadCells(std::int32_t row) {
    Dictionary cells;
    std::int32_t column = 0;
    // The entries stand in sheet order, one per column, so counting along them gives the column of
    // each cell.
    for (const auto& [field_name, rule] : columns_) {
      const std::string_view text = Trim(sheet_.Text(row, ++column));
      if (text.empty()) Report(fault_text::Required(row, column), kCrLf);
      if (sheet_.IsError(row, column)) Report(fault_text::NotConvertible(row, column), kCrLf);
      cells.Set(field_name, rule.GetImpCaseValue(text));
    }
    return cells;
  }

  std::int32_t AccountId(std::int32_t row, std::string_view number) {
    const AccountList::Account* account = accounts_.Find(number);
    if (account && account->FDetail) return account->FAccountID;
    ReportRow(row, "对应科目代码【", number, account ? "】不是最明细科目！" : "】不存在！");
    // Reached only after a fault has been reported, so ReadRow drops the row and this 0 never gets
    // into a result.
    return 0;
  }

  const Worksheet& sheet_;
  std::string_view name_;
  std::vector<SheetColumn> columns_;
  AccountList accounts_;
  std::int32_t fault_count_ = 0;
};

}  // namespace

bool clsInOutType::ImportDataCheck(std::string_view sDsn, std::string_view sFileName,
                                   std::string_view sPageName,
                                   std::vector<InOutTypeRow>& vecDataInfo, bool bOverride) {
  const WizardRows wizard_rows = ReadInOutTypeWizardRows(sDsn);
  // The sheet is a reference obtained from this workbook, and the check keeps using it, so the
  // workbook stays open until the last row is read.
  const std::unique_ptr<Workbook> book = CurrentPlatform().excel.Open(sFileName);
  const Worksheet& sheet = book->Sheet(sPageName);

  CategorySheetCheck check(sheet, sPageName);
  check.CheckHeader(wizard_rows);
  if (!check.Passed()) return false;

  clsImpAndExp categories;
  for (std::int32_t number = kFirstDataRow; number <= sheet.UsedRows(); ++number) {
    std::optional<InOutTypeRow> row = check.ReadRow(number);
    // Without bOverride, a category that already exists is passed over without a fault, so the
    // sheet can pass although fewer rows were added than it holds.
    if (row && (bOverride || categories.CheckInOutTypeInfo(sDsn, row->FNumber) == 0)) {
      vecDataInfo.push_back(std::move(*row));
    }
  }
  // Sound rows remain in vecDataInfo even when this is false; the result, not the vector, tells
  // whether the sheet passed.
  return check.Passed();
}

}  // namespace tav
