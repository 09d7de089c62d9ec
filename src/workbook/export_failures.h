#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/schema.h"

namespace tav {

// What an export could not write. A reason is listed once, with the first place that it struck and
// the number of further ones, and only so many reasons are listed: a full disk fails every record.
class ExportFailures {
 public:
  void Add(std::string_view place, std::string_view reason);
  void AddForCell(std::int32_t row, std::int32_t column, std::string_view reason);

  // Runs one step of the export. A failure is listed and goes no further, so that the sheet
  // keeps all that can still be written.
  template <class Step>
  void Attempt(std::string_view place, Step&& step) {
    try {
      step();
    } catch (const Error& error) {
      Add(place, error.Description());
    }
  }

  // The same for the writing of one cell.
  template <class Step>
  void AttemptCell(std::int32_t row, std::int32_t column, Step&& step) {
    try {
      step();
    } catch (const Error& error) {
      AddForCell(row, column, error.Description());
    }
  }

  ErrorList Messages() const;

 private:
  struct Failure {
    std::string place;
    std::string reason;
    std::int64_t repeats = 0;
  };

  std::vector<Failure> failures_;
  std::int64_t unlisted_ = 0;
};

}  // namespace tav
