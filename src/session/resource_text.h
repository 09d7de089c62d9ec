#pragma once

#include <string>
#include <string_view>

namespace tav {

// A text of the component's own language, "CHS", in another, with its leading and trailing blanks
// kept. Never fails: what cannot be translated comes back unchanged.
std::string LoadResText(std::string_view text, std::string_view languageID);

// The segments of a text joined by "^|^", of which only those marked "~$~" are translated.
std::string LoadResCompound(std::string_view text, std::string_view languageID);

}  // namespace tav
