// The hidden schema sheet of a class: a header, the class's attributes, and then for each page a
// line that opens it and a line per field.

#include <array>
#include <memory>
#include <utility>

#include "common/error.h"
#include "common/platform/platform.h"
#include "dataservice/field_order.h"
#include "session/debug_log.h"
#include "workbook/excel_engine.h"
#include "workbook/sheet_format.h"

namespace tav {
namespace {

// These three words in FType tell AddLine what a line holds; it compares them without regard to
// case.
constexpr std::string_view kClassInfo = "ClassInfo";
constexpr std::string_view kPageInfo = "PageInfo";
constexpr std::string_view kFieldInfo = "FieldInfo";

// Gives the order of the columns when writing. WriteLine goes through these names alone, so a key
// that a line holds but this list does not is never written. The reader does not depend on the
// order.
constexpr std::array<std::string_view, 20> kHeaders = {
    "FType",         "FKey",        "FFieldName",    "FCaption",      "FValueType",
    "FNeedSave",     "FColIndex",   "FSrcTableName", "FSrcFieldName", "FExpFieldName",
    "FImpFieldName", "FDefaultVal", "FSearch",       "FItemPageName", "FTrueType",
    "FPrecision",    "FSearchName", "FIsShownList",  "FViewMask",     "FPage"};
constexpr auto kColumnCount = static_cast<std::int32_t>(kHeaders.size());

constexpr std::int32_t kBadFileFormat = -6;
constexpr const char* kReaderName = "ImportSchemaFromExcel";

template <class T>
Value ValueOr(const std::optional<T>& value, const Value& fallback) {
  return value ? Value(*value) : fallback;
}

// Maps each header to itself, so that WriteLine can write the header row like any other line.
Dictionary HeaderLine() {
  Dictionary line;
  for (const std::string_view header : kHeaders) line.Set(header, header);
  return line;
}

Dictionary CaptionLine(std::string_view type, std::string_view key, const Value& caption) {
  return {{"FType", type}, {"FKey", key}, {"FCaption", caption}};
}

Dictionary FieldLine(const Field& field, std::int32_t page) {
  // An attribute the field leaves unset is written with a fallback, such as 0 for FSearch and
  // FPrecision.
  Dictionary line = {{"FType", kFieldInfo},
                     {"FKey", field.FKey},
                     {"FSearch", field.FSearch.value_or(0)},
                     {"FItemPageName", field.FItemPageName},
                     {"FTrueType", ValueOr(field.FTrueType, "")},
                     {"FPrecision", field.FValuePrecision.value_or(0)},
                     {"FSearchName", field.FSearchName.value_or("0")},
                     {"FIsShownList", ValueOr(field.FIsShownList, 0)},
                     {"FViewMask", field.FViewMask},
                     {"FPage", page}};
  for (const SchemaFieldKey& key : GetSchemaFieldKeys()) line.Set(key.name, key.ValueIn(field));
  return line;
}

// The order counts for the way back: the line of a page comes before those of its fields, because
// AddLine throws on a field whose page it has not met yet.
List LinesOf(const Schema& schema) {
  List lines = {HeaderLine(), CaptionLine(kClassInfo, "ClassType", schema.ClassType),
                CaptionLine(kClassInfo, "ClassTypeID", schema.ClassTypeID)};
  for (const auto& [key, value] : {std::pair{"ClassName", schema.ClassName},
                                   {"ClassNumber", schema.ClassNumber},
                                   {"ClassRemark", schema.ClassRemark},
                                   {"LanguageID", schema.LanguageID}}) {
    // An attribute the schema does not have gets no line, so a reader finds it missing and not
    // empty.
    if (value) lines.push_back(CaptionLine(kClassInfo, key, *value));
  }
  for (std::int32_t page = 1; page <= schema.PageCount(); ++page) {
    // Page 2 gets the key Page2, which AddLine builds again from the FPage of its fields.
    const std::string key = Concat("Page", page);
    lines.push_back(CaptionLine(kPageInfo, key, key));
    for (const Field* field : FieldsInColumnOrder(schema.GetPage(page))) {
      lines.push_back(FieldLine(*field, page));
    }
  }
  return lines;
}

void WriteLine(Worksheet& sheet, std::int32_t row, const Dictionary& line) {
  std::int32_t column = 0;
  for (const std::string_view header : kHeaders) {
    WriteCell(sheet, row, ++column, line[header].ToText());
  }
}

// The cells of a row under the headers that this very sheet has.
Dictionary ReadLine(const Worksheet& sheet, std::int32_t row) {
  Dictionary line;
  // Headers are taken from the sheet and not from kHeaders, so a file with its columns in another
  // order reads the same.
  for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
    const std::string_view header = sheet.Text(kHeaderRow, column);
    const std::string_view text = sheet.Text(row, column);
    // A column without a header is passed over, and an empty cell becomes null, not an empty text.
    if (!header.empty()) line.Set(header, text.empty() ? Value::Null() : Value(text));
  }
  return line;
}

// Files one line under the attributes, the pages or the fields of a page. A line of another type,
// such as a blank row, is ignored.
void AddLine(WorkbookSchema& schema, Dictionary line) {
  const std::string type = line["FType"].ToText();
  const std::string key = line["FKey"].ToText();
  if (EqualsNoCase(type, kClassInfo)) {
    schema.attributes.Set(key, line["FCaption"]);
  } else if (EqualsNoCase(type, kPageInfo)) {
    // Opens the page without fields; the field lines that follow find it by this key.
    schema.pages.Set(key, {});
  } else if (EqualsNoCase(type, kFieldInfo)) {
    const std::string page_key = Concat("Page", line["FPage"].ToText());
    // Null when no line has opened the page, as when FPage is 3 and only Page1 and Page2 came
    // before.
    WorkbookPage* page = schema.pages.Find(page_key);
    if (!page) {
      throw Error(errors::kObjectNotSet, kReaderName,
                  Concat("导入文件中字段 ", key, " 所属的页 ", page_key, " 不存在"));
    }
    // `key` is a string of its own, so it stays valid while the line is moved away.
    page->Set(key, std::move(line));
  }
}

WorkbookSchema ReadSchema(const Worksheet& sheet) {
  WorkbookSchema schema;
  // Runs from top to bottom, which the lines need, as a page has to be open before its fields
  // arrive.
  for (std::int32_t row = kFirstDataRow; row <= sheet.UsedRows(); ++row) {
    AddLine(schema, ReadLine(sheet, row));
  }
  return schema;
}

}  // namespace

void clsExcel::ExportSchema(const Schema& dctSchema, Workbook& xlBook,
                            std::string_view sWizardName) {
  const std::string name = Concat(sWizardName, kSchemaSheetSuffix);
  Worksheet& sheet = xlBook.AddSheet(name);
  // Comes before any cell is written, so that Excel keeps a text such as 001 and does not make a
  // number of it.
  sheet.FormatColumnsAsText(kColumnCount);
  // Raised before each line, so the header lands in row 1, where ReadLine has to find it under
  // kHeaderRow.
  std::int32_t row = 0;
  for (const Dictionary& line : LinesOf(dctSchema)) WriteLine(sheet, ++row, line);
  // `row` is now the number of lines written, and so the last row to format.
  sheet.SetFontSize({.last_row = row, .last_column = kColumnCount}, kFontSize);
  sheet.AutoFit(kColumnCount);
  xlBook.HideSheet(name);
}

WorkbookSchema clsExcel::ImportSchema(std::string_view sFileName, std::string_view WizardName) {
  try {
    const std::unique_ptr<Workbook> book = CurrentPlatform().excel.Open(sFileName);
    return ReadSchema(book->Sheet(Concat(WizardName, kSchemaSheetSuffix)));
  } catch (const Error& error) {
    // Logged first, because the message thrown below replaces this description. An error with any
    // other number goes on to the caller as it is.
    WriteDebugLog(error.Description());
    // No workbook, or no such sheet in it: to the user, both mean the wrong file.
    if (error.Number() != errors::kUnspecified && error.Number() != errors::kOutOfRange) throw;
    throw Error(kBadFileFormat, kReaderName, "导入文件格式存在问题,请重新选择文件后重试.");
  }
}

}  // namespace tav
