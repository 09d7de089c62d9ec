#pragma once

#include <memory>
#include <string>

#include "common/platform/code_page.h"
#include "common/platform/database.h"

namespace tav::tsql {

// An account set in one SQLite file, spoken to in T-SQL.
//
// Any number of connections, in one process or several, may be open on a file: a writer waits for
// the other writers. Temporary tables, "##" ones too, are private to their connection. Once the
// last connection has closed, the file is self-contained and may be renamed or copied.
//
// The code page, in which varchar widths are measured, must outlive the database and its
// connections. A connection may outlive the database.
class EmbeddedDatabase : public Database {
 public:
  // Throws Error if the file is missing or is no account set; it is then left as it was.
  static std::unique_ptr<EmbeddedDatabase> Open(const std::string& path, const CodePage& code_page);
  // A new database without tables. Throws Error if `path` exists or cannot be written.
  static std::unique_ptr<EmbeddedDatabase> Create(const std::string& path,
                                                  const CodePage& code_page);

  std::unique_ptr<Connection> Connect() override;

 private:
  EmbeddedDatabase(std::string path, const CodePage& code_page);

  std::string path_;
  const CodePage& code_page_;
};

}  // namespace tav::tsql
