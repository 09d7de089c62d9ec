#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"
#include "exchange/exchange.h"
#include "support/suite_fixture.h"

namespace tav::test {

// The rows as a staged page, with a column for every key that one of them has.
inline Recordset StagedRows(const List& rows) {
  Dictionary defaults = {{"FRowIndex", 0}, {"FExists", 0}};
  for (const Dictionary& row : rows) {
    for (const auto& [key, value] : row) {
      if (!defaults.Lookup(key)) defaults.Set(key, Value::Null());
    }
  }
  std::vector<Column> columns;
  for (const auto& [key, value] : defaults) columns.push_back({key, AdoType::kVariant});

  Recordset page(columns);
  for (const Dictionary& row : rows) {
    defaults.Set("FRowIndex", page.RecordCount() + 1);
    std::vector<Value> values;
    for (const auto& [key, value] : defaults) values.push_back(row.GetValue(key, value));
    page.AddRecord(std::move(values));
  }
  return page;
}

inline PageData StagedPages(const std::vector<List>& pages) {
  PageData staged;
  for (const List& rows : pages) staged.push_back(StagedRows(rows));
  return staged;
}

// Works exchange objects on the sample account set.
class ExchangeFixture : public SuiteFixture {
 protected:
  template <class Exchange>
  std::unique_ptr<IExchange> Open(std::int32_t class_id) {
    auto exchange = std::make_unique<Exchange>();
    exchange->ClassTypeID(class_id);
    exchange->PropsString(Props());
    exchange->IOFileName(folder.Path("book.xlsx"));
    return exchange;
  }

  // The log then holds the lines of this import alone.
  template <class Exchange>
  bool ImportPages(std::int32_t class_id, const std::vector<List>& pages) {
    desktop.import_log.Clear();
    const auto exchange = Open<Exchange>(class_id);
    Schema& schema = exchange->GetSchema(options.isMoblieCust);
    for (Page& page : schema.pages) {
      for (const std::string& key : lacking) {
        if (Field* field = page.fields.Find(key)) field->FFieldName.clear();
      }
    }
    exchange->SetImpData(StagedPages(pages));
    return exchange->Import(schema, options, last_message);
  }

  std::vector<std::string> Log() const { return desktop.import_log.Lines(); }

  ImportOptions options{.sWizardSheetName = "表", .bOverride = true, .bShowError = true};
  // The fields that the workbook lacks, as its reader leaves them in the schema: unnamed.
  std::vector<std::string> lacking;
  std::string last_message;
};

}  // namespace tav::test
