#pragma once

// Every text that comes from a workbook, a user or the database enters SQL through these.

#include <string>
#include <string_view>

#include "common/value.h"

namespace tav {

struct SqlQuoteOptions {
  bool quote = true;
  bool trim = true;
  bool stripCtl = true;  // Removes the characters 0, 10 and 13, after trimming.
};

struct SqlValueOptions {
  bool quote = true;
  bool nullIfEmpty = false;
  bool trim = true;
};

// The value as the text of an SQL string, single quotes doubled: SqlQuote for what is looked up,
// SqlValue for what is written. Null, bytes and lists count as "".
std::string SqlQuote(const Value& value, SqlQuoteOptions options = {});
std::string SqlValue(const Value& value, SqlValueOptions options = {});

// A table or column name in brackets, whatever it holds.
std::string SqlName(std::string_view name);

// A letter or "_" followed by letters, digits and "_", all ASCII: a name that needs no brackets.
bool IsPlainIdentifier(std::string_view name);

}  // namespace tav
