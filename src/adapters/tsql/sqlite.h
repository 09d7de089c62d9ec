#pragma once

// The one place that calls SQLite. Values cross as tav::Value, and failures as tav::Error.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "adapters/tsql/sql_type.h"
#include "common/value.h"

struct sqlite3;
struct sqlite3_context;
struct sqlite3_file;
struct sqlite3_stmt;
struct sqlite3_value;

namespace tav::tsql {

using Row = std::vector<Value>;
using Rows = std::vector<Row>;

class Sqlite;
class UnsyncedMark;

// A planned SQLite statement. A bit is stored as 0 or 1, and a date as its count of seconds.
class Prepared {
 public:
  Prepared(Sqlite& owner, sqlite3_stmt* handle) : owner_(owner), handle_(handle) {}
  ~Prepared();
  Prepared(const Prepared&) = delete;
  Prepared& operator=(const Prepared&) = delete;

  // Runs it to its end. `types` tell what the stored values of the first columns stand for.
  Rows Run(std::span<const Value> parameters = {}, std::span<const SqlType> types = {});

 private:
  void Bind(int position, const Value& value);
  Row CurrentRow(std::span<const SqlType> types) const;

  Sqlite& owner_;
  sqlite3_stmt* handle_;
};

// What the connections of one file, in this process, share about its log.
struct LogState {
  // The commits that they have written to it and that no sync has put on the disk yet.
  std::atomic<std::int64_t> unsynced = 0;
};

// A connection to an existing SQLite file. It waits for the locks of other connections, for as long
// as `lock_timeout` by the clock, and then fails with kTimedOut.
class Sqlite {
 public:
  using Function = std::function<Value(std::span<const Value> arguments)>;
  using Collation = int (*)(std::string_view a, std::string_view b);

  Sqlite(const std::string& path, std::chrono::milliseconds lock_timeout);
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // Runs statements once.
  void Execute(const std::string& sql);
  // Runs one of a fixed set of statements, whose plans are kept.
  Rows Query(const std::string& sql, std::initializer_list<Value> parameters = {});
  // A statement that holds only for the present tables: once they have changed, running it throws
  // kPlanOutdated. Equal texts share a plan until ForgetPlans.
  std::shared_ptr<Prepared> Plan(const std::string& sql);
  void ForgetPlans() { plans_.clear(); }

  bool InTransaction() const;

  // Counts in `log` each commit that this connection writes to the file's log. Once the log has
  // grown to `pages_to_fold`, the commit also folds it into the file as far as the readers let it,
  // waiting for nobody, as SQLite's own hook would, which this one replaces. Unlike that one, it
  // tries again only when the log has grown by as much again.
  void ShareLog(int pages_to_fold, std::shared_ptr<LogState> log);
  // Makes what the connections of the shared log have committed survive a power cut, if they have
  // committed anything since the last time: syncs the file's log through this connection's own
  // handle of it, which puts on the disk what every connection, in any process, has committed to
  // the log so far. It takes no lock, and so waits for nobody. While the UnsyncedMark of the file
  // stands, it then folds the whole log into the file and syncs that, and takes away the files of
  // the mark that stood before the fold.
  // Throws Error if the sync fails, and kNotDurable if the rest cannot be done.
  void MakeLogDurable();

  // A function of its arguments alone, giving Null if one of them is Null. What it throws comes out
  // of the statement that called it.
  void DefineFunction(std::string_view name, Function function);
  void DefineCollation(std::string_view name, Collation collation);

 private:
  friend class Prepared;
  struct Closer {
    void operator()(sqlite3* handle) const;
  };
  struct DefinedFunction {
    Sqlite& owner;
    Function function;
  };
  struct LockWait {
    std::chrono::milliseconds timeout;
    std::chrono::steady_clock::time_point since;  // Of the present wait.
  };
  struct LogHook {
    std::shared_ptr<LogState> log;  // None until ShareLog.
    int pages_to_fold = 0;
    int next_fold = 0;  // The length of the log at which to try.
  };
  using StatementsByText = std::unordered_map<std::string, std::shared_ptr<Prepared>>;

  static void CallFunction(sqlite3_context* context, int count, sqlite3_value** arguments);
  static int WaitForLock(void* wait, int attempts);
  static int LogWritten(void* hook, sqlite3* handle, const char* database, int pages);
  void SyncLog();
  void FoldWholeLog(const UnsyncedMark& mark, const std::vector<std::string>& standing);
  sqlite3_file* LogFile();
  void Check(int result);

  LockWait lock_wait_;  // The busy handler's.
  LogHook log_hook_;
  std::list<DefinedFunction> functions_;
  std::list<Collation> collations_;
  std::exception_ptr function_failure_;
  std::unique_ptr<sqlite3, Closer> handle_;
  StatementsByText queries_;
  StatementsByText plans_;
};

// A name as SQLite reads it, whatever it holds.
std::string Quoted(std::string_view name);

}  // namespace tav::tsql
