#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/database.h"
#include "common/platform/file_system.h"
#include "common/platform/object_factory.h"

namespace tav::host {

struct SuiteSettings {
  std::string user = "Manager";  // Whom the login component logs on.
  std::string account_set_name;
  std::string upload_folder;          // Stands in for the cloud storage; made on first use.
  std::ostream* sql_trace = nullptr;  // Gets each batch as it is sent, followed by a line "GO".
  std::function<void(std::string_view title, std::string_view html)> show_help;
};

// The stand-in for the accounting suite, working on one account set: its components and its data
// access. For one thread.
//
// The database, the file system and the trace stream must outlive the suite, and the suite every
// component and context that it has handed out, and so the PlatformScope that names it.
class Suite {
 public:
  // Throws Error for a database that InitAccountSet did not make, and writes nothing into it: the
  // stand-in lacks a real suite's rules and must keep out of that suite's books.
  Suite(Database& database, FileSystem& files, SuiteSettings settings);
  ~Suite();
  Suite(const Suite&) = delete;
  Suite& operator=(const Suite&) = delete;

  ObjectFactory& Objects();
  DataAccessProvider& DataAccess();

  // Logs the user on and publishes the session for the process, as the suite does before it loads
  // a component. False when the account set has no such user.
  bool LogOn(std::int32_t process_id);
  // The session property string; "" before a login. It says nothing about the database connection.
  const std::string& PropsString() const;

 private:
  class Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tav::host
