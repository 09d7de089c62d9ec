#pragma once

#include <cstdint>
#include <string_view>

#include <gmock/gmock.h>

#include "common/error.h"

namespace tav::test {

// Matches a callable that throws the Error of that number.
inline auto ThrowsError(std::int32_t number) {
  return testing::Throws<Error>(testing::Property("Number", &Error::Number, number));
}

// Matches a callable that throws that whole Error: its number, source and description.
inline auto ThrowsError(std::int32_t number, std::string_view source,
                        std::string_view description) {
  return testing::Throws<Error>(
      testing::AllOf(testing::Property("Number", &Error::Number, number),
                     testing::Property("Source", &Error::Source, source),
                     testing::Property("Description", &Error::Description, description)));
}

}  // namespace tav::test
