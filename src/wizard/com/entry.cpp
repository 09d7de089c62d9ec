/*
 * Implements the component's entry: a class factory that makes form objects, and the form object
 * that passes each call on to its clsForm. Guard runs the members and turns exceptions into a
 * result plus a pending error kept per thread. TakeErrorInfo hands that error over once, so it has
 * to be called on the thread of the failed call and before that thread's next member call.
 */
#include "wizard/com/entry.h"

#include <exception>
#include <new>
#include <optional>
#include <string_view>

#include "common/error.h"
#include "common/platform/platform.h"
#include "wizard/com/client.h"
#include "wizard/com/counted.h"
#include "wizard/com/dispatch.h"
#include "wizard/form.h"

namespace tav::com {
namespace {

struct ErrorInfo {
  HRESULT result;
  String source;
  String description;
};

// Not a ThreadState: that there is no platform is one of the errors that it has to carry.
thread_local std::optional<ErrorInfo> pending_error;

// Runs while an exception is being handled and must not throw. When memory is short MakeString
// gives a null text, which TextOf later reads as empty.
HRESULT Fail(HRESULT result, std::string_view source, std::string_view description) noexcept {
  pending_error = ErrorInfo{result, MakeString(source), MakeString(description)};
  return result;
}

// Runs a member of the class, and turns what it throws into a result and a pending error.
template <class Call>
HRESULT Guard(Call call) noexcept {
  try {
    call();
    // Success clears an older failure, so that TakeErrorInfo cannot report it for this call.
    pending_error.reset();
    return kOk;
  } catch (const Error& error) {
    return Fail(ResultOf(error.Number()), error.Source(), error.what());
  } catch (const std::bad_alloc&) {
    // This handler has to stand before the one for std::exception, the base class of bad_alloc, or
    // it would never be reached.
    return Fail(kOutOfMemory, kComponentName, "内存不足");
  } catch (const std::exception& failure) {
    return Fail(kFail, kComponentName, failure.what());
  }
}

// The answer is set to false before the question is asked, so a caller that ignores the failure
// code still reads false.
template <class Question>
HRESULT Answer(VARIANT_BOOL* result, Question question) noexcept {
  if (result == nullptr) return Fail(kNullPointer, kComponentName, "无效的指针");
  *result = kVariantFalse;
  return Guard([&] { *result = question() ? kVariantTrue : kVariantFalse; });
}

class FormObject final : public Counted<FormObject, _clsForm> {
 public:
  HRESULT GetTypeInfoCount(std::uint32_t* count) noexcept override {
    // A count of zero tells the host that there is no type information, and GetTypeInfo
    // accordingly refuses every index.
    if (count == nullptr) return kNullPointer;
    *count = 0;
    return kOk;
  }

  HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, IUnknown** type_info) noexcept override {
    if (type_info == nullptr) return kNullPointer;
    *type_info = nullptr;
    return kBadIndex;
  }

  HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, std::uint32_t count,
                        std::uint32_t, DISPID* ids) noexcept override {
    if (iid != kNullIID) return kUnknownInterface;
    if (names == nullptr || ids == nullptr) return kNullPointer;
    return FindDispIDs({names, count}, ids);
  }

  HRESULT Invoke(DISPID member, const GUID& iid, std::uint32_t, std::uint16_t flags,
                 DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                 std::uint32_t* bad_argument) noexcept override {
    if (iid != kNullIID) return kUnknownInterface;
    // The flags are bits: a call that allows both method and property get passes, while a pure
    // property get finds no member.
    if ((flags & kDispatchMethod) == 0) return kMemberNotFound;
    if (arguments == nullptr) return kNullPointer;
    VARIANT answer;
    // The answer goes into a local first, so the host's `result` is written only on success.
    // InvokeMember calls back into the virtual members of this object, which leave a failure
    // pending; it is moved into `exception` below, or stays pending when the host passed null.
    const HRESULT outcome = InvokeMember(*this, member, *arguments, answer);
    if (outcome == kOk && result != nullptr) *result = answer;
    if (outcome == kException) TakeErrorInfo(exception);
    if (bad_argument != nullptr) *bad_argument = 0;  // Only the first can be at fault.
    return outcome;
  }

  HRESULT ShowForm(std::int16_t showtype) noexcept override {
    return Guard([&] { form_.ShowForm(showtype); });
  }

  HRESULT IsManager(VARIANT_BOOL* result) noexcept override {
    return Answer(result, [&] { return form_.IsManager(); });
  }

  HRESULT ExpExcelAccount(BSTR strFile, VARIANT_BOOL* result) noexcept override {
    return Answer(result, [&] { return form_.ExpExcelAccount(TextOf(strFile)); });
  }

 private:
  // Each object has its own form, which ends with the object's last reference.
  clsForm form_;
};

class FormFactory final : public Counted<FormFactory, IClassFactory> {
 public:
  HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) noexcept override {
    if (object == nullptr) return kNullPointer;
    *object = nullptr;
    // Create returns the object with the caller's reference as its only one, or deletes it when
    // `iid` is not offered.
    return outer == nullptr ? FormObject::Create(iid, object) : kNoAggregation;
  }

  // The library never offers to be unloaded, so it needs no lock against that.
  HRESULT LockServer(std::int32_t) noexcept override { return kOk; }
};

}  // namespace

HRESULT DllGetClassObject(const GUID& class_id, const GUID& iid, void** object) noexcept {
  if (object == nullptr) return kNullPointer;
  *object = nullptr;
  return class_id == kFormClassID ? FormFactory::Create(iid, object) : kClassNotAvailable;
}

// Ownership of both texts passes to the caller: release() empties the holders, so the reset that
// follows frees nothing. With a null `error` the pending one is kept.
bool TakeErrorInfo(EXCEPINFO* error) noexcept {
  if (error == nullptr || !pending_error) return false;
  *error = {.bstrSource = pending_error->source.release(),
            .bstrDescription = pending_error->description.release(),
            .scode = pending_error->result};
  pending_error.reset();
  return true;
}

}  // namespace tav::com
