#pragma once

#include <string>
#include <string_view>

#include "common/text.h"
#include "session/ansi_text.h"

namespace tav {

// Equal for two names or numbers that the account set takes for the same: case, outer blanks and
// line breaks do not count.
inline std::string LookupKey(std::string_view text) { return ToUpper(StripControlChars(text)); }

}  // namespace tav
