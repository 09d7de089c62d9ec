#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "adapters/tsql/batch_cache.h"
#include "adapters/tsql/catalog.h"
#include "adapters/tsql/definitions.h"
#include "adapters/tsql/executor.h"
#include "adapters/tsql/sqlite.h"
#include "adapters/tsql/transactions.h"
#include "common/platform/database.h"

namespace tav::tsql {

// A connection: runs the variables, cursors, procedures and control flow of a batch, and hands its
// other statements on.
//
// The connections of a database share `log`, the state of the file's log, and so make durable what
// each of them has committed.
class Interpreter : public Connection {
 public:
  Interpreter(const std::string& path, const CodePage& code_page,
              std::chrono::milliseconds lock_timeout, std::shared_ptr<LogState> log);

  Recordset Execute(std::string_view sql) override;
  void MakeDurable() override;

 private:
  struct Cursor {
    const Query* query = nullptr;
    std::optional<Rows> rows;  // While it is open.
    std::vector<SqlType> types;
    std::size_t fetched = 0;
  };
  struct Activation : Frame {
    std::map<std::size_t, Cursor> cursors;  // By the slot of their variable.
    std::optional<Value> status;            // Set by RETURN.
  };

  void Run(const Block& block, Activation& run);
  void Run(const Query& query, Activation& run);
  void Run(const Insert& insert, Activation& run);
  void Run(const Update& update, Activation& run);
  void Run(const Delete& deletion, Activation& run);
  void Run(const Definition& definition, Activation& run);
  void Run(const Assign& assign, Activation& run);
  void Run(const If& choice, Activation& run);
  void Run(const While& loop, Activation& run);
  void Run(const Return& exit, Activation& run);
  void Run(const Print& print, Activation& run);
  void Run(const ExecuteText& execute, Activation& run);
  void Run(const Call& call, Activation& run);
  void Run(const CursorStep& step, Activation& run);
  void Run(TransactionStep step, Activation& run);
  void Run(const SetIdentityInsert& option, Activation& run);

  bool Holds(const Query& condition, const Activation& run);
  Row ValuesOf(const Query& values, const Activation& run);
  void Store(std::span<const std::size_t> variables, const Row& row, std::span<const SqlType> types,
             Activation& run);
  void Fetch(const CursorStep& step, Cursor& cursor, Activation& run);
  Value CallProcedure(const Call& call, const Activation& caller);
  Value RunNested(Activation& nested);

  const CodePage& code_page_;
  Sqlite sqlite_;
  Catalog catalog_{sqlite_};
  Transactions transactions_{sqlite_, catalog_};
  SessionState session_;
  Executor executor_{sqlite_, catalog_, transactions_, session_, code_page_};
  Definitions definitions_{sqlite_, catalog_, transactions_, code_page_};
  BatchCache batches_{&Parser::ReadBatch};
  BatchCache procedures_{&Parser::ReadProcedure};
  std::optional<Recordset> result_;  // The first of the running batch.
  int nesting_ = 0;
};

}  // namespace tav::tsql
