#pragma once

#include <memory>
#include <string_view>

#include "common/platform/database.h"

namespace tav {

// The base of the classes that run their own SQL on the account set. Each of their operations takes
// the session property string `sDsn` and begins with OpenContext, so none sees what an earlier one
// left in its database session.
class DataClass {
 protected:
  DataClass();
  ~DataClass() = default;

  // Replaces the context by a new one, bound to the session. The connection is that context's.
  Connection& OpenContext(std::string_view sDsn);
  DataAccessContext& Context() { return *context_; }

 private:
  std::unique_ptr<DataAccessContext> context_;
};

}  // namespace tav
