#include "adapters/tsql/sqlite.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <utility>

#include <sqlite3.h>

#include "adapters/tsql/failure.h"
#include "adapters/tsql/log_chain.h"
#include "adapters/tsql/unsynced_mark.h"

namespace tav::tsql {
namespace {

constexpr std::size_t kMaxPlans = 2000;
constexpr std::size_t kMaxArguments = 8;

// Asking often, rather than backing off, finds the short gaps between another import's commits.
constexpr std::chrono::milliseconds kLockPoll{1};

// In SQLite 3.40.1 the Bloom filter of a join ignores the collation, and so loses rows whose texts
// differ in trailing blanks. The versions around it are presumed to do the same; on any version,
// QueryTest.JoinsTextsThatDifferInCaseAndTrailingBlanks shows whether rows are lost. No public
// setting turns the filters off.
void DisableBloomFilters(sqlite3* handle) {
  constexpr unsigned kBloomFilter = 0x00080000;
  if (sqlite3_libversion_number() < 3038000 || sqlite3_libversion_number() >= 3043000) return;
  sqlite3_test_control(SQLITE_TESTCTRL_OPTIMIZATIONS, handle, kBloomFilter);
}

std::string_view ContentOf(const void* data, int size) {
  return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

Value ValueOf(sqlite3_value* stored, TypeKind kind) {
  switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER: {
      const std::int64_t number = sqlite3_value_int64(stored);
      if (kind == TypeKind::kBit) return number != 0;
      if (kind == TypeKind::kDateTime) return Date{std::chrono::seconds{number}};
      if (kind >= TypeKind::kMoney) return static_cast<double>(number);
      return number;
    }
    case SQLITE_FLOAT:
      return sqlite3_value_double(stored);
    case SQLITE_TEXT: {
      const void* text = sqlite3_value_blob(stored);  // Unlike its text, this needs no copy.
      return ContentOf(text, sqlite3_value_bytes(stored));
    }
    case SQLITE_BLOB: {
      const void* bytes = sqlite3_value_blob(stored);
      return Value::Bytes(std::string(ContentOf(bytes, sqlite3_value_bytes(stored))));
    }
    default:
      return Value::Null();
  }
}

std::int64_t StoredWhole(const Value& value) {
  if (value.GetType() == Value::Type::kDate) return value.ToDate().time_since_epoch().count();
  return value.ToInt64();
}

void SetResult(sqlite3_context* context, const Value& value) {
  switch (value.GetType()) {
    case Value::Type::kNull:
      return sqlite3_result_null(context);
    case Value::Type::kDouble:
      return sqlite3_result_double(context, value.ToNumber());
    case Value::Type::kText:
      return sqlite3_result_text64(context, value.AsText().data(), value.AsText().size(),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    case Value::Type::kBytes:
      return sqlite3_result_blob64(context, value.AsBytes().data(), value.AsBytes().size(),
                                   SQLITE_TRANSIENT);
    default:
      return sqlite3_result_int64(context, StoredWhole(value));
  }
}

int CallCollation(void* collation, int size_a, const void* a, int size_b, const void* b) {
  return (*static_cast<Sqlite::Collation*>(collation))(ContentOf(a, size_a), ContentOf(b, size_b));
}

[[noreturn]] void FailWithResult(int result, std::string_view message) {
  switch (result & 0xff) {  // Without what an extended result adds.
    case SQLITE_SCHEMA:
      FailWith(kPlanOutdated, "表的结构已被其他连接更改。");
    case SQLITE_CONSTRAINT:
      FailWith(kConstraintViolated, "不能插入重复键。(", message, ")");
    case SQLITE_BUSY:
      FailWith(kTimedOut, "等待其他用户释放账套超时。");
    case SQLITE_FULL:
      FailWith(errors::kDiskFull, "磁盘已满，无法写入账套。");
    case SQLITE_ERROR:
      Fail("无法执行该语句。(", message, ")");
    case SQLITE_IOERR:
      FailWith(errors::kAccountSetIo, "无法访问账套文件。(", message, ")");
    default:
      FailWith(errors::kUnspecified, "无法访问账套文件。(", message, ")");
  }
}

// SQLite's handle of the file (SQLITE_FCNTL_FILE_POINTER) or of its log (JOURNAL_POINTER). None
// while the connection has not opened it.
sqlite3_file* FileOf(sqlite3* handle, int which) {
  sqlite3_file* file = nullptr;
  sqlite3_file_control(handle, "main", which, &file);
  return file != nullptr && file->pMethods != nullptr ? file : nullptr;
}

// Whether each frame of the log is as it was written.
bool LogIsWhole(sqlite3* handle) {
  sqlite3_file* const log = FileOf(handle, SQLITE_FCNTL_JOURNAL_POINTER);
  return log != nullptr && LogIsIntact(FileOf(handle, SQLITE_FCNTL_FILE_POINTER), log);
}

// While the UnsyncedMark stands, the log may hold pages that a failed sync could not write and that
// the system has dropped since: a fold would copy what the disk holds in their place into the file.
// So then only a log whose every frame is as it was written is folded.
bool MayFold(sqlite3* handle) {
  const char* const path = sqlite3_db_filename(handle, "main");
  return path == nullptr || !UnsyncedMark(path).Stands() || LogIsWhole(handle);
}

}  // namespace

Prepared::~Prepared() { sqlite3_finalize(handle_); }

Rows Prepared::Run(std::span<const Value> parameters, std::span<const SqlType> types) {
  // A statement left running would keep its locks.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> running(handle_, sqlite3_reset);
  int position = 0;
  for (const Value& parameter : parameters) Bind(++position, parameter);
  Rows rows;
  int result = SQLITE_OK;
  while ((result = sqlite3_step(handle_)) == SQLITE_ROW) rows.push_back(CurrentRow(types));
  owner_.Check(sqlite3_reset(running.release()));  // Tells why a step failed.
  if (result != SQLITE_DONE) owner_.Check(result);
  return rows;
}

void Prepared::Bind(int position, const Value& value) {
  int result = SQLITE_OK;
  switch (value.GetType()) {
    case Value::Type::kEmpty:
    case Value::Type::kNull:
      result = sqlite3_bind_null(handle_, position);
      break;
    case Value::Type::kDouble:
      result = sqlite3_bind_double(handle_, position, value.ToNumber());
      break;
    case Value::Type::kText: {
      const std::string_view text = value.AsText();
      result = sqlite3_bind_text64(handle_, position, text.data(), text.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
      break;
    }
    case Value::Type::kBytes: {
      const std::string_view bytes = value.AsBytes();
      result = sqlite3_bind_blob64(handle_, position, bytes.data(), bytes.size(), SQLITE_STATIC);
      break;
    }
    default:
      result = sqlite3_bind_int64(handle_, position, StoredWhole(value));
  }
  owner_.Check(result);
}

Row Prepared::CurrentRow(std::span<const SqlType> types) const {
  const auto count = static_cast<std::size_t>(sqlite3_column_count(handle_));
  Row row;
  row.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const TypeKind kind = i < types.size() ? types[i].kind : TypeKind::kUnknown;
    row.push_back(ValueOf(sqlite3_column_value(handle_, static_cast<int>(i)), kind));
  }
  return row;
}

// The last connection to close folds the log, unless it may not.
void Sqlite::Closer::operator()(sqlite3* handle) const {
  if (!MayFold(handle)) sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_close_v2(handle);
}

// The wait is measured, not counted in polls: each poll takes longer than it sleeps, and far longer
// on a loaded machine. SQLite counts the attempts of each wait from 0.
int Sqlite::WaitForLock(void* wait, int attempts) {
  auto& [timeout, since] = *static_cast<LockWait*>(wait);
  const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  if (attempts == 0) since = now;
  if (now - since >= timeout) return 0;
  std::this_thread::sleep_for(kLockPoll);
  return 1;
}

Sqlite::Sqlite(const std::string& path, std::chrono::milliseconds lock_timeout)
    : lock_wait_{.timeout = lock_timeout, .since = {}} {
  // Counting the memory in use takes a lock for each allocation.
  [[maybe_unused]] static const int kConfigured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  // A relative path might read as a URI, or as ":memory:".
  const std::filesystem::path file = std::filesystem::path(".") / path;
  sqlite3* handle = nullptr;
  const int result = sqlite3_open_v2(
      file.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, MarkingFileLayer());
  handle_.reset(handle);
  Check(result);
  sqlite3_busy_handler(handle, WaitForLock, &lock_wait_);
  DisableBloomFilters(handle);
}

void Sqlite::Execute(const std::string& sql) {
  Check(sqlite3_exec(handle_.get(), sql.c_str(), nullptr, nullptr, nullptr));
}

Rows Sqlite::Query(const std::string& sql, std::initializer_list<Value> parameters) {
  std::shared_ptr<Prepared>& statement = queries_[sql];
  if (!statement) {
    sqlite3_stmt* handle = nullptr;
    Check(sqlite3_prepare_v2(handle_.get(), sql.c_str(), -1, &handle, nullptr));
    statement = std::make_shared<Prepared>(*this, handle);
  }
  return statement->Run(parameters);
}

std::shared_ptr<Prepared> Sqlite::Plan(const std::string& sql) {
  if (plans_.size() >= kMaxPlans) plans_.clear();
  std::shared_ptr<Prepared>& statement = plans_[sql];
  if (!statement) {
    // Unlike its successors, this interface reports a changed schema instead of planning again.
    sqlite3_stmt* handle = nullptr;
    Check(sqlite3_prepare(handle_.get(), sql.c_str(), -1, &handle, nullptr));
    statement = std::make_shared<Prepared>(*this, handle);
  }
  return statement;
}

bool Sqlite::InTransaction() const { return sqlite3_get_autocommit(handle_.get()) == 0; }

void Sqlite::ShareLog(int pages_to_fold, std::shared_ptr<LogState> log) {
  log_hook_ = {std::move(log), pages_to_fold, pages_to_fold};
  sqlite3_wal_hook(handle_.get(), LogWritten, &log_hook_);
}

// A commit is durable once the log that holds it is on the disk, and one sync of the log puts there
// what every connection has written to it. Unlike a checkpoint, which would also fold the log into
// the file, the sync waits for no reader and no writer. A sync that fails leaves the mark, through
// the file layer, and from then on the mark, not the count, remembers the commits.
void Sqlite::MakeLogDurable() {
  LogState* const log = log_hook_.log.get();
  if (log == nullptr || log->unsynced.exchange(0) == 0) return;
  SyncLog();
  const UnsyncedMark mark(sqlite3_db_filename(handle_.get(), "main"));
  const std::optional<UnsyncedMark::Files> standing = mark.List();
  if (!standing) FailWith(errors::kAccountSetIo, kNotDurable);  // The mark might stand.
  if (!standing->empty()) FoldWholeLog(mark, *standing);
}

// Once a write or sync has failed, here or in another process, the sync vouches for nothing: the
// pages that the failed one could not write may be lost, and every commit in the log after them.
// While the system still holds them, a fold copies them into the file, whose sync then puts them
// on the disk. So the whole log is folded, if its checksums show each frame as it was written. Then
// the log is emptied, and that synced too: after a power cut, the frames before the lost ones
// would be read again in place of what the file holds since. The fold waits for nobody, and fails
// where another connection still reads part of the log or is writing.
//
// The files of the mark that it takes away are those that stood before it looked at the log: the
// failure of each is older, and the fold covers what it may have lost. A failure told since stays
// marked, since the fold may have missed what it lost.
void Sqlite::FoldWholeLog(const UnsyncedMark& mark, const UnsyncedMark::Files& standing) {
  const auto fail = [] { FailWith(errors::kAccountSetIo, kNotDurable); };
  if (!LogIsWhole(handle_.get())) fail();
  const std::chrono::milliseconds lock_timeout = std::exchange(lock_wait_.timeout, {});
  const int result = sqlite3_wal_checkpoint_v2(handle_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE,
                                               nullptr, nullptr);
  lock_wait_.timeout = lock_timeout;
  if (result != SQLITE_OK) fail();
  try {
    SyncLog();
    mark.Remove(standing);
  } catch (const Error&) {  // The mark stays, or may come back.
    fail();
  }
}

// Each try at a fold goes through the whole log. A reader that began before the log's last commits
// keeps them from being folded, and trying again after each commit would make an import that it
// outlasts quadratic in the log's length.
//
// A fold syncs the log before it copies it into the file, and then syncs the file. When a sync
// fails, the file layer leaves the mark, for MakeLogDurable to find. The commit itself stands, and
// hears nothing of it.
int Sqlite::LogWritten(void* hook, sqlite3* handle, const char* database, int pages) {
  auto& [log, pages_to_fold, next_fold] = *static_cast<LogHook*>(hook);
  ++log->unsynced;
  if (pages < pages_to_fold) next_fold = pages_to_fold;  // The log has started again.
  if (pages < next_fold) return SQLITE_OK;
  int in_log = 0;
  int folded = 0;
  const bool whole = MayFold(handle) &&
                     sqlite3_wal_checkpoint_v2(handle, database, SQLITE_CHECKPOINT_PASSIVE, &in_log,
                                               &folded) == SQLITE_OK &&
                     folded == in_log;
  // After a fold that left part of the log, for any reason, the next waits for as many pages more.
  next_fold = whole ? pages_to_fold : pages + pages_to_fold;
  return SQLITE_OK;
}

void Sqlite::SyncLog() {
  sqlite3_file* log = LogFile();
  if (log == nullptr) {
    Query("PRAGMA schema_version");  // A connection opens the log when it first reads.
    log = LogFile();
  }
  if (log == nullptr) FailWith(errors::kUnspecified, "无法访问账套文件的日志。");
  if (const int result = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL); result != SQLITE_OK) {
    FailWithResult(result, sqlite3_errstr(result));
  }
}

// None while the connection has not opened it.
sqlite3_file* Sqlite::LogFile() {
  sqlite3_file* log = nullptr;
  Check(sqlite3_file_control(handle_.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &log));
  return log != nullptr && log->pMethods != nullptr ? log : nullptr;
}

void Sqlite::DefineFunction(std::string_view name, Function function) {
  functions_.push_back({*this, std::move(function)});
  Check(sqlite3_create_function(handle_.get(), std::string(name).c_str(), -1,
                                SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                                &functions_.back(), CallFunction, nullptr, nullptr));
}

void Sqlite::DefineCollation(std::string_view name, Collation collation) {
  Check(sqlite3_create_collation(handle_.get(), std::string(name).c_str(), SQLITE_UTF8,
                                 &collations_.emplace_back(collation), CallCollation));
}

void Sqlite::CallFunction(sqlite3_context* context, int count, sqlite3_value** arguments) {
  auto& defined = *static_cast<DefinedFunction*>(sqlite3_user_data(context));
  try {
    std::array<Value, kMaxArguments> values;
    const auto size = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < size; ++i) {
      values.at(i) = ValueOf(arguments[i], TypeKind::kUnknown);
      if (values[i].IsNull()) return sqlite3_result_null(context);
    }
    SetResult(context, defined.function({values.data(), size}));
  } catch (const std::exception&) {
    // An exception cannot pass through SQLite: Check throws it on the other side.
    defined.owner.function_failure_ = std::current_exception();
    sqlite3_result_error(context, "", 0);
  }
}

void Sqlite::Check(int result) {
  if (result == SQLITE_OK) return;
  if (function_failure_) std::rethrow_exception(std::exchange(function_failure_, nullptr));
  FailWithResult(result, sqlite3_errmsg(handle_.get()));
}

std::string Quoted(std::string_view name) {
  return Concat('"', ReplaceAll(name, "\"", "\"\""), '"');
}

}  // namespace tav::tsql
