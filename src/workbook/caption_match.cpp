/*
 * Resolves a header caption to a typed field of a page. FieldOfCaption first asks the wizard rows;
 * a caption they do not know is searched among the page's own captions, whole first and then split
 * at its last underscore. Both ways end in TypedAs, which gives none for a field whose value type
 * holds no known word. GetFieldNameByCaption is a separate search that yields only a name.
 */
#include "workbook/caption_match.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "common/text.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

// The first of these words that an FValueType holds decides.
constexpr std::array<std::pair<std::string_view, AdoType>, 4> kTypeWords = {
    {{"char", AdoType::kVarWChar},
     {"bit", AdoType::kBoolean},
     {"cimal", AdoType::kDouble},
     {"Time", AdoType::kDate}}};

// Gives the first match in the page's order. The pointer leads into the page, and so is valid only
// as long as the page is.
const Dictionary* FieldWith(const WorkbookPage& page, std::string_view key, std::string_view text) {
  for (const auto& [field_key, field] : page) {
    if (field[key].ToText() == text) return &field;
  }
  return nullptr;
}

std::string NameOf(const Dictionary& field) { return field["FFieldName"].ToText(); }

std::optional<Column> TypedAs(const Dictionary& field, std::string name) {
  const std::string value_type = field["FValueType"].ToText();
  for (const auto& [word, type] : kTypeWords) {
    if (Contains(value_type, word)) return Column{std::move(name), type};
  }
  return std::nullopt;
}

// A wizard row names a field, or a part of one.
std::optional<Column> ByWizardRow(const WorkbookPage& page, const WizardRow& row) {
  const std::string_view name = row.FFieldName;
  const Dictionary* field = FieldWith(page, "FFieldName", name);
  // "FUnitID_FName" is tried whole and then as "FUnitID". Without an underscore rfind gives npos,
  // substr keeps the whole name, and the second search just repeats the first.
  if (!field) field = FieldWith(page, "FFieldName", name.substr(0, name.rfind('_')));
  return field ? TypedAs(*field, row.FFieldName) : std::nullopt;
}

// A caption may itself hold "_", so it counts as that of a part only when no field has it whole.
std::optional<Column> ByOwnCaption(const WorkbookPage& page, std::string_view caption) {
  if (const Dictionary* field = FieldWith(page, "FCaption", caption)) {
    return TypedAs(*field, NameOf(*field));
  }
  // For "A_B_C" a field must have the caption "A_B", and "C" must be one of the part words. The
  // result is the field's name, an underscore and the part that belongs to the word.
  const std::size_t cut = caption.rfind('_');
  if (cut == std::string_view::npos) return std::nullopt;
  const Dictionary* field = FieldWith(page, "FCaption", caption.substr(0, cut));
  const auto known = std::ranges::find(kPartWords, caption.substr(cut + 1), &PartWord::word);
  if (!field || known == kPartWords.end()) return std::nullopt;
  return TypedAs(*field, Concat(NameOf(*field), "_", known->part));
}

}  // namespace

std::optional<Column> FieldOfCaption(const DataSheet& sheet, std::int32_t page_number,
                                     const WorkbookPage& page, std::string_view caption) {
  const std::string_view mark = FormatOfPage(page_number).mark;
  if (sheet.wizard_rows.Empty()) {
    if (page_number == kRecordPage) return ByOwnCaption(page, caption);
    return ByOwnCaption(page, ReplaceAll(caption, mark, ""));
  }
  // A caption that a wizard row knows is settled by that row, even when the outcome is none. The
  // row is sought with the mark still in the caption; only the search below may drop a leading
  // one.
  if (const WizardRow* row = sheet.wizard_rows.OfCaption(caption)) return ByWizardRow(page, *row);
  if (sheet.isMoblieCust && page_number >= kContactPage && caption.starts_with(mark)) {
    caption.remove_prefix(mark.size());
  }
  return ByOwnCaption(page, caption);
}

std::string GetFieldNameByCaption(std::string_view caption, const WorkbookPage& page) {
  const Dictionary* field = FieldWith(page, "FCaption", caption);
  if (!field) field = FieldWith(page, "FSearchName", caption);
  return field ? NameOf(*field) : "";
}

}  // namespace tav
