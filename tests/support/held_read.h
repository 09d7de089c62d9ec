#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

struct sqlite3;

namespace tav::test {

// A read transaction on an SQLite file, held for as long as this lives, by a connection of this
// process or by another process.
//
// It begins once all of the file's log has been folded into the file, so that it leaves a
// checkpoint nothing to fold while it lasts, however much is committed meanwhile: the kind of
// reader that a checkpoint can least get round. The code of the account set is not needed for that.
class HeldRead {
 public:
  enum class Holder { kThisProcess, kOtherProcess };

  // Throws std::runtime_error when the transaction cannot begin.
  HeldRead(const std::string& path, Holder holder);
  ~HeldRead();
  HeldRead(const HeldRead&) = delete;
  HeldRead& operator=(const HeldRead&) = delete;

 private:
  void BeginHere(const std::string& path);
  void BeginElsewhere(const std::string& path);
  void StopElsewhere();

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_{nullptr, nullptr};
  pid_t process_ = 0;
  int stop_ = -1;  // Closing it ends the other process's transaction, and the process.
};

}  // namespace tav::test
