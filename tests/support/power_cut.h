#pragma once

#include <chrono>
#include <memory>
#include <set>
#include <string>

namespace tav::test {

// What a power cut would do to the SQLite files that are opened while this lives: it tells which of
// them hold writes that no sync has put on the disk yet. A sync through any handle of a file counts
// for all its handles, as it does for the disk. It can also make syncs fail and locks slow to be
// refused, and it sees the folds of a log into its file, by the lock of the log's index that each
// fold takes first.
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
  const std::set<std::string>& Unsynced() const;
  // How many folds have been tried, whether they could take their lock or not.
  int FoldsTried() const;

  bool fail_syncs = false;  // Each sync fails, as on a disk that has gone.
  // So many of the next syncs inside a fold fail, and those after succeed, as on a disk that
  // failed for a moment.
  int fold_syncs_to_fail = 0;
  bool fold_lock_taken = false;  // Each fold finds its lock taken, as while another one runs.
  // How long a lock that another connection holds takes to be refused, as on a loaded machine.
  std::chrono::milliseconds refusal_delay{0};

 private:
  struct Vfs;

  std::unique_ptr<Vfs> vfs_;
};

}  // namespace tav::test
