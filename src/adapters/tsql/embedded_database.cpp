/*
 * Creates, opens and seals an account set kept in one SQLite file, and hands out connections to
 * it. Create makes and formats the file, then goes through Open, so an object exists only once the
 * application id has been checked. The object holds no SQLite connection itself: Open, Format and
 * Seal each use a short-lived one, while Connect passes the path, the timeout and the shared log
 * state to an Interpreter.
 */
#include "adapters/tsql/embedded_database.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "adapters/tsql/catalog.h"
#include "adapters/tsql/failure.h"
#include "adapters/tsql/functions.h"
#include "adapters/tsql/interpreter.h"
#include "adapters/tsql/sqlite.h"
#include "adapters/tsql/unsynced_mark.h"

namespace tav::tsql {
namespace {

// In the file's header; tells an account set from any other SQLite file.
constexpr std::int32_t kApplicationId = 0x54415631;  // "TAV1"

// Mode "x" makes fopen fail on an existing file, so no account set is ever overwritten.
void MakeEmptyFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wx");
  if (file == nullptr) {
    const std::string reason =
        errno == EEXIST ? "文件已存在。" : std::generic_category().message(errno);
    FailWith(errors::kUnspecified, "无法创建账套 ", path, "：", reason);
  }
  std::fclose(file);
}

void Format(const std::string& path, const CodePage& code_page,
            std::chrono::milliseconds lock_timeout) {
  Sqlite sqlite(path, lock_timeout);
  DefineFunctions(sqlite, code_page);
  sqlite.Execute("PRAGMA page_size = 1024");  // Each small commit writes some eight whole pages.
  // The id and the catalog are committed together, so no file carries the id without its catalog.
  // WAL must wait for the COMMIT, as SQLite cannot enter it inside a transaction.
  sqlite.Execute(Concat("BEGIN; PRAGMA application_id = ", kApplicationId));
  Catalog(sqlite).Install(/*temporary=*/false);
  sqlite.Execute("COMMIT; PRAGMA journal_mode = WAL");
}

}  // namespace

std::unique_ptr<EmbeddedDatabase> EmbeddedDatabase::Open(const std::string& path,
                                                         const CodePage& code_page,
                                                         std::chrono::milliseconds lock_timeout) {
  try {
    // SQLite reports 0 for a file that never set an id, an empty one included.
    if (Sqlite(path, lock_timeout).Query("PRAGMA application_id")[0][0].ToInt() != kApplicationId) {
      Fail("该文件不是账套。");
    }
  } catch (const Error& error) {
    FailWith(errors::kUnspecified, "无法打开账套 ", path, "：", error.what());
  }
  return std::unique_ptr<EmbeddedDatabase>(new EmbeddedDatabase(path, code_page, lock_timeout));
}

std::unique_ptr<EmbeddedDatabase> EmbeddedDatabase::Create(const std::string& path,
                                                           const CodePage& code_page,
                                                           std::chrono::milliseconds lock_timeout) {
  // Stays outside the try: if the path was already taken, the handler below would delete somebody
  // else's file.
  MakeEmptyFile(path);
  try {
    Format(path, code_page, lock_timeout);
  } catch (const Error&) {
    // Unwinding has closed Format's connection by now; Windows would not delete a file that SQLite
    // still held open.
    std::remove(path.c_str());
    throw;
  }
  return Open(path, code_page, lock_timeout);
}

void EmbeddedDatabase::Seal() {
  // After a write or sync that failed, the log can hold pages that it lost.
  if (UnsyncedMark(path_).Stands()) FailWith(errors::kAccountSetIo, kNotDurable);
  Sqlite sqlite(path_, lock_timeout_);
  // Its first column tells whether another connection kept part of the log from being folded.
  if (sqlite.Query("PRAGMA wal_checkpoint(TRUNCATE)")[0][0].ToInt() != 0) {
    FailWith(kTimedOut, "等待其他用户释放账套超时。");
  }
}

EmbeddedDatabase::EmbeddedDatabase(std::string path, const CodePage& code_page,
                                   std::chrono::milliseconds lock_timeout)
    : path_(std::move(path)),
      code_page_(code_page),
      lock_timeout_(lock_timeout),
      log_(std::make_shared<LogState>()) {}

std::unique_ptr<Connection> EmbeddedDatabase::Connect() {
  return std::make_unique<Interpreter>(path_, code_page_, lock_timeout_, log_);
}

}  // namespace tav::tsql
