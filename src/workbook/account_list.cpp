/*
 * Finds an account by its number, reading all of t_Account at the first call and answering later
 * ones from memory, so accounts added afterwards are not seen.
 */
#include "workbook/account_list.h"

#include "session/host_sql.h"
#include "workbook/lookup_key.h"

namespace tav {

const AccountList::Account* AccountList::Find(std::string_view number) {
  if (!accounts_) {
    const Recordset rows =
        OpenQueryOrThrow("Select FAccountID,FNumber,FName,FDetail From t_Account Order By FNumber");
    // Created only after the query has succeeded, so after a throw the next call tries again.
    accounts_.emplace();
    for (const Record row : rows) {
      // When two numbers share a key, the first in the query's order stays.
      accounts_->try_emplace(LookupKey(row["FNumber"].ToText()),
                             Account{row["FAccountID"].ToInt(), row["FDetail"].ToBool()});
    }
  }
  const auto found = accounts_->find(LookupKey(number));
  return found == accounts_->end() ? nullptr : &found->second;
}

}  // namespace tav
