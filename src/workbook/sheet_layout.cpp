/*
 * Works out the columns of a data sheet from the schema and the wizard rows. LayOutSheet feeds the
 * pages to one builder in rising order, and the builder numbers the columns on across pages, so
 * the order of the calls sets where a page stands. A reference gives a column per part; other
 * fields take one path on page 1 and another on the pages of sub-rows. Besides its columns, a page
 * may get the key that ties sub-rows to records, or the failure that cut it short.
 */
#include "workbook/sheet_layout.h"

#include <algorithm>
#include <utility>

#include "common/text.h"
#include "dataservice/field_order.h"

namespace tav {
namespace {

constexpr CommentSize kDetailCommentSize{.width = 94, .height = 126};
constexpr const char* kCustomFieldComment = "自定义字段";
constexpr std::int32_t kKeyMark = 100;  // The FMustSelect of a class's key field.

// A wizard row can strike a field from the sheet; a field without a row stays.
bool LeavesOut(const WizardRow* row) { return row && row->FDefaultValue == "Delete;"; }

HeaderCell HeaderOf(const WizardRow& row) {
  return {row.FCaption, row.FDetail, kDetailCommentSize};
}

std::string PartCaption(const Field& field, std::string_view part) {
  const auto known = std::ranges::find(kPartWords, part, &PartWord::part);
  // The caption "客户" with the part "FName" gives "客户_名称"; a part not in kPartWords gets an empty
  // caption.
  return known == kPartWords.end() ? "" : Concat(field.FCaption, "_", known->word);
}

// Of a reference, that of its last part.
ValueSource SourceOf(const Field& field) {
  const std::vector<std::string_view> parts = Split(field.FExpFieldName, "+");
  if (!field.IsReference() || parts.empty()) return {&field, field.FFieldName};
  // A reference FUnitID with "FName+FNumber" reads from FUnitID_FNumber.
  return {&field, Concat(field.FFieldName, "_", parts.back())};
}

class LayoutBuilder {
 public:
  LayoutBuilder(const Schema& schema, const WizardRows& wizard_rows, bool isMoblieCust)
      : wizard_rows_(wizard_rows),
        has_contacts_(isMoblieCust && schema.ClassType == kItemType &&
                      schema.ClassTypeID == item_class::kCustomer) {}

  void AddPage(std::int32_t number, const Page& page) {
    layout_.pages.push_back({.number = number});
    for (const Field* field : FieldsInColumnOrder(page)) {
      if (field->IsReference()) {
        AddParts(*field);
      } else if (number == kRecordPage) {
        AddRecordField(*field);
      } else {
        AddSubRowField(*field);
      }
      // Only AddSubRowField sets a failure. The columns laid out so far stay, and LayOutSheet
      // still goes on to the next page.
      if (Current().failure) return;
    }
    if (number == kRecordPage) Current().key = RecordKeyOf(page);
  }

  SheetLayout Finish() && { return std::move(layout_); }

 private:
  PageLayout& Current() { return layout_.pages.back(); }

  void AddColumn(HeaderCell header, ValueSource source) {
    // The number is taken only here, so a field that is left out leaves no gap on the sheet.
    Current().columns.push_back({++layout_.last_column, std::move(header), std::move(source)});
  }

  void AddParts(const Field& field) {
    for (const std::string_view part : Split(field.FExpFieldName, "+")) {
      const std::string name = Concat(field.FFieldName, "_", part);
      const WizardRow* row = wizard_rows_.OfField(name);
      if (LeavesOut(row)) continue;
      AddColumn(row ? HeaderOf(*row) : HeaderCell{PartCaption(field, part), kCustomFieldComment},
                {&field, name});
    }
  }

  void AddRecordField(const Field& field) {
    const WizardRow* row = wizard_rows_.OfField(field.FFieldName);
    if (LeavesOut(row)) return;
    HeaderCell header = row ? HeaderOf(*row) : HeaderCell{field.FCaption};
    // A field without a row is marked as custom when the class has wizard rows at all. When it has
    // none, "F_" in the name is the only sign.
    if (!row && (!wizard_rows_.Empty() || Contains(field.FFieldName, "F_"))) {
      header.comment = kCustomFieldComment;
    }
    AddColumn(std::move(header), SourceOf(field));
  }

  void AddSubRowField(const Field& field) {
    // The number and the name of the record already stand on page 1.
    const std::string& name = field.FFieldName;
    if (name == "FName" || name == "FAccountFName") return;
    if (name == "FNumber" || name == "FAccountFNumber") {
      // It gets no column, only the role of key; if both names occur, the later one in column
      // order wins.
      Current().key = SourceOf(field);
    } else if (std::optional<HeaderCell> header = SubRowHeader(field)) {
      // Replaces the default fill, which is that of page 1.
      header->color_index = FormatOfPage(Current().number).color_index;
      AddColumn(std::move(*header), SourceOf(field));
    } else {
      Current().failure = Error(errors::kNoCurrentRecord, "AddExcelColHeader",
                                Concat("t_ExpImpWizardInfo 中缺少字段 ", name, " 的列标题"));
    }
  }

  // Three cases in turn. Without wizard rows the caption is the page's mark and FCaption, so it
  // starts with "(1)" on page 2. For contacts it is the same, with FCaption as the comment.
  // Otherwise the wizard row with the page's FMustSelect provides it, and a missing row becomes
  // the failure of the page.
  std::optional<HeaderCell> SubRowHeader(const Field& field) {
    const PageFormat& format = FormatOfPage(Current().number);
    const std::string marked_caption = Concat(format.mark, field.FCaption);
    if (wizard_rows_.Empty()) {
      return HeaderCell{marked_caption, Concat("可多条，用\",\"分隔(注：前面", format.mark,
                                               "表示编码和名称可以包含多个)")};
    }
    if (has_contacts_ && Current().number >= kContactPage) {
      return HeaderCell{marked_caption, field.FCaption, kDetailCommentSize};
    }
    const WizardRow* row = wizard_rows_.OfField(field.FFieldName, format.FMustSelect);
    return row ? std::optional(HeaderOf(*row)) : std::nullopt;
  }

  // The last field that a wizard row marks as the key, else the number.
  std::optional<ValueSource> RecordKeyOf(const Page& page) const {
    const Field* key = page.fields.Find("FNumber");
    for (const Field* field : FieldsInColumnOrder(page)) {
      if (wizard_rows_.OfField(field->FKey, kKeyMark)) key = field;
    }
    return key ? std::optional(SourceOf(*key)) : std::nullopt;
  }

  const WizardRows& wizard_rows_;
  bool has_contacts_;
  SheetLayout layout_;
};

}  // namespace

SheetLayout LayOutSheet(const Schema& schema, const WizardRows& wizard_rows, bool isMoblieCust) {
  LayoutBuilder builder(schema, wizard_rows, isMoblieCust);
  // FormatOfPage knows no page above kMaxPages, so further pages of the schema are left out.
  for (std::int32_t page = 1; page <= std::min(schema.PageCount(), kMaxPages); ++page) {
    builder.AddPage(page, schema.GetPage(page));
  }
  return std::move(builder).Finish();
}

}  // namespace tav
