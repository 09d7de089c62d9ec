#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/database.h"
#include "common/platform/file_system.h"
#include "common/platform/host_services.h"
#include "host/observed_database.h"
#include "host/suite.h"

namespace tav::host {

class Session;

// A connection of the session, held for the life of this object.
class Lease {
 public:
  explicit Lease(Session& session);
  ~Lease();
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  Connection& operator*() const { return *connection_; }
  Connection* operator->() const { return connection_.get(); }

 private:
  Session& session_;
  std::unique_ptr<Connection> connection_;
};

// What the components of one suite share: the user, and the connections to the account set.
class Session {
 public:
  Session(Database& database, FileSystem& files, SuiteSettings settings);

  const SuiteSettings& Settings() const { return settings_; }
  FileSystem& Files() { return files_; }
  BasicDictionary<ShareProp>& SharedProperties(std::int32_t process_id) {
    return shared_[process_id];
  }

  // False when the account set has no user of the name in the settings.
  bool LogOn();
  const LoginProperties& Login() const { return login_; }
  std::int32_t UserID() const { return user_id_; }

  // Both throw Error unless `props` is the property string of this session, logged on.
  void Check(std::string_view props) const;
  Lease Connect(std::string_view props);

 private:
  friend class Lease;

  SuiteSettings settings_;
  FileSystem& files_;
  ObservedDatabase database_;
  // The last one back is the first one out, so one connection and its caches serve nearly all work.
  std::vector<std::unique_ptr<Connection>> idle_;
  std::map<std::int32_t, BasicDictionary<ShareProp>> shared_;
  LoginProperties login_;
  std::int32_t user_id_ = 0;
};

}  // namespace tav::host
