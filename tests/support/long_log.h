#pragma once

#include <string>

namespace tav::test {

// Makes the log of the SQLite file at `path` hold `pages` pages at least, as another program might
// leave it: by commits of a connection of its own, which change nothing that the file holds and
// never fold the log into it. Another connection must be open on the file, or the log is folded
// when this one closes. The code of the account set is not needed for that.
//
// Throws std::runtime_error when it cannot.
void LengthenLog(const std::string& path, int pages);

}  // namespace tav::test
