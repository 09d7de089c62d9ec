#include "common/platform/database.h"

#include "common/error.h"

namespace tav {

Transaction::Transaction(Connection& connection) : connection_(connection) {
  connection_.Execute("BEGIN TRANSACTION");
}

Transaction::~Transaction() {
  if (!open_) return;
  try {
    connection_.Execute("IF @@TRANCOUNT>0 ROLLBACK TRANSACTION");
  } catch (const Error&) {
    // A failed statement rolls the transaction back too, and so does a lost session.
  }
}

void Transaction::Commit() {
  connection_.Execute("COMMIT TRANSACTION");
  open_ = false;
}

}  // namespace tav
