#pragma once

#include <memory>
#include <string_view>

#include "common/recordset.h"

namespace tav {

// One session of the account-set database. Its temporary tables, locks and open transaction live
// as long as it does.
class Connection {
 public:
  virtual ~Connection() = default;

  // Runs a T-SQL batch and returns its first result set, whole and on its first record; a batch
  // that selects nothing gives a recordset without fields.
  //
  // The batch ends at its first failing statement, which changes nothing and throws Error. What ran
  // before it stays, except that the failure rolls an open transaction back (as under SET
  // XACT_ABORT ON). An empty batch is an error.
  //
  // Values come as: bit Boolean; whole numbers Integer; decimal, money and float Double; datetime
  // Date (kDBTimeStamp); binary, image and row version Bytes; the rest Text.
  virtual Recordset Execute(std::string_view sql) = 0;

  // Makes what has been committed, on this connection and on every other one of the database,
  // survive a power cut. A commit need not do that by itself, so this comes before work is reported
  // done. Throws Error when it cannot; what was committed stays committed all the same.
  virtual void MakeDurable() = 0;
};

// An account-set database that sessions can be opened on.
class Database {
 public:
  virtual ~Database() = default;
  virtual std::unique_ptr<Connection> Connect() = 0;
};

// All or nothing for the statements sent on one connection between construction and Commit. A
// failed statement has already undone them, so its error must not be swallowed inside the scope.
// Inside it, use no other connection: that one would wait for this.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();  // Rolls back unless committed.
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  Connection& connection_;
  bool open_ = true;
};

// The host platform's access to the account set, for one operation.
class DataAccessContext {
 public:
  virtual ~DataAccessContext() = default;

  // Binds the context to the account set of a session.
  virtual void Init(std::string_view props) = 0;

  // The same database session for as long as the context lives.
  virtual tav::Connection& Connection() = 0;
  // For single queries.
  virtual tav::Connection& ReadConnection() = 0;

  // Votes on the unit of work.
  virtual void Complete() = 0;
  virtual void Abort() = 0;
};

class DataAccessProvider {
 public:
  virtual ~DataAccessProvider() = default;

  // Runs once before the login of a stand-alone start.
  virtual void Initialize() = 0;
  // A new context, independent of every other. Cheap: connections are reused.
  virtual std::unique_ptr<DataAccessContext> GetContext() = 0;
};

}  // namespace tav
