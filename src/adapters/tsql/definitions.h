#pragma once

#include <string>

#include "adapters/tsql/catalog.h"
#include "adapters/tsql/sqlite.h"
#include "adapters/tsql/syntax.h"
#include "adapters/tsql/transactions.h"
#include "common/platform/code_page.h"

namespace tav::tsql {

// Carries out CREATE, ALTER and DROP, in SQLite's schema and in the catalog alike.
class Definitions {
 public:
  Definitions(Sqlite& sqlite, Catalog& catalog, Transactions& transactions,
              const CodePage& code_page)
      : sqlite_(sqlite), catalog_(catalog), transactions_(transactions), code_page_(code_page) {}

  // After a failure, the caller must roll back.
  void Run(const Definition& definition);

 private:
  void Apply(const CreateTable& table);
  void Apply(const ExtendTable& addition);
  void Apply(const CreateModule& module);
  void Apply(const Drop& drop);

  void FillColumn(const Object& table, const TableColumn& column);
  void AddIndex(const Object& table, const Index& index);
  void DescribeToPlanner(const Object& table, const Index& index, const std::string& name);
  std::vector<TableColumn> ColumnsOfView(const Object& view);

  Sqlite& sqlite_;
  Catalog& catalog_;
  Transactions& transactions_;
  const CodePage& code_page_;
};

}  // namespace tav::tsql
