#pragma once

// Making account sets. A blank one holds the system data and the users Manager and Clerk.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "common/platform/code_page.h"
#include "common/platform/database.h"

namespace tav::host {

struct AccountSetOptions {
  bool sample = false;                // Adds the records of a small trading company.
  std::int32_t materials = 0;         // So many materials more; above 0 it implies the sample.
  std::ostream* sql_trace = nullptr;  // Gets each batch as it is sent, followed by a line "GO".
};

// Makes the account set in an empty database, all or nothing. Throws Error when it has tables.
void InitAccountSet(Database& database, const AccountSetOptions& options = {});

// Makes an embedded account set in a new file. Throws Error when `path` exists, which is never
// overwritten; a failure leaves nothing behind.
void InitAccountSetFile(const std::string& path, const CodePage& code_page,
                        const AccountSetOptions& options = {});

}  // namespace tav::host
