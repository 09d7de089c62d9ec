#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/error.h"
#include "common/platform/platform.h"

namespace tav {

// The base of every interface that is created by ProgID.
class HostComponent {
 public:
  virtual ~HostComponent() = default;
};

class ObjectFactory {
 public:
  virtual ~ObjectFactory() = default;

  // A new component, or none when the host has no such ProgID. ProgIDs match without regard to
  // case. Cheap: some components are made once per record.
  virtual std::unique_ptr<HostComponent> Create(std::string_view prog_id) = 0;
};

// A new component of the current platform. Throws kCannotCreateObject when there is none of that
// ProgID and interface.
template <class Interface>
std::unique_ptr<Interface> CreateObject(std::string_view prog_id = Interface::kProgID) {
  std::unique_ptr<HostComponent> component = CurrentPlatform().objects.Create(prog_id);
  if (dynamic_cast<Interface*>(component.get()) == nullptr) {
    throw Error(errors::kCannotCreateObject, "ObjectFactory",
                "不能创建对象：" + std::string(prog_id));
  }
  return std::unique_ptr<Interface>(static_cast<Interface*>(component.release()));
}

}  // namespace tav
