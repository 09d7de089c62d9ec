#include "host/observed_database.h"

#include <ostream>

namespace tav::host {
namespace {

class ObservedConnection : public Connection {
 public:
  ObservedConnection(std::unique_ptr<Connection> connection,
                     const ObservedDatabase::Observer& observer)
      : connection_(std::move(connection)), observer_(observer) {}

  Recordset Execute(std::string_view sql) override {
    observer_(*connection_, sql);
    return connection_->Execute(sql);
  }
  void MakeDurable() override { connection_->MakeDurable(); }

 private:
  std::unique_ptr<Connection> connection_;
  const ObservedDatabase::Observer& observer_;
};

}  // namespace

std::unique_ptr<Connection> ObservedDatabase::Connect() {
  if (!observer_) return database_.Connect();
  return std::make_unique<ObservedConnection>(database_.Connect(), observer_);
}

ObservedDatabase::Observer TraceTo(std::ostream* stream) {
  if (stream == nullptr) return nullptr;
  // Flushed, so that the trace of a run that hangs or is killed ends with the batch to blame.
  return [stream](Connection&, std::string_view sql) { *stream << sql << "\nGO\n" << std::flush; };
}

}  // namespace tav::host
