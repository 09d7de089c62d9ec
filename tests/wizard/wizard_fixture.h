#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "adapters/excel/application.h"
#include "common/platform/excel.h"
#include "support/suite_fixture.h"
#include "wizard/scripted_windows.h"

namespace tav::test {

using Names = std::vector<std::string>;

// The real Excel as a test scripts it: of another version, or on a disk too full to save.
class ScriptedExcel : public Excel {
 public:
  std::string Version() override { return version; }
  std::unique_ptr<Workbook> Add() override;
  std::unique_ptr<Workbook> Open(std::string_view path) override;

  std::string version = "16.0";
  bool disk_full = false;  // While it holds, no workbook that this added or opened can be saved.

 private:
  excel::Application real_;
};

// The wizard window on the sample account set.
class WizardFixture : public SuiteFixture {
 protected:
  using SuiteFixture::SuiteFixture;

  // Opens the window anew, with no message shown so far, and lets the user act in it.
  void InWindow(std::function<void(WizardEvents&)> user);
  // Selects the tab, ticks the classes and fills the file box.
  void Choose(Tab tab, const Names& classes, std::string_view file);

  // One click on a run's button, in a window of its own.
  bool Click(bool (WizardEvents::*button)(), const Names& classes, std::string_view file);
  bool Export(const Names& classes) { return Click(&WizardEvents::cmdExport_Click, classes, book); }
  bool Template() { return Click(&WizardEvents::cmdTemplate_Click, {}, book); }
  bool Check(const Names& classes) { return Click(&WizardEvents::cmdCheck_Click, classes, book); }
  bool Import(const Names& classes) { return Click(&WizardEvents::cmdImport_Click, classes, book); }

  static std::unique_ptr<Workbook> Open(std::string_view path);
  void EditBook(const std::function<void(Workbook&)>& edit);
  // Changes what a class's schema sheet says in the line of `key`, under `header`.
  void EditSchema(std::string_view name, std::string_view key, std::string_view header,
                  std::string_view text);
  void RenameSheets(std::string_view from, std::string_view to);  // Both sheets of a class.
  // Saves a workbook with those sheets as the install folder's export template for .xlsx.
  void InstallTemplate(const Names& sheets);
  void UninstallExcel() { Install({objects.host, &CurrentPlatform().data_access}); }
  void ScriptExcel() { Install({objects.host, &CurrentPlatform().data_access, &scripted_excel}); }

  // Puts Clerk into the group that has every right, takes from that group the rights of
  // t_ObjectAccess that meet the condition, and logs on as Clerk.
  void LogOnWithout(std::string_view condition);

  // The log's lines between its start and end lines.
  static Names ClassLines(const RecordedLog& log);

  inline static const Names kAllClasses = {
      "币别", "计量单位", "商品辅助属性", "辅助资料", "科目", "凭证字",   "结算方式", "职员",
      "客户", "部门",     "仓库",         "供应商",   "物料", "收支类别", "项目"};

  ScriptedWindows window{desktop};
  ScriptedExcel scripted_excel;  // In place of the real Excel once ScriptExcel() is called.
  std::string book = folder.Path("book.xlsx");
};

// The column of a sheet whose header is `caption`.
std::int32_t ColumnOf(const Worksheet& sheet, std::string_view caption);
// The texts of a row, or of a column below its header.
Names RowTexts(const Worksheet& sheet, std::int32_t row);
Names ColumnTexts(const Worksheet& sheet, std::int32_t column);

}  // namespace tav::test
