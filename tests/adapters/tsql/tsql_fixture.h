#pragma once

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "adapters/system/gbk.h"
#include "adapters/tsql/embedded_database.h"
#include "common/error.h"
#include "support/temp_folder.h"

namespace tav::tsql {

// The records of a batch, as "1,a;2,Null", or "error: " and the description of its failure.
inline std::string Outcome(Connection& connection, std::string_view sql) {
  try {
    std::vector<std::string> records;
    for (const Record record : connection.Execute(sql)) {
      std::vector<std::string> values;
      for (const Value& value : record.Values()) {
        std::ostringstream shown;
        shown << value;
        values.push_back(value.GetType() == Value::Type::kText ? value.ToText() : shown.str());
      }
      records.push_back(Join(values, ","));
    }
    return Join(records, ";");
  } catch (const Error& error) {
    return "error: " + error.Description();
  }
}

// A new database, and one connection to it.
class TsqlTest : public testing::Test {
 protected:
  struct Case {
    std::string sql;
    std::string expected;
  };

  void Execute(std::string_view sql) { connection_->Execute(sql); }
  std::string Ask(std::string_view sql) { return Outcome(*connection_, sql); }

  // Runs the cases in turn, each of which must give the expected records.
  void ExpectResults(std::initializer_list<Case> cases) {
    for (const auto& [sql, records] : cases) EXPECT_EQ(Ask(sql), records) << sql;
  }

  // Each must fail with a description that holds the expected text.
  void ExpectFailures(std::initializer_list<Case> cases) {
    for (const auto& [sql, part] : cases) {
      EXPECT_THAT(Ask(sql),
                  testing::AllOf(testing::StartsWith("error: "), testing::HasSubstr(part)))
          << sql.substr(0, 200);
    }
  }

  test::TempFolder folder_;
  sys::Gbk gbk_;
  std::string path_ = folder_.Path("books.db");
  std::unique_ptr<EmbeddedDatabase> database_ = EmbeddedDatabase::Create(path_, gbk_);
  std::unique_ptr<Connection> connection_ = database_->Connect();
};

}  // namespace tav::tsql
