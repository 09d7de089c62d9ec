#include "support/long_log.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <sqlite3.h>

namespace tav::test {
namespace {

// In place of SQLite's own, which would fold the log: keeps its length.
int KeepLength(void* length, sqlite3*, const char*, int pages) {
  *static_cast<int*>(length) = pages;
  return SQLITE_OK;
}

}  // namespace

void LengthenLog(const std::string& path, int pages) {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection(opened, sqlite3_close_v2);
  if (result != SQLITE_OK) throw std::runtime_error("LengthenLog: cannot open " + path);
  int length = 0;
  sqlite3_wal_hook(opened, KeepLength, &length);
  int version = 0;
  const auto run = [&](const std::string& sql) {
    const auto keep = [](void* kept, int, char** values, char**) {
      *static_cast<int*>(kept) = std::stoi(values[0]);
      return SQLITE_OK;
    };
    if (sqlite3_exec(opened, sql.c_str(), keep, &version, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("LengthenLog: ") + sqlite3_errmsg(opened));
    }
  };
  run("PRAGMA synchronous = OFF");
  run("PRAGMA user_version");
  // Each commit writes the file's first page once more, as it was.
  const std::string rewrite = "PRAGMA user_version = " + std::to_string(version);
  while (length < pages) run(rewrite);
}

}  // namespace tav::test
