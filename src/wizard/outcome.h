#pragma once

#include <string>
#include <utility>

namespace tav {

// How a step of a run ended for one class.
struct Outcome {
  enum class Kind { kDone, kDenied, kFailed };

  static Outcome Done() { return {}; }
  static Outcome Denied() { return {Kind::kDenied, "没有权限"}; }
  // Without a reason, the step has already told the user why.
  static Outcome Failed(std::string why = {}) { return {Kind::kFailed, std::move(why)}; }
  static Outcome DoneIf(bool done) { return done ? Done() : Failed(); }

  explicit operator bool() const { return kind == Kind::kDone; }

  Kind kind = Kind::kDone;
  std::string reason;
};

}  // namespace tav
