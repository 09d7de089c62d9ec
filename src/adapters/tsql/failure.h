#pragma once

#include <cstdint>
#include <string_view>

#include "common/error.h"
#include "common/text.h"

namespace tav::tsql {

// The numbers that ADO reports for SQL Server's errors, beyond those of common/error.h.
inline constexpr auto kConversionFailed = static_cast<std::int32_t>(0x80040E07);
inline constexpr auto kConstraintViolated = static_cast<std::int32_t>(0x80040E2F);
inline constexpr auto kTimedOut = static_cast<std::int32_t>(0x80040E31);
// A statement was planned for tables that another connection has changed since. It did nothing.
inline constexpr auto kPlanOutdated = static_cast<std::int32_t>(0x80040E38);

// Throws an error whose description is made of `pieces`.
template <class... Pieces>
[[noreturn]] void FailWith(std::int32_t number, const Pieces&... pieces) {
  throw Error(number, "EmbeddedDatabase", Concat(pieces...));
}

template <class... Pieces>
[[noreturn]] void Fail(const Pieces&... pieces) {
  FailWith(errors::kStatementFailed, pieces...);
}

// For valid T-SQL that lies outside this dialect.
template <class... Pieces>
[[noreturn]] void FailUnsupported(const Pieces&... construct) {
  Fail("内置数据库不支持 ", construct..., "。");
}

[[noreturn]] inline void FailNoSuchObject(std::string_view name) {
  FailWith(errors::kNoSuchTable, "对象名 '", name, "' 无效。");
}

[[noreturn]] inline void FailNoSuchColumn(std::string_view name) {
  Fail("列名 '", name, "' 无效。");
}

}  // namespace tav::tsql
