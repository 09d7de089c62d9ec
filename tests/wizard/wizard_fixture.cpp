/*
 * Carries out the steps that the wizard tests share: opening the window for a scripted user,
 * filling it in, clicking a button, and preparing the workbooks and rights that a run meets. Click
 * builds on InWindow and Choose, and the edits of sheets build on EditBook, which opens the test's
 * book, changes it and saves it. Names are turned into rows and columns by IndexOf, so a misspelt
 * one throws instead of hitting the wrong cell. ScriptedExcel wraps the workbooks it hands out so
 * that a test can make their saving fail.
 */
#include "wizard/wizard_fixture.h"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "adapters/excel/failure.h"
#include "common/text.h"
#include "wizard/form.h"

namespace tav::test {
namespace {

// Counts from 0, so callers add the offset of the sheet's first row or column. A missing name
// throws with the names that were there.
std::int32_t IndexOf(const Names& names, std::string_view name) {
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) throw std::out_of_range(Concat(name, " not in ", Join(names, ",")));
  return static_cast<std::int32_t>(found - names.begin());
}

// Fails to save while the disk is full, as the real workbook does on a full disk.
class BookOnScriptedDisk final : public Workbook {
 public:
  // The flag is held by reference, so a disk that fills up after the workbook was opened still
  // stops the save. The ScriptedExcel that owns the flag must therefore outlive its workbooks.
  BookOnScriptedDisk(std::unique_ptr<Workbook> real, const bool& disk_full)
      : real_(std::move(real)), disk_full_(disk_full) {}

  std::vector<std::string> SheetNames() const override { return real_->SheetNames(); }
  Worksheet& Sheet(std::string_view name) override { return real_->Sheet(name); }
  Worksheet& AddSheet(std::string_view name) override { return real_->AddSheet(name); }
  void RenameSheet(std::string_view name, std::string_view new_name) override {
    real_->RenameSheet(name, new_name);
  }
  void HideSheet(std::string_view name) override { real_->HideSheet(name); }
  void DeleteSheet(std::string_view name) override { real_->DeleteSheet(name); }
  void Save() override {
    // Comes before the real save, so a failure leaves the file on disk untouched.
    FailIfFull();
    real_->Save();
  }
  void SaveAs(std::string_view path, std::optional<FileFormat> format) override {
    FailIfFull();
    real_->SaveAs(path, format);
  }

 private:
  void FailIfFull() const {
    if (disk_full_) excel::ThrowWriteFailed(ENOSPC);
  }

  std::unique_ptr<Workbook> real_;
  const bool& disk_full_;
};

}  // namespace

std::unique_ptr<Workbook> ScriptedExcel::Add() {
  return std::make_unique<BookOnScriptedDisk>(real_.Add(), disk_full);
}

std::unique_ptr<Workbook> ScriptedExcel::Open(std::string_view path) {
  return std::make_unique<BookOnScriptedDisk>(real_.Open(path), disk_full);
}

void WizardFixture::InWindow(std::function<void(WizardEvents&)> user) {
  // Cleared before the form opens, so that messages from opening it count as well.
  desktop.messages.clear();
  desktop.shown.clear();
  window.user = std::move(user);
  // The scripted window calls `user` while it is shown, so the callback is done when this returns
  // and may capture the caller's locals by reference.
  clsForm().ShowForm(1);
}

// Works only inside an open window, whose list already has its names. Ticks are added to those
// already set, not put in their place.
void WizardFixture::Choose(Tab tab, const Names& classes, std::string_view file) {
  window.SelectTab(tab);
  ScriptedList& list = window.Classes(tab);
  for (const std::string& name : classes) list.SetTicked(IndexOf(list.names, name), true);
  window.File(tab).SetText(file);
}

bool WizardFixture::Click(bool (WizardEvents::*button)(), const Names& classes,
                          std::string_view file) {
  // The export and template buttons use the export tab; others, the upload among them, get the
  // import tab.
  const bool exports =
      button == &WizardEvents::cmdExport_Click || button == &WizardEvents::cmdTemplate_Click;
  bool succeeded = false;
  InWindow([&](WizardEvents& events) {
    Choose(exports ? Tab::kExport : Tab::kImport, classes, file);
    succeeded = (events.*button)();
  });
  // However a run ends, it leaves the window usable and nothing behind.
  EXPECT_FALSE(window.busy || desktop.hourglass || desktop.progress.visible);
  EXPECT_THAT(files.temp.List(), testing::IsEmpty());
  return succeeded;
}

std::unique_ptr<Workbook> WizardFixture::Open(std::string_view path) {
  return CurrentPlatform().excel.Open(path);
}

// The book must exist already. If `edit` throws, nothing is saved.
void WizardFixture::EditBook(const std::function<void(Workbook&)>& edit) {
  const auto opened = Open(book);
  edit(*opened);
  opened->Save();
}

void WizardFixture::EditSchema(std::string_view name, std::string_view key, std::string_view header,
                               std::string_view text) {
  EditBook([&](Workbook& opened) {
    Worksheet& schema = opened.Sheet(Concat(name, "_Schema"));
    // ColumnTexts starts at row 2 and IndexOf at 0, so a key found at index 0 stands in row 2.
    const std::int32_t row = IndexOf(ColumnTexts(schema, ColumnOf(schema, "FKey")), key) + 2;
    schema.SetText(row, ColumnOf(schema, header), text);
  });
}

void WizardFixture::RenameSheets(std::string_view from, std::string_view to) {
  EditBook([&](Workbook& opened) {
    opened.RenameSheet(from, to);
    opened.RenameSheet(Concat(from, "_Schema"), Concat(to, "_Schema"));
  });
}

void WizardFixture::InstallTemplate(const Names& sheets) {
  const auto made = CurrentPlatform().excel.Add();
  // The new workbook's own sheets are listed before others are added, so that only they are
  // deleted. They go last because Excel does not let a workbook lose its only sheet.
  const Names defaults = made->SheetNames();
  for (const std::string& name : sheets) made->AddSheet(name).SetText(1, 1, "模板");
  for (const std::string& name : defaults) made->DeleteSheet(name);
  made->SaveAs(folder.Write("Common/TemplateFile/Export.xlsx", ""), FileFormat::kXlsx);
}

void WizardFixture::LogOnWithout(std::string_view condition) {
  Run("UPDATE t_Group SET FGroupID = 2 WHERE FUserID = 2");
  // The condition goes into the statement as it is, so it must be complete SQL. The rights change
  // before the logon, so that the new session starts with them.
  Run(Concat("DELETE FROM t_ObjectAccess WHERE ", condition));
  LogOnAs("Clerk");
}

Names WizardFixture::ClassLines(const RecordedLog& log) {
  Names lines = log.Lines();
  // Lines go by their beginning, wherever they stand in the log, not by being first or last.
  std::erase_if(lines, [](const std::string& line) {
    return line.starts_with("执行基础资料") || line.starts_with("开始时间:") ||
           line.starts_with("结束时间:");
  });
  return lines;
}

std::int32_t ColumnOf(const Worksheet& sheet, std::string_view caption) {
  // Headers stand in row 1 and columns count from 1, so the first header, at index 0, gives column
  // 1.
  return IndexOf(RowTexts(sheet, 1), caption) + 1;
}

Names RowTexts(const Worksheet& sheet, std::int32_t row) {
  Names texts;
  for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
    texts.emplace_back(sheet.Text(row, column));
  }
  return texts;
}

Names ColumnTexts(const Worksheet& sheet, std::int32_t column) {
  Names texts;
  // Skips the header, so index 0 is row 2, and a sheet with nothing but a header gives an empty
  // list.
  for (std::int32_t row = 2; row <= sheet.UsedRows(); ++row) {
    texts.emplace_back(sheet.Text(row, column));
  }
  return texts;
}

}  // namespace tav::test
