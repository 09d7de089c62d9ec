/*
 * Makes a named pipe with a buffer of one page and reads it only on demand, so that its writer
 * blocks once the page is full. Both forms of RunTo and RunToEnd go through ReadMore, which adds
 * what arrives to written_. Reads take up to a page at once, so written_ may run past the point
 * asked for.
 */
#include "end_to_end/throttle.h"

#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tav::test {
namespace {

constexpr int kPage = 4096;
constexpr int kPatienceMs = 300'000;  // For a writer that never opens the pipe.

template <class Number>
Number Checked(Number result) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), "Throttle");
  return result;
}

}  // namespace

Throttle::Throttle() {
  Checked(mkfifo(Path().c_str(), 0600));
  // Without O_NONBLOCK this would wait until a writer opens the pipe.
  descriptor_ = Checked(open(Path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  Checked(fcntl(descriptor_, F_SETPIPE_SZ, kPage));
}

Throttle::~Throttle() { close(descriptor_); }

void Throttle::RunTo(std::size_t size) {
  while (written_.size() < size) {
    if (!ReadMore()) throw std::runtime_error("the writer ended early: " + written_);
  }
}

void Throttle::RunTo(std::string_view text) {
  while (written_.find(text) == std::string::npos) RunTo(written_.size() + 1);
}

std::string Throttle::RunToEnd() {
  while (ReadMore()) continue;
  return written_;
}

// False at the end of the stream, where read gives 0.
bool Throttle::ReadMore() {
  pollfd ready{.fd = descriptor_, .events = POLLIN};
  if (Checked(poll(&ready, 1, kPatienceMs)) == 0) throw std::runtime_error("nothing is written");
  std::array<char, kPage> page{};
  const ssize_t size = Checked(read(descriptor_, page.data(), page.size()));
  written_.append(page.data(), static_cast<std::size_t>(size));
  return size > 0;
}

}  // namespace tav::test
