/*
 * Gives a COM object its reference count and its QueryInterface. The derived class passes itself
 * as `Object`, so that the last Release can delete the whole object without a virtual destructor.
 */
#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <type_traits>

#include "wizard/com/automation.h"

namespace tav::com {

// IUnknown for an `Object` that implements `Interface`. It ends with its last reference.
template <class Object, class Interface>
class Counted : public Interface {
 public:
  // Makes an object and hands out its interface `iid`.
  static HRESULT Create(const GUID& iid, void** object) noexcept {
    auto* made = new (std::nothrow) Object;
    if (made == nullptr) return kOutOfMemory;
    const HRESULT result = made->QueryInterface(iid, object);
    // Gives up the reference that the object was born with. After a successful query the caller's
    // reference remains; after a failed one this deletes the object.
    made->Release();
    return result;
  }

  HRESULT QueryInterface(const GUID& iid, void** object) noexcept final {
    if (object == nullptr) return kNullPointer;
    const bool offered = iid == IUnknown::kIID || iid == Interface::kIID ||
                         (iid == IDispatch::kIID && std::is_base_of_v<IDispatch, Interface>);
    *object = offered ? static_cast<Interface*>(this) : nullptr;
    if (!offered) return kNoInterface;
    AddRef();
    return kOk;
  }

  std::uint32_t AddRef() noexcept final { return ++references_; }

  std::uint32_t Release() noexcept final {
    // The count is kept in a local because the member is gone after the delete.
    const std::uint32_t left = --references_;
    if (left == 0) delete static_cast<Object*>(this);
    return left;
  }

 protected:
  ~Counted() = default;

 private:
  std::atomic<std::uint32_t> references_ = 1;
};

}  // namespace tav::com
