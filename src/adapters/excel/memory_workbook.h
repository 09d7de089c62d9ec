/*
 * Declares a workbook held in memory, either new or backed by a reader that supplies its sheets on
 * demand. The list of entries gives the order of the sheets, and active_ is an index into it that
 * has to follow each insertion and removal.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/excel/memory_sheet.h"
#include "adapters/excel/workbook_file.h"
#include "common/platform/excel.h"

namespace tav::excel {

// The sheets of a workbook, and Excel's rules about their names, order and visibility.
class MemoryWorkbook final : public Workbook {
 public:
  struct File {
    std::string path;
    FileFormat format = FileFormat::kXlsx;
  };

  MemoryWorkbook();
  MemoryWorkbook(std::unique_ptr<WorkbookReader> reader, File file);

  std::vector<std::string> SheetNames() const override;
  Worksheet& Sheet(std::string_view name) override;
  Worksheet& AddSheet(std::string_view name) override;
  void RenameSheet(std::string_view name, std::string_view new_name) override;
  void HideSheet(std::string_view name) override;
  void DeleteSheet(std::string_view name) override;
  void Save() override;
  void SaveAs(std::string_view path, std::optional<FileFormat> format) override;

 private:
  struct Entry {
    std::string name;
    bool hidden = false;
    std::unique_ptr<MemorySheet> content;  // None until it is read from the file.
    // The tab's place in the reader, which stays the same when sheets are added or deleted around
    // it. It has no meaning for a sheet that was made in memory.
    std::size_t index_in_file = 0;
  };

  std::optional<std::size_t> Find(std::string_view name) const;
  std::size_t IndexOf(std::string_view name) const;
  std::optional<std::size_t> VisibleNeighbor(std::size_t index) const;
  void CheckNewName(std::string_view name, std::optional<std::size_t> bearer) const;
  void Withdraw(std::size_t index);
  MemorySheet& ContentOf(Entry& entry);

  // Declared before sheets_ so that it is destroyed after them: the sheets it has read point into
  // its texts.
  std::unique_ptr<WorkbookReader> reader_;
  // Empty for a new workbook until SaveAs succeeds, and Save refuses to run until then.
  std::optional<File> file_;
  std::vector<Entry> sheets_;
  std::size_t active_ = 0;  // Always a visible sheet.
};

}  // namespace tav::excel
