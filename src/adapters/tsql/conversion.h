#pragma once

#include <cstdint>

#include "adapters/tsql/sql_type.h"
#include "common/platform/code_page.h"
#include "common/value.h"

namespace tav::tsql {

// What CHAR(255) gives: code page 936 has no character for that byte, and Windows uses this one.
inline constexpr char32_t kByte255 = 0xF8F5;

// What becomes of a text or of bytes too long for their type.
enum class Excess {
  kCut,     // As in a CAST or a variable.
  kRefuse,  // As in a column: kValueTooLong.
};

struct Conversion {
  SqlType from;  // Matters only for the decimals that a number shows as text.
  SqlType to;
  Excess excess = Excess::kCut;
};

// The value as SQL Server converts it. Throws Error for what does not convert or is out of range.
Value Convert(const Value& value, const Conversion& conversion, const CodePage& code_page);

// Has no more decimals than its terms, however many of their digits cancel: 100.1 - 100 is 0.1.
double SumOfDecimals(double a, double b);

}  // namespace tav::tsql
