#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace tav::test {

// What a power cut would do to the SQLite files that are opened while this lives: it tells which of
// them hold writes that no sync has put on the disk yet, and it can cut the power. A sync through
// any handle of a file counts for all its handles, as it does for the disk. It can also make syncs
// fail and locks slow to be refused, and it sees the folds of a log into its file, by the lock of
// the log's index that each fold takes first.
//
// A sync fails as on Linux: the error is told once, and the pages that it could not write are
// marked as written. A later sync succeeds without them, though they never reach the disk, and the
// system may drop them from its cache at any time, after which reads give what the disk holds.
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
  std::set<std::string> Unsynced() const;
  // How many folds have been tried, whether they could take their lock or not.
  int FoldsTried() const;
  // The system drops from its cache the pages that failed syncs could not write: reads of them give
  // what the disk holds from now on.
  void DropUnwrittenPages();
  // Writes at `copy` the SQLite file at `database`, with its log beside it, as a power cut now
  // would leave them: with only what reached the disk, and without the index of the log, which
  // lives in memory. Connections may stay open on `database`.
  void CutInto(const std::string& database, const std::string& copy) const;

  bool fail_syncs = false;  // Each sync fails, as on a disk that has gone.
  bool disk_full = false;   // Each write fails, as on a full disk.
  // So many of the next syncs fail, and those after succeed, as on a disk that failed for a moment.
  int syncs_to_fail = 0;
  // So many of the next syncs inside a fold fail, and those after succeed, as on a disk that
  // failed for a moment.
  int fold_syncs_to_fail = 0;
  bool fold_lock_taken = false;  // Each fold finds its lock taken, as while another one runs.
  // Each sync of a folder fails, which SQLite asks for when it removes a file.
  bool fail_folder_syncs = false;
  // How long a lock that another connection holds takes to be refused, as on a loaded machine.
  std::chrono::milliseconds refusal_delay{0};
  // Called when a fold has emptied a log, while the fold still runs.
  std::function<void()> on_log_emptied;

 private:
  struct Vfs;

  std::unique_ptr<Vfs> vfs_;
};

// Whether a failed write or sync has left a mark that stands beside the account set at `database`:
// a file of its folder whose name is the account set's and "-unsynced", and maybe more.
bool Marked(const std::string& database);

// The first base of a fixture whose account set a power cut watches: it is made before the fixture
// opens the account set, and outlives its connections.
struct WatchedDisk {
  PowerCut power_cut;
};

}  // namespace tav::test
