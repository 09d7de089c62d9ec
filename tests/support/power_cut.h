#pragma once

#include <chrono>
#include <memory>
#include <set>
#include <string>

namespace tav::test {

// What a power cut would do to the SQLite files that are opened while this lives: it tells which of
// them hold writes that no sync has put on the disk yet. A sync through any handle of a file counts
// for all its handles, as it does for the disk. It can also make every sync fail, and a lock slow
// to be refused.
//
// It stands between SQLite and the operating system for every connection opened in the process
// after its construction, and must outlive them.
class PowerCut {
 public:
  PowerCut();
  ~PowerCut();
  PowerCut(const PowerCut&) = delete;
  PowerCut& operator=(const PowerCut&) = delete;

  // The names, without their folder, of the files whose last writes a power cut now would lose.
  const std::set<std::string>& Unsynced() const { return unsynced_; }

  bool fail_syncs = false;  // Each sync fails, as on a disk that has gone.
  // How long a lock that another connection holds takes to be refused, as on a loaded machine.
  std::chrono::milliseconds refusal_delay{0};

 private:
  struct Vfs;

  std::unique_ptr<Vfs> vfs_;
  std::set<std::string> unsynced_;
};

}  // namespace tav::test
