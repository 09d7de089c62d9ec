#pragma once

// For a C++ program that calls the component through its entry:
//
//   const Ptr<_clsForm> form = CreateForm();
//   VARIANT_BOOL done = kVariantFalse;
//   ThrowIfFailed(form->ExpExcelAccount(MakeString(path).get(), &done));

#include <memory>
#include <string_view>

#include "common/error.h"
#include "common/text.h"
#include "wizard/com/entry.h"

namespace tav::com {

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
  void operator()(BSTR text) const { FreeString(text); }
};

template <class Interface>
using Ptr = std::unique_ptr<Interface, Releaser>;  // Holds one reference.
using String = std::unique_ptr<char16_t, Releaser>;

inline String MakeString(std::string_view text) { return String(AllocString(text)); }

// Turns the failure of a call back into the Error that it was.
inline void ThrowIfFailed(HRESULT result) {
  if (result >= kOk) return;
  EXCEPINFO error;
  if (!TakeErrorInfo(&error)) throw Error(result, "COM", Concat("调用组件失败：", result));
  const String source(error.bstrSource);
  const String description(error.bstrDescription);
  throw Error(NumberOf(error.scode), TextOf(source.get()), TextOf(description.get()));
}

inline Ptr<_clsForm> CreateForm() {
  void* object = nullptr;
  ThrowIfFailed(DllGetClassObject(kFormClassID, IClassFactory::kIID, &object));
  const Ptr<IClassFactory> factory(static_cast<IClassFactory*>(object));
  ThrowIfFailed(factory->CreateInstance(nullptr, _clsForm::kIID, &object));
  return Ptr<_clsForm>(static_cast<_clsForm*>(object));
}

}  // namespace tav::com
