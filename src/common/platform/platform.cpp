#include "common/platform/platform.h"

#include "common/error.h"

namespace tav {
namespace {

thread_local PlatformScope* current_scope = nullptr;

}  // namespace

PlatformScope::PlatformScope(const Platform& platform)
    : platform_(platform), outer_(std::exchange(current_scope, this)) {}

PlatformScope::~PlatformScope() {
  states_.clear();  // While the platform that their objects belong to is still the current one.
  current_scope = outer_;
}

PlatformScope& PlatformScope::Current() {
  if (current_scope == nullptr) {
    throw Error(errors::kObjectNotSet, kComponentName, "宿主程序没有为当前线程提供运行平台");
  }
  return *current_scope;
}

const Platform& CurrentPlatform() { return PlatformScope::Current().platform_; }

}  // namespace tav
