#pragma once

#include <cstdint>

#include <gmock/gmock.h>

#include "common/error.h"

namespace tav::test {

// Matches a callable that throws the Error of that number.
inline auto ThrowsError(std::int32_t number) {
  return testing::Throws<Error>(testing::Property("Number", &Error::Number, number));
}

}  // namespace tav::test
