#pragma once

#include <memory>
#include <string>

#include "common/platform/database.h"

namespace tav::odbc {

// An account set on SQL Server, reached through the ODBC driver manager. Batches go to the server
// as they are. No error that it throws holds the password of the connection text.
class OdbcDatabase final : public Database {
 public:
  // Such as "Driver=FreeTDS;Server=db;Port=1433;Database=books;UID=me;PWD=secret". Nothing is
  // opened before Connect.
  explicit OdbcDatabase(std::string connection_text);

  std::unique_ptr<Connection> Connect() override;

 private:
  std::string connection_text_;
};

}  // namespace tav::odbc
