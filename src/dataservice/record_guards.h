#pragma once

// What an import asks before it touches a record. A failure throws: it is never an answer.

#include <cstdint>
#include <string_view>

namespace tav {

enum class UsedObject : std::int32_t { kAccount = 0, kItem = 3 };

// Whether business data uses the record.
bool IsObjectInUsed(UsedObject type, std::int32_t id);

inline constexpr std::int32_t kSkipRow = -1;
inline constexpr std::int32_t kImportAsStaged = 0;

// Settles by the class's rule what becomes of a row whose number or name another record has:
// kSkipRow, kImportAsStaged, or the id of the record to update. `isItem` looks among the items of
// the class, else among the auxiliary data, accounts or goods auxiliary properties. `flag` makes
// rule 0 skip the row.
std::int32_t CheckConflict(std::string_view sDsn, std::int32_t class_id, std::string_view number,
                           std::string_view name, bool flag, bool isItem);

}  // namespace tav
