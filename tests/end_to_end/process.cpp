/*
 * Runs a command in a child process and keeps both its output streams in files of a temporary
 * folder. The constructor spawns a shell that turns into the command. Wait reaps it and reads the
 * files; the destructor kills and reaps a child that is still unreaped. A zero id_ means that no
 * child is left.
 */
#include "end_to_end/process.h"

#include <cerrno>
#include <csignal>
#include <ostream>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/text.h"

namespace tav::test {

std::ostream& operator<<(std::ostream& stream, const Finished& process) {
  return stream << "status " << process.status << "\n-- out\n"
                << process.out << "-- err\n"
                << process.err;
}

Process::Process(const Arguments& command, std::string_view prelude) {
  // The shell execs the command, so id_ is the program itself. The last "sh" fills $0, and -e
  // makes a failing prelude stop before the command.
  Arguments words = {"/bin/sh", "-ec", Concat(prelude, "\nexec \"$@\""), "sh"};
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The open actions pass no O_CREAT, so both files must exist first.
  const std::string out = streams_.Write("out", "");
  const std::string err = streams_.Write("err", "");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY, 0);
  const int error = posix_spawn(&id_, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) throw std::system_error(error, std::generic_category(), "posix_spawn");
}

Process::~Process() {
  if (id_ == 0) return;
  Kill();
  Reap();
}

void Process::Kill() const {
  // An id of 0 would signal the test's own process group.
  if (id_ != 0) kill(id_, SIGKILL);
}

Finished Process::Wait() {
  const int status = Reap();
  // SIGKILL, number 9, gives 137.
  return {.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
          .out = streams_.Read("out"),
          .err = streams_.Read("err")};
}

int Process::Reap() {
  int status = 0;
  while (waitpid(id_, &status, 0) == -1 && errno == EINTR) continue;
  // The system may reuse a reaped id.
  id_ = 0;
  return status;
}

}  // namespace tav::test
