#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tav::tsql {

// The name of the file layer through which every connection opens the account set. It lies on the
// layer that is SQLite's default when a file is opened, and forwards everything to it; but when a
// write, a truncation or a sync of an account set's file or log fails, it first leaves the
// UnsyncedMark of that account set. So no such failure goes unremembered, wherever it happens: in
// a commit, in a fold of the log into the file, in the sync before a run's end line, or when the
// last connection closes and folds the log.
const char* MarkingFileLayer();

// Files beside an account set that say that a write or sync of it has failed. The system tells a
// failed sync once, and marks the pages that it could not write as written: a later sync succeeds
// without them, and a later commit in the log chains onto them. So until the log has been folded
// whole into the file and the file synced, nothing that the log holds can be called durable, in
// this process or in any other, and the mark outlives the process to say so.
//
// Each failure leaves a file of its own, and the mark stands while any of them does. A run that
// folds the log lists them before it looks at the log, and takes away only those once the fold is
// on the disk: a failure told meanwhile, in any connection or process, may have lost what the fold
// did not see, and its file stays for the next run.
class UnsyncedMark {
 public:
  using Files = std::vector<std::string>;  // Their paths.

  // For the account set whose file has that full path.
  explicit UnsyncedMark(const std::string& database);

  // Also when the folder cannot be listed, since it might.
  bool Stands() const;
  // The files that stand now. None when the folder cannot be listed.
  std::optional<Files> List() const;
  // Leaves a file of its own, with its name synced into the folder, as far as the disk lets it: it
  // is left while another failure is being told, which says enough when this one fails too.
  void Leave() const;
  // Takes those files away, with their folder synced. Throws Error when that fails.
  void Remove(const Files& files) const;

 private:
  std::string database_;
};

// Puts the names of the folder that holds `path` on the disk, as they stand. It goes through the
// layer below SQLite, by removing a file of its own beside `path` with a sync of the folder: that
// is the one way in which the layer syncs a folder and tells whether it failed. Throws Error when
// that fails.
void SyncFolderOf(const std::string& path);

}  // namespace tav::tsql
