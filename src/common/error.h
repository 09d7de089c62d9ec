#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace tav {

// The error numbers that more than one folder raises or tests.
namespace errors {
inline constexpr std::int32_t kInvalidCall = 5;
inline constexpr std::int32_t kOverflow = 6;
inline constexpr std::int32_t kOutOfRange = 9;
inline constexpr std::int32_t kTypeMismatch = 13;
inline constexpr std::int32_t kFileNotFound = 53;
inline constexpr std::int32_t kDeviceFailure = 57;
inline constexpr std::int32_t kDiskFull = 61;
inline constexpr std::int32_t kPermissionDenied = 70;
inline constexpr std::int32_t kObjectNotSet = 91;
inline constexpr std::int32_t kCannotCreateObject = 429;
inline constexpr std::int32_t kNoCurrentRecord = 3021;
inline constexpr std::int32_t kNoSuchField = 3265;
inline constexpr auto kUnspecified = static_cast<std::int32_t>(0x80004005);
inline constexpr auto kStatementFailed = static_cast<std::int32_t>(0x80040E14);
inline constexpr auto kNoSuchTable = static_cast<std::int32_t>(0x80040E37);
inline constexpr auto kValueTooLong = static_cast<std::int32_t>(0x80040E57);
// A write or sync of the account set's own files failed: the disk failed, not the statement.
inline constexpr auto kAccountSetIo = static_cast<std::int32_t>(0x8007001F);
}  // namespace errors

// The one exception type of the component, its adapters and the host. The description is a text
// for the user; the number is for code that treats some failures apart.
class Error : public std::runtime_error {
 public:
  Error(std::int32_t number, std::string source, const std::string& description)
      : std::runtime_error(description), number_(number), source_(std::move(source)) {}

  std::int32_t Number() const { return number_; }
  const std::string& Source() const { return source_; }
  std::string Description() const { return what(); }

 private:
  std::int32_t number_;
  std::string source_;
};

// Whether the account set could not write its files, because they failed or the disk is full. Such
// a failure is no fault of the row that was being written, and what was committed before it may not
// be on the disk.
inline bool IsAccountSetUnwritable(const Error& error) {
  return error.Number() == errors::kAccountSetIo || error.Number() == errors::kDiskFull;
}

}  // namespace tav
