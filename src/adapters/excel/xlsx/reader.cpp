/*
 * Opens a workbook for reading and hands out its sheets one at a time. The constructor follows the
 * package's relationships to the workbook part and fills the Directory from it; ReadSheet later
 * uses an index into that Directory to find the sheet's part. Styles are parsed at the first
 * ReadSheet and kept for the following ones, while shared strings are loaded through a callback
 * into the same archive.
 */
#include "adapters/excel/xlsx/reader.h"

#include <optional>
#include <utility>
#include <vector>

#include "adapters/excel/failure.h"
#include "adapters/excel/shared_strings.h"
#include "adapters/excel/sheet_builder.h"
#include "adapters/excel/xlsx/archive.h"
#include "adapters/excel/xlsx/comment_reader.h"
#include "adapters/excel/xlsx/relationships.h"
#include "adapters/excel/xlsx/sheet_reader.h"
#include "adapters/excel/xlsx/strings.h"
#include "adapters/excel/xlsx/style_reader.h"
#include "adapters/excel/xlsx/xml.h"

namespace tav::excel::xlsx {
namespace {

struct Directory {
  std::vector<SheetTab> tabs;
  std::vector<std::string> parts;  // One for each tab.
  DateSystem date_system = DateSystem::k1900;
};

// Fills the Directory from the workbook part. The date system and the active tab must be known
// before they are used, which works because the workbook's view stands before its list of sheets.
class WorkbookHandler final : public XmlHandler {
 public:
  WorkbookHandler(const Relationships& relationships, Directory& directory)
      : relationships_(relationships), directory_(directory) {}

  void OnStart(std::string_view name, const Attributes& attributes) override {
    // The exchange makes this test run for the first element alone, so a package whose main part
    // has another root is refused as foreign before anything is taken from it.
    if (std::exchange(at_root_, false) && name != "workbook") ThrowForeign();
    if (name == "workbookPr" && attributes.Flag("date1904")) {
      directory_.date_system = DateSystem::k1904;
    }
    // With several views the first one decides. Without a view active_tab_ stays empty, equals no
    // count, and no tab is marked active.
    if (name == "workbookView" && !active_tab_) {
      active_tab_ = ParseUnsigned(attributes.Text("activeTab")).value_or(0);
    }
    if (name == "sheet") AddSheet(attributes);
  }

 private:
  void AddSheet(const Attributes& attributes) {
    // The count goes up before other kinds of sheet are left out, because activeTab numbers them
    // all. With a chart sheet first, a worksheet second and activeTab 1, the worksheet is compared
    // as 1 and becomes active, though it is the first entry in `tabs`.
    const bool active = tab_count_++ == active_tab_;
    const Relationships::Target& target = relationships_.WithId(attributes.Text("id"));
    if (target.type != "worksheet") return;
    if (target.part.size() > kMaxPartNameSize) ThrowDamaged("工作表没有对应的内容");
    const std::string_view state = attributes.Text("state");
    directory_.tabs.push_back({.name = Unescape(attributes.Text("name")),
                               .hidden = state == "hidden" || state == "veryHidden",
                               .active = active});
    directory_.parts.push_back(target.part);
  }

  static constexpr std::size_t kMaxPartNameSize = 260;

  const Relationships& relationships_;
  Directory& directory_;
  bool at_root_ = true;
  std::optional<std::int32_t> active_tab_;
  std::int32_t tab_count_ = 0;
};

class SharedStringsHandler final : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedStrings::Table& strings) : strings_(strings) {}

  void OnStart(std::string_view name, const Attributes& attributes) override {
    content_.OnStart(name, attributes);
  }

  void OnText(std::string_view piece) override { content_.OnText(piece); }

  void OnEnd(std::string_view name) override {
    content_.OnEnd(name);
    if (name != "si") return;
    // Cells refer to a string by its place in the list, so an empty "si" must be added too, or the
    // later ones would shift.
    strings_.Add(content_.Text());
    content_.Clear();
  }

 private:
  SharedStrings::Table& strings_;
  TextCollector content_;
};

std::string FindWorkbookPart(const Archive& archive) {
  const auto part = Relationships(archive, "").PartOfType("officeDocument");
  // A name ending in ".bin" is a workbook in binary form, which the XML parser cannot read.
  if (!part || part->ends_with(".bin")) ThrowForeign();
  return *part;
}

class Reader final : public WorkbookReader {
 public:
  explicit Reader(const std::string& path)
      : archive_(path, Archive::Origin::kForeign),
        workbook_part_(FindWorkbookPart(archive_)),
        relationships_(archive_, workbook_part_) {
    WorkbookHandler handler(relationships_, directory_);
    ParsePart(archive_, workbook_part_, handler);
  }

  std::vector<SheetTab> Tabs() const override { return directory_.tabs; }

  std::unique_ptr<MemorySheet> ReadSheet(std::size_t index) override {
    // The builder takes the styles and the date system at its start, so both must be there before
    // the first cell is read.
    if (!styles_) styles_ = ReadStyles(archive_, relationships_);
    SheetBuilder builder(*styles_, directory_.date_system);
    const std::string& part = directory_.parts[index];
    ReadCells(archive_, part, strings_, builder);
    ReadComments(archive_, part, builder);
    return builder.Finish();
  }

 private:
  void ReadStrings(SharedStrings::Table& table) const {
    SharedStringsHandler handler(table);
    if (const auto part = relationships_.PartOfType("sharedStrings")) {
      ParsePart(archive_, *part, handler);
    }
  }

  // The order of these members matters: workbook_part_ is found through archive_, and
  // relationships_ needs both.
  Archive archive_;
  std::string workbook_part_;
  Relationships relationships_;
  Directory directory_;
  std::optional<std::vector<Style>> styles_;
  // The callback holds `this`, so a Reader must stay at its address; Open makes it on the heap.
  SharedStrings strings_{[this](SharedStrings::Table& table) { ReadStrings(table); }};
};

}  // namespace

std::unique_ptr<WorkbookReader> Open(const std::string& path) {
  return std::make_unique<Reader>(path);
}

}  // namespace tav::excel::xlsx
