#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>
#include <utility>

#include "common/platform/database.h"

namespace tav::host {

// A database whose batches an observer sees before they run. It must outlive its connections.
class ObservedDatabase : public Database {
 public:
  // Gets the unobserved connection that the batch is for. What it throws fails the batch.
  using Observer = std::function<void(Connection& connection, std::string_view sql)>;

  // Without an observer, the connections are the database's own.
  ObservedDatabase(Database& database, Observer observer)
      : database_(database), observer_(std::move(observer)) {}

  std::unique_ptr<Connection> Connect() override;

 private:
  Database& database_;
  Observer observer_;
};

// Writes each batch, followed by a line "GO". No stream gives no observer.
ObservedDatabase::Observer TraceTo(std::ostream* stream);

}  // namespace tav::host
