#pragma once

// SQL run through the host's query and update components. An empty `props` stands for the
// published session. Tables, fields and conditions are SQL fragments whose values the caller has
// already made literals.

#include <optional>
#include <string_view>

#include "common/error.h"
#include "common/recordset.h"
#include "common/value.h"

namespace tav {

// These throw what the host throws. They are for callers that must not mistake a failure for an
// answer, such as a guard that protects a record.

Recordset OpenQueryOrThrow(std::string_view sql, std::string_view props = {});
void ExecuteSqlOrThrow(std::string_view sql, std::string_view props = {});
// The first value of `field`, or `fallback` when there is no row or it is Null.
Value GetFieldValueOrThrow(std::string_view table, std::string_view field, std::string_view where,
                           const Value& fallback, std::string_view props = {});
bool RecordExistsOrThrow(std::string_view table, std::string_view where,
                         std::string_view props = {});

// The message box with which the runners below show a failed statement: the reason and the SQL.
void ShowSqlFailure(const Error& error, std::string_view sql);

// These never throw. A failure gives none, false or Empty, after that message box when `showErr`
// is set. Blank SQL gives the same without a message.

std::optional<Recordset> OpenQuery(std::string_view sql, std::string_view props = {},
                                   bool showErr = true);
bool ExecuteSql(std::string_view sql, std::string_view props = {}, bool showErr = true);
Value GetFieldValue(std::string_view table, std::string_view field, std::string_view where,
                    const Value& fallback, std::string_view props = {}, bool showErr = true);
bool RecordExists(std::string_view table, std::string_view where, std::string_view props = {},
                  bool showErr = true);

}  // namespace tav
