#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "common/platform/code_page.h"
#include "common/platform/database.h"

namespace tav::tsql {

struct LogState;

// An account set in one SQLite file, spoken to in T-SQL.
//
// Any number of connections, in one process or several, may be open on a file. A writer waits for
// the other writers, as long as `lock_timeout` at most, and then fails with
// "等待其他用户释放账套超时。"; nobody waits for a reader. Temporary tables, "##" ones too, are
// private to their connection. Once the last connection has closed, the file is self-contained and
// may be renamed or copied.
//
// A write or sync of the file or its log that fails leaves an UnsyncedMark beside the file, and
// until a connection that has committed takes it away by MakeDurable, the log is folded into the
// file only where its checksums hold.
//
// The code page, in which varchar widths are measured, must outlive the database and its
// connections. A connection may outlive the database.
class EmbeddedDatabase : public Database {
 public:
  static constexpr std::chrono::minutes kLockTimeout{2};

  // Throws Error if the file is missing or is no account set; it is then left as it was.
  static std::unique_ptr<EmbeddedDatabase> Open(
      const std::string& path, const CodePage& code_page,
      std::chrono::milliseconds lock_timeout = kLockTimeout);
  // A new database without tables. Throws Error if `path` exists or cannot be written.
  static std::unique_ptr<EmbeddedDatabase> Create(
      const std::string& path, const CodePage& code_page,
      std::chrono::milliseconds lock_timeout = kLockTimeout);

  std::unique_ptr<Connection> Connect() override;

  // Folds the log into the file and puts the file on the disk, so that the file holds all that was
  // committed and may be renamed or copied once no connection is open. Throws Error when it cannot,
  // as when a sync fails now or any write or sync of the file has failed before. Closing the last
  // connection would only try: call it while another connection is still open.
  void Seal();

 private:
  EmbeddedDatabase(std::string path, const CodePage& code_page,
                   std::chrono::milliseconds lock_timeout);

  std::string path_;
  const CodePage& code_page_;
  std::chrono::milliseconds lock_timeout_;
  // What its connections have committed and no sync has put on the disk yet.
  std::shared_ptr<LogState> log_;
};

}  // namespace tav::tsql
