/*
 * Holds an SQLite read transaction open, either on a connection of this process or in a spawned
 * Python process. Both ways first run a checkpoint, insist that the whole log was folded, and then
 * begin and read. The other process reports over one pipe that it is reading and waits on a second
 * one, whose closing ends it. The constructor returns only once the transaction is under way.
 */
#include "support/held_read.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tav::test {
namespace {

// Debian's own Python, whose sqlite3 module is the system's SQLite. It says "reading" once its
// transaction has begun, and ends it when its standard input closes.
constexpr const char* kPython = "/usr/bin/python3";
// With isolation_level=None the module opens no transactions of its own, so the explicit BEGIN
// decides. The SELECT is needed because BEGIN alone does not start reading, and the flush because
// output to a pipe is buffered.
constexpr const char* kReader = R"(
import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
busy, log, folded = db.execute("PRAGMA wal_checkpoint").fetchone()
if busy or log != folded:
    sys.exit("the log could not be folded")
db.execute("BEGIN")
db.execute("SELECT count(*) FROM sqlite_master").fetchall()
print("reading", flush=True)
sys.stdin.read()
)";

constexpr std::string_view kReading = "reading\n";

void FailUnless(bool holds, const std::string& what) {
  if (!holds) throw std::runtime_error("HeldRead: " + what);
}

}  // namespace

HeldRead::HeldRead(const std::string& path, Holder holder) {
  if (holder == Holder::kThisProcess) {
    BeginHere(path);
  } else {
    BeginElsewhere(path);
  }
}

// A connection of this process needs no step here: the member connection_ closes it after this
// body.
HeldRead::~HeldRead() { StopElsewhere(); }

void HeldRead::BeginHere(const std::string& path) {
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  // Handed over before the check, so that the handle is closed even if FailUnless throws; the
  // destructor of an object whose constructor threw does not run, but those of its members do.
  connection_ = {connection, sqlite3_close_v2};
  FailUnless(opened == SQLITE_OK, "cannot open " + path);
  int log = 0;
  int folded = 0;
  // A passive checkpoint can succeed after folding only part of the log, hence the comparison of
  // the two counts.
  FailUnless(sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, &log,
                                       &folded) == SQLITE_OK &&
                 log == folded,
             "the log could not be folded");
  FailUnless(sqlite3_exec(connection, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                          nullptr) == SQLITE_OK,
             sqlite3_errmsg(connection));
}

void HeldRead::BeginElsewhere(const std::string& path) {
  std::array<int, 2> input{};
  std::array<int, 2> output{};
  // With O_CLOEXEC the child keeps only the two ends duplicated below. If it inherited the write
  // end of its own input, it would never see that input close.
  FailUnless(pipe2(input.data(), O_CLOEXEC) == 0 && pipe2(output.data(), O_CLOEXEC) == 0,
             "no pipe");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&files, output[1], STDOUT_FILENO);
  const std::array<const char*, 5> argv = {kPython, "-c", kReader, path.c_str(), nullptr};
  const int error = posix_spawn(&process_, kPython, &files, nullptr,
                                const_cast<char* const*>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&files);
  // The child's ends must be closed here too: while output[1] stayed open, the read below would
  // not see the end of the pipe if the child died.
  close(input[0]);
  close(output[1]);
  stop_ = input[1];
  if (error != 0) {
    process_ = 0;
    close(stop_);
    close(output[0]);
    throw std::system_error(error, std::generic_category(), "posix_spawn");
  }
  std::string said(kReading.size(), '\0');
  std::size_t size = 0;
  // A pipe may deliver the eight bytes in parts, so reading goes on until all are there. An
  // interrupted read is repeated; the end of the pipe or another error stops it.
  while (size < said.size()) {
    const ssize_t part = read(output[0], said.data() + size, said.size() - size);
    if (part > 0) size += part;
    if (part == 0 || (part < 0 && errno != EINTR)) break;
  }
  close(output[0]);
  if (said == kReading) return;
  // The constructor is about to throw and the destructor will not run, so the child is ended and
  // reaped here.
  StopElsewhere();
  FailUnless(false, "the other process did not begin to read " + path);
}

void HeldRead::StopElsewhere() {
  if (process_ == 0) return;
  // Closing must come before waiting, since the child runs until its input ends.
  close(stop_);
  while (waitpid(process_, nullptr, 0) == -1 && errno == EINTR) continue;
  process_ = 0;
}

}  // namespace tav::test
