#pragma once

// As much of COM and automation as the component's entry needs, in their binary layout. An
// interface is a table of slots in the order of declaration, so none has a virtual destructor.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav::com {

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::array<std::uint8_t, 8> Data4;

  bool operator==(const GUID&) const = default;
};

using HRESULT = std::int32_t;  // Negative for a failure.

inline constexpr HRESULT kOk = 0;
inline constexpr auto kNoInterface = static_cast<HRESULT>(0x80004002);
inline constexpr auto kNullPointer = static_cast<HRESULT>(0x80004003);
inline constexpr auto kFail = static_cast<HRESULT>(0x80004005);
inline constexpr auto kUnknownInterface = static_cast<HRESULT>(0x80020001);
inline constexpr auto kMemberNotFound = static_cast<HRESULT>(0x80020003);
inline constexpr auto kParamNotFound = static_cast<HRESULT>(0x80020004);
inline constexpr auto kTypeMismatch = static_cast<HRESULT>(0x80020005);
inline constexpr auto kUnknownName = static_cast<HRESULT>(0x80020006);
inline constexpr auto kException = static_cast<HRESULT>(0x80020009);
inline constexpr auto kOverflow = static_cast<HRESULT>(0x8002000A);
inline constexpr auto kBadIndex = static_cast<HRESULT>(0x8002000B);
inline constexpr auto kBadParamCount = static_cast<HRESULT>(0x8002000E);
inline constexpr auto kNoAggregation = static_cast<HRESULT>(0x80040110);
inline constexpr auto kClassNotAvailable = static_cast<HRESULT>(0x80040111);
inline constexpr auto kOutOfMemory = static_cast<HRESULT>(0x8007000E);

// An error number as a result, and back: a negative number is its own result, and one from 1 to
// 65535 becomes the code of a result 0x800Axxxx.
HRESULT ResultOf(std::int32_t number);
std::int32_t NumberOf(HRESULT result);

// UTF-16 text that ends with a zero and follows its length in bytes. Null is the empty text.
using BSTR = char16_t*;

BSTR AllocString(std::string_view text) noexcept;  // Null when memory is short.
void FreeString(BSTR text) noexcept;
std::string TextOf(const char16_t* bstr);

using VARIANT_BOOL = std::int16_t;
inline constexpr VARIANT_BOOL kVariantTrue = -1;
inline constexpr VARIANT_BOOL kVariantFalse = 0;

enum VARTYPE : std::uint16_t {
  kVtEmpty = 0,
  kVtI2 = 2,
  kVtI4 = 3,
  kVtR8 = 5,
  kVtBstr = 8,
  kVtBool = 11,
  kVtVariant = 12,
  kVtByRef = 0x4000,  // Added to a type: `byref` points to a value of that type.
};

struct VARIANT {
  std::uint16_t vt = kVtEmpty;
  std::array<std::uint16_t, 3> reserved{};
  union {
    std::array<void*, 2> record{};  // The widest member, which gives the type its size.
    std::int16_t iVal;
    std::int32_t lVal;
    double dblVal;
    BSTR bstrVal;
    VARIANT_BOOL boolVal;
    void* byref;
  };
};

using DISPID = std::int32_t;
inline constexpr DISPID kUnknownDispID = -1;

// The flags of Invoke.
inline constexpr std::uint16_t kDispatchMethod = 1;
inline constexpr std::uint16_t kDispatchPropertyGet = 2;

struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;  // The last argument first.
  DISPID* rgdispidNamedArgs = nullptr;
  std::uint32_t cArgs = 0;
  std::uint32_t cNamedArgs = 0;
};

// A failure. Its receiver frees the texts.
struct EXCEPINFO {
  std::uint16_t wCode = 0;
  std::uint16_t wReserved = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  BSTR bstrHelpFile = nullptr;
  std::uint32_t dwHelpContext = 0;
  void* pvReserved = nullptr;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*) = nullptr;
  HRESULT scode = kOk;  // ResultOf the error's number.
};

inline constexpr GUID kNullIID{};

class IUnknown {
 public:
  static constexpr GUID kIID{0, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual HRESULT QueryInterface(const GUID& iid, void** object) noexcept = 0;
  virtual std::uint32_t AddRef() noexcept = 0;
  virtual std::uint32_t Release() noexcept = 0;

 protected:
  ~IUnknown() = default;
};

class IDispatch : public IUnknown {
 public:
  static constexpr GUID kIID{0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual HRESULT GetTypeInfoCount(std::uint32_t* count) noexcept = 0;
  virtual HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t locale,
                              IUnknown** type_info) noexcept = 0;
  // `names` holds a member's name, then names of its parameters; case does not matter.
  virtual HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, std::uint32_t count,
                                std::uint32_t locale, DISPID* ids) noexcept = 0;
  // When the member itself fails, gives kException and fills `exception`.
  virtual HRESULT Invoke(DISPID member, const GUID& iid, std::uint32_t locale, std::uint16_t flags,
                         DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                         std::uint32_t* bad_argument) noexcept = 0;

 protected:
  ~IDispatch() = default;
};

class IClassFactory : public IUnknown {
 public:
  static constexpr GUID kIID{1, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** object) noexcept = 0;
  virtual HRESULT LockServer(std::int32_t lock) noexcept = 0;

 protected:
  ~IClassFactory() = default;
};

}  // namespace tav::com
