#pragma once

namespace tav {

// Removes the characters 0, 10 and 13 from the names in the account set's master tables. It only
// tidies, so a failure passes in silence.
void ClearNameChar();

}  // namespace tav
