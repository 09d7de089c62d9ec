#pragma once

#include <chrono>
#include <cstdint>

namespace tav {

// Bounds the rate at which a run's reports are painted, since they come once per record.
class Pace {
 public:
  // Whether this report is to be painted.
  bool Due() {
    const auto now = std::chrono::steady_clock::now();
    if (hurried_ == 0 && now < next_) return false;
    if (hurried_ > 0) --hurried_;
    next_ = now + kInterval;
    return true;
  }

  // A step of the run begins. Its first reports are all due, because a long silence may follow
  // them.
  void BeginStep() { hurried_ = kReportsOfNewStep; }

  // A progress bar that comes to either of its ends begins a step too.
  void Follow(std::int32_t value, std::int32_t max) {
    if (value != value_ && (value == 0 || value == max)) BeginStep();
    value_ = value;
  }

 private:
  static constexpr std::chrono::milliseconds kInterval{100};
  static constexpr int kReportsOfNewStep = 6;

  std::chrono::steady_clock::time_point next_;
  int hurried_ = 0;
  std::int32_t value_ = -1;
};

}  // namespace tav
