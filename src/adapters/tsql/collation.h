#pragma once

// How texts compare: without regard to case or to trailing blanks.

#include <string_view>

namespace tav::tsql {

// The name under which SQLite knows CompareTexts, and the clause that asks for it.
inline constexpr std::string_view kCollation = "tsql";
inline constexpr std::string_view kCollate = " COLLATE tsql";

std::string_view WithoutTrailingBlanks(std::string_view text);
int CompareTexts(std::string_view a, std::string_view b);

// LIKE, with its wildcards %, _, [a-z] and [^a-z].
bool MatchesPattern(std::string_view text, std::string_view pattern);

}  // namespace tav::tsql
