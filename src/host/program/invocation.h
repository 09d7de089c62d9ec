#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "adapters/console/job.h"
#include "adapters/tsql/embedded_database.h"
#include "host/account_set.h"

namespace tav::host {

enum class ExitStatus {
  kSucceeded = 0,
  kFailed = 1,      // A class or the run failed, or the answer is False.
  kNotStarted = 2,  // Wrong usage, a refused login, no account set or no display.
};

enum class Command { kInit, kShow, kIsManager, kExportAccounts, kJob };

// What one call of tavhost asks for. Its paths are absolute.
struct Invocation {
  std::string account_set;  // The file of an embedded account set; "" for one on a server.
  std::string odbc;         // The server's connection text. It may hold a password: never show it.
  std::string user = "Manager";
  std::string install_dir;
  std::optional<std::string> trace_file;
  std::chrono::seconds lock_timeout = tsql::EmbeddedDatabase::kLockTimeout;  // Of account_set.

  Command command = Command::kShow;
  AccountSetOptions init;
  console::Job job;  // For kExportAccounts, only its workbook.
};

}  // namespace tav::host
