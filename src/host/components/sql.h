#pragma once

#include <string>
#include <string_view>

#include "common/platform/database.h"
#include "common/value.h"

namespace tav::host {

// The source of the suite's errors.
inline constexpr const char* kSuiteName = "tavhost";

// The value as T-SQL, exactly: unlike the component's literals, a text is not trimmed or cleaned.
std::string Literal(const Value& value);

// The first value that a query selects; Empty when it selects no row.
Value Scalar(Connection& connection, std::string_view sql);

bool Exists(Connection& connection, std::string_view table, std::string_view condition);

// A transaction beside which no other of its kind runs, in any process: what it has read about ids
// and duplicates stays true until it commits.
class Write : public Transaction {
 public:
  explicit Write(Connection& connection);
};

}  // namespace tav::host
