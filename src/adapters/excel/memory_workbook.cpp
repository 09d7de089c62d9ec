/*
 * Keeps a workbook as an ordered list of sheets and the index of the active one, and saves it in
 * either file format. A sheet that came from a file is read only when ContentOf is first asked for
 * it, whether by Sheet or by SaveAs. Calls that take the name of a sheet find it through IndexOf,
 * without regard to case. Renaming, adding, hiding and deleting make their checks before they
 * change the list, so a refused call leaves the workbook as it was.
 */
#include "adapters/excel/memory_workbook.h"

#include <algorithm>
#include <set>
#include <utility>

#include "adapters/excel/disk.h"
#include "adapters/excel/failure.h"
#include "adapters/excel/xls/writer.h"
#include "adapters/excel/xlsx/writer.h"
#include "common/error.h"
#include "common/path.h"
#include "common/text.h"

namespace tav::excel {
namespace {

constexpr std::size_t kMaxNameLength = 31;

bool IsValidName(std::string_view name) {
  const std::u16string units = ToUtf16(name);
  const auto is_forbidden = [](char16_t c) {
    // Control characters below the space are refused, as are the units U+FFFE and U+FFFF.
    return c < ' ' || c >= 0xFFFE || std::u16string_view(u"\\/?*[]:").find(c) != std::string::npos;
  };
  // The limit counts UTF-16 units, so a character outside the basic plane takes two of the 31.
  // Comparing the name with its round trip refuses one that the conversion would alter.
  return !units.empty() && units.size() <= kMaxNameLength && FromUtf16(units) == name &&
         std::ranges::none_of(units, is_forbidden) && !name.starts_with('\'') &&
         !name.ends_with('\'');
}

void CheckName(std::string_view name) {
  if (IsValidName(name)) return;
  ThrowRefused(Concat("工作表名称“", name, "”无效：名称不能为空，不能超过", kMaxNameLength,
                      "个字符，不能包含 \\ / ? * [ ] : ，也不能以单引号开头或结尾"));
}

}  // namespace

MemoryWorkbook::MemoryWorkbook() {
  for (const char* name : {"Sheet1", "Sheet2", "Sheet3"}) {
    sheets_.push_back({.name = name, .content = std::make_unique<MemorySheet>()});
  }
}

MemoryWorkbook::MemoryWorkbook(std::unique_ptr<WorkbookReader> reader, File file)
    : reader_(std::move(reader)), file_(std::move(file)) {
  std::set<std::string> names;
  for (SheetTab& tab : reader_->Tabs()) {
    // Find ignores case, so of two sheets named "Data" and "DATA" the second could not be reached
    // by name.
    if (!names.insert(ToUpper(tab.name)).second) ThrowDamaged("工作表重名");
    // The size before the push is the index that this tab is about to get. If several tabs claim
    // to be active the last one wins, and if none does the first sheet stays active.
    if (tab.active) active_ = sheets_.size();
    sheets_.push_back(
        {.name = std::move(tab.name), .hidden = tab.hidden, .index_in_file = sheets_.size()});
  }
  if (sheets_.empty()) ThrowUnreadable("文件中没有工作表");
  // A file may name a hidden sheet as the active one. A visible neighbour then takes over, and if
  // every sheet is hidden the next line shows the active one, so that active_ is visible from the
  // start.
  if (sheets_[active_].hidden) active_ = VisibleNeighbor(active_).value_or(active_);
  sheets_[active_].hidden = false;
}

std::vector<std::string> MemoryWorkbook::SheetNames() const {
  std::vector<std::string> names;
  names.reserve(sheets_.size());
  for (const Entry& entry : sheets_) names.push_back(entry.name);
  return names;
}

Worksheet& MemoryWorkbook::Sheet(std::string_view name) {
  return ContentOf(sheets_[IndexOf(name)]);
}

Worksheet& MemoryWorkbook::AddSheet(std::string_view name) {
  CheckNewName(name, std::nullopt);
  Entry entry = {.name = std::string(name), .content = std::make_unique<MemorySheet>()};
  // The new sheet goes in front of the active one and becomes active itself, because active_ keeps
  // its number: with A and B and active_ at 1, the order becomes A, new, B. The returned reference
  // survives later insertions, since an entry only points to its content.
  return *sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(active_), std::move(entry))
              ->content;
}

void MemoryWorkbook::RenameSheet(std::string_view name, std::string_view new_name) {
  const std::size_t index = IndexOf(name);
  // Passing the sheet's own index lets it keep its name or change only the case, as from "data" to
  // "Data".
  CheckNewName(new_name, index);
  sheets_[index].name = new_name;
}

void MemoryWorkbook::HideSheet(std::string_view name) {
  const std::size_t index = IndexOf(name);
  Withdraw(index);
  sheets_[index].hidden = true;
}

void MemoryWorkbook::DeleteSheet(std::string_view name) {
  const std::size_t index = IndexOf(name);
  Withdraw(index);
  sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(index));
  // Withdraw ran with the sheet still in the list, so an index beyond it is now one too high.
  // Deleting the first of A, B and C while it is active moves active_ to 1, and this brings it
  // back to 0, where B now stands.
  if (active_ > index) --active_;
}

void MemoryWorkbook::Save() {
  if (!file_) ThrowRefused("工作簿还没有文件名");
  SaveAs(file_->path, file_->format);
}

void MemoryWorkbook::SaveAs(std::string_view path, std::optional<FileFormat> format) {
  // The extension decides only if the caller names no format. Any extension other than xls then
  // means xlsx.
  const bool named_xls = EqualsNoCase(path::Extension(path), "xls");
  File file = {NativePath(path), format.value_or(named_xls ? FileFormat::kXls : FileFormat::kXlsx)};

  std::vector<SheetToWrite> sheets;
  for (Entry& entry : sheets_) {
    CheckName(entry.name);  // Other programs allow names that Excel does not.
    // ContentOf reads the sheets that nobody has asked for yet, so all of them are in memory
    // before the output is begun.
    sheets.push_back({{entry.name, entry.hidden, sheets.size() == active_}, &ContentOf(entry)});
  }

  PendingFile pending(file.path);
  if (file.format == FileFormat::kXls) {
    xls::Write(sheets, pending);
  } else {
    xlsx::Write(sheets, pending.Path());
  }
  pending.Commit();
  // Set only after the commit, so a failed save leaves the former path and format in force. Save
  // passes a view of file_->path, which must not be replaced while it is still needed.
  file_ = std::move(file);
}

std::optional<std::size_t> MemoryWorkbook::Find(std::string_view name) const {
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (EqualsNoCase(sheets_[i].name, name)) return i;
  }
  return std::nullopt;
}

std::size_t MemoryWorkbook::IndexOf(std::string_view name) const {
  if (const auto index = Find(name)) return *index;
  throw Error(errors::kOutOfRange, "Excel", Concat("工作簿中没有工作表“", name, "”。"));
}

std::optional<std::size_t> MemoryWorkbook::VisibleNeighbor(std::size_t index) const {
  for (std::size_t i = index + 1; i < sheets_.size(); ++i) {
    if (!sheets_[i].hidden) return i;
  }
  // Nothing visible follows, so the search goes back towards the first sheet. The test comes
  // before the decrement, which keeps the unsigned index from wrapping at 0.
  for (std::size_t i = index; i-- > 0;) {
    if (!sheets_[i].hidden) return i;
  }
  return std::nullopt;
}

void MemoryWorkbook::CheckNewName(std::string_view name, std::optional<std::size_t> bearer) const {
  CheckName(name);
  const auto holder = Find(name);
  // Without a bearer any holder of the name is a conflict, as an empty optional equals no index.
  if (holder && holder != bearer) ThrowRefused(Concat("工作簿中已有名为“", name, "”的工作表"));
}

// Makes sure that a sheet about to be hidden or deleted is not the active one.
void MemoryWorkbook::Withdraw(std::size_t index) {
  if (index != active_) return;
  const auto neighbor = VisibleNeighbor(index);
  if (!neighbor) ThrowRefused("工作簿内至少要有一张可见的工作表");
  active_ = *neighbor;
}

MemorySheet& MemoryWorkbook::ContentOf(Entry& entry) {
  // Sheets made here have content from the start, so reader_ is used only for entries that came
  // from a file. If reading throws, the content stays empty and the next call tries again.
  if (!entry.content) entry.content = reader_->ReadSheet(entry.index_in_file);
  return *entry.content;
}

}  // namespace tav::excel
