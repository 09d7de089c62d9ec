#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tav {

// The accounts of the account set by number, read when the first one is asked for.
class AccountList {
 public:
  struct Account {
    std::int32_t FAccountID = 0;
    bool FDetail = false;  // It has no accounts below it, and so can be booked to.
  };

  // Null when there is none. Throws when the accounts cannot be read.
  const Account* Find(std::string_view number);

 private:
  std::optional<std::unordered_map<std::string, Account>> accounts_;
};

}  // namespace tav
