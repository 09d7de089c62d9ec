#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "support/temp_folder.h"

namespace tav::test {

// A named pipe of a single page. A process that writes to it gets no further than that page beyond
// what has been read, so a test can hold it at a chosen point however busy the machine is.
class Throttle {
 public:
  Throttle();
  ~Throttle();
  Throttle(const Throttle&) = delete;
  Throttle& operator=(const Throttle&) = delete;

  std::string Path() const { return folder_.Path("pipe"); }

  // Each lets the writer go on until it has written that. They throw if it ends before.
  void RunTo(std::size_t size);
  void RunTo(std::string_view text);
  // Gives all that was written.
  std::string RunToEnd();

 private:
  bool ReadMore();

  TempFolder folder_;
  int descriptor_ = -1;
  std::string written_;
};

}  // namespace tav::test
