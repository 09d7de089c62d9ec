#pragma once

struct sqlite3_file;

namespace tav::tsql {

// Whether each frame of a database's write-ahead log, up to its last commit as the connections see
// it, is as its writer wrote it: the log's header holds its checksum, and each frame the header's
// salts and a checksum that continues the chain from the header through every frame before it.
// Pages that a failed sync could not write, and that the system no longer holds, break the chain.
// Reads the index of the log through `database` and the log through `log`, SQLite's handles of
// them.
bool LogIsIntact(sqlite3_file* database, sqlite3_file* log);

}  // namespace tav::tsql
