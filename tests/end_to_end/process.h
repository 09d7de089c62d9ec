#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "support/temp_folder.h"

namespace tav::test {

using Arguments = std::vector<std::string>;

struct Finished {
  int status = 0;  // 128 and the signal's number for a process that a signal ended.
  std::string out;
  std::string err;
};

std::ostream& operator<<(std::ostream& stream, const Finished& process);

// A running program whose output is kept. One that nobody has waited for is killed.
class Process {
 public:
  // `prelude` holds shell commands that shape the process first, such as "cd /; ulimit -f 64" or
  // "exec >/dev/full".
  explicit Process(const Arguments& command, std::string_view prelude = "");
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  std::string OutSoFar() const { return streams_.Read("out"); }
  void Kill() const;
  Finished Wait();

 private:
  int Reap();

  TempFolder streams_;
  pid_t id_ = 0;
};

}  // namespace tav::test
