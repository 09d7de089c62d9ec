#include "workbook/class_workbook.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "exchange/aux_prop.h"
#include "exchange/base_data.h"
#include "exchange/base_item.h"
#include "session/ansi_text.h"
#include "support/left_out_field.h"

namespace tav::test {

void WriteLines(Worksheet& sheet, const std::vector<Texts>& lines) {
  std::int32_t row = 0;
  for (const Texts& line : lines) {
    ++row;
    std::int32_t column = 0;
    for (const std::string& text : line) sheet.SetText(row, ++column, text);
  }
}

bool ClassWorkbook::IsMoblieCust() const { return with_contacts && class_.name == kCustomers.name; }

std::unique_ptr<IExchange> ClassWorkbook::MakeExchange() const {
  std::unique_ptr<IExchange> exchange;
  if (class_.type == kBaseDataType) {
    exchange = std::make_unique<clsBaseData>();
  } else if (class_.id == item_class::kAuxProp) {
    exchange = std::make_unique<clsAuxProp>();
  } else {
    exchange = std::make_unique<clsbaseItem>();
  }
  exchange->PropsString(Props());
  exchange->ClassTypeID(class_.id);
  return exchange;
}

void ClassWorkbook::Start(const DataClassInfo& of_class) {
  class_ = of_class;
  book = CurrentPlatform().excel.Add();
}

DataSheetResult ClassWorkbook::Export(const DataClassInfo& of_class, std::string_view filter) {
  Start(of_class);
  const std::unique_ptr<IExchange> exchange = MakeExchange();
  const Schema& schema = exchange->GetSchema(IsMoblieCust());
  std::string time_stamp;
  engine.ExportSchema(schema, *book, class_.name);
  return engine.ExportData(schema, *exchange, *book,
                           {.sFileName = path,
                            .sWizardName = std::string(class_.name),
                            .IDSelSql = exchange->GetExportID(filter, "", true, time_stamp),
                            .isMoblieCust = IsMoblieCust()});
}

void ClassWorkbook::ExportTemplate(const DataClassInfo& of_class) {
  Start(of_class);
  const Schema schema = MakeExchange()->GetSchema(IsMoblieCust());
  engine.ExportSchema(schema, *book, class_.name);
  engine.ExportTemplateData(schema, *book, class_.name, IsMoblieCust());
}

Texts ClassWorkbook::Captions() {
  Texts captions;
  for (std::int32_t column = 1; column <= Sheet().UsedColumns(); ++column) {
    captions.emplace_back(Sheet().Text(1, column));
  }
  return captions;
}

std::int32_t ClassWorkbook::ColumnOf(std::string_view caption) {
  const Texts captions = Captions();
  const auto found = std::ranges::find(captions, caption);
  if (found == captions.end()) throw std::invalid_argument(Concat("no column ", caption));
  return static_cast<std::int32_t>(found - captions.begin()) + 1;
}

std::string ClassWorkbook::LettersOf(std::string_view caption) {
  return ColumnLetter(ColumnOf(caption));
}

std::int32_t ClassWorkbook::RowOf(std::string_view number) {
  for (std::int32_t row = 2; row <= Sheet().UsedRows(); ++row) {
    if (Sheet().Text(row, 1) == number) return row;
  }
  throw std::invalid_argument(Concat("no row ", number));
}

std::string ClassWorkbook::Cell(std::string_view number, std::string_view caption) {
  return std::string(Sheet().Text(RowOf(number), ColumnOf(caption)));
}

void ClassWorkbook::Edit(std::string_view number, const Edits& edits) {
  const std::int32_t row = RowOf(number);
  for (const auto& [caption, text] : edits) Sheet().SetText(row, ColumnOf(caption), text);
}

void ClassWorkbook::AddCopy(std::string_view number, std::string_view copy, const Edits& edits) {
  const std::int32_t original = RowOf(number);
  const std::int32_t row = Sheet().UsedRows() + 1;
  for (std::int32_t column = 1; column <= Sheet().UsedColumns(); ++column) {
    Sheet().SetText(row, column, std::string(Sheet().Text(original, column)));
  }
  Sheet().SetText(row, 1, std::string(copy));
  Edit(copy, edits);
}

void ClassWorkbook::LeaveOut(std::string_view key, const std::vector<std::string_view>& captions) {
  LeaveOutField(*book, class_.name, key, captions);
}

void ClassWorkbook::SetValueType(std::string_view class_name, std::string_view key,
                                 std::string_view type) {
  Worksheet& schema = book->Sheet(Concat(class_name, kSchemaSheetSuffix));
  for (std::int32_t row = 2; row <= schema.UsedRows(); ++row) {
    if (schema.Text(row, 2) == key) schema.SetText(row, 5, type);
  }
}

const std::string& ClassWorkbook::Save() {
  book->SaveAs(path, std::nullopt);
  return path;
}

void ClassWorkbook::SaveWithErrorValues(std::string_view sheet_name, const Texts& cells) {
  const std::string script = folder.Write("spoil.py",
                                          "import sys, openpyxl\n"
                                          "path, sheet, *cells = sys.argv[1:]\n"
                                          "book = openpyxl.load_workbook(path)\n"
                                          "for cell in cells: book[sheet][cell] = '#N/A'\n"
                                          "book.save(path)\n");
  const std::string command =
      Concat("/usr/bin/python3 '", script, "' '", Save(), "' ", sheet_name, " ", Join(cells, " "));
  ASSERT_EQ(std::system(command.c_str()), 0);
}

std::optional<PageData> ClassWorkbook::ReadSaved() {
  target_schema = MakeExchange()->GetSchema(IsMoblieCust());
  desktop.import_log.Clear();
  faults.clear();
  std::optional<PageData> pages =
      engine.ImportData(path, class_.name, target_schema, engine.ImportSchema(path, class_.name),
                        IsMoblieCust(), faults);
  if (!faults.empty()) {
    EXPECT_FALSE(pages);
    EXPECT_EQ(desktop.import_log.Lines(), faults);
  }
  const std::string lead = Concat("基础资料【", class_.name, "】");
  for (std::string& fault : faults) {
    EXPECT_THAT(fault, testing::StartsWith(lead));
    fault.erase(0, lead.size());
  }
  return pages;
}

AccountSetDump ClassWorkbook::ReadPages() {
  const std::optional<PageData> pages = Read();
  if (!pages) throw std::runtime_error(Concat("the sheet did not pass: ", Join(faults, " ")));
  return Pages(*pages);
}

AccountSetDump ClassWorkbook::Pages(const PageData& pages) {
  AccountSetDump dump;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    dump.tables[Concat("Page", page + 1)] = AccountSetDump::RowsOf(pages[page]);
  }
  return dump;
}

Texts ClassWorkbook::Records(const AccountSetDump& pages, std::string_view page) {
  Texts records;
  for (const AccountSetDump::Row& record : pages.tables.at(std::string(page))) {
    records.push_back(RowText(record));
  }
  return records;
}

namespace {

const AccountSetDump::Row& Page1Record(const AccountSetDump& pages, std::string_view number) {
  for (const AccountSetDump::Row& record : pages.tables.at("Page1")) {
    const auto key = std::ranges::find(record, "FNumber", &AccountSetDump::Cell::column);
    if (key != record.end() && key->text == number) return record;
  }
  throw std::invalid_argument(Concat("no record ", number));
}

}  // namespace

std::string ClassWorkbook::WholeRecord(const AccountSetDump& pages, std::string_view number) {
  return RowText(Page1Record(pages, number));
}

Texts ClassWorkbook::ChangesOfCopy(const AccountSetDump& pages, std::string_view number,
                                   std::string_view copy) {
  AccountSetDump original;
  original.tables["Page1"] = {Page1Record(pages, number)};
  AccountSetDump copied;
  AccountSetDump::Row& record = copied.tables["Page1"].emplace_back(Page1Record(pages, copy));
  std::ranges::find(record, "FNumber", &AccountSetDump::Cell::column)->text = number;
  return Changes(original, copied);
}

Texts ClassWorkbook::Values(const Recordset& records, const std::vector<std::string_view>& fields) {
  Texts lines;
  for (const Record record : records) {
    Texts values;
    for (const std::string_view field : fields) {
      values.push_back(record[field].IsNull() ? "NULL" : record[field].ToText());
    }
    lines.push_back(Join(values, "|"));
  }
  return lines;
}

}  // namespace tav::test
