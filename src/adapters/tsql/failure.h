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

// Why a run that wrote fails while the account set's UnsyncedMark stands and cannot be taken away.
inline constexpr std::string_view kNotDurable =
    "账套最近的更改未能确保写入磁盘，请关闭其他打开该账套的程序，确认磁盘正常后重新执行本操作。";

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
