#pragma once

// The component's only face to the host: the class clsForm. Its members run on the calling thread,
// inside that thread's PlatformScope. No exception leaves them.

#include <cstdint>

#include "wizard/com/automation.h"

namespace tav::com {

// The type library TAVWizardExpAndImp 2.0, and its one creatable class.
inline constexpr GUID kLibraryID{
    0x127B76C0, 0xCE17, 0x4F7B, {0x94, 0xC6, 0x55, 0x2C, 0xB1, 0xA1, 0xCF, 0xBC}};
inline constexpr GUID kFormClassID{
    0x6E34251D, 0x40FF, 0x4594, {0x8A, 0x05, 0x48, 0x16, 0x31, 0xF4, 0x8E, 0x7D}};

// A dual interface. A member that fails gives ResultOf the error's number, and leaves the error for
// TakeErrorInfo.
class _clsForm : public IDispatch {
 public:
  static constexpr GUID kIID{
      0x8464EDF2, 0xFA2C, 0x49C9, {0xBE, 0xEF, 0x0D, 0xE9, 0x68, 0x51, 0xEE, 0x3D}};
  static constexpr DISPID kShowForm = 0x60030000;
  static constexpr DISPID kIsManager = 0x60030001;
  static constexpr DISPID kExpExcelAccount = 0x60030002;

  // Shows the wizard window until it is closed. With `showtype` 0 the component first logs on by
  // itself, and shows nothing when that fails; otherwise it uses the session that the host has
  // published.
  virtual HRESULT ShowForm(std::int16_t showtype) noexcept = 0;
  // Whether the session's user belongs to the administrators.
  virtual HRESULT IsManager(VARIANT_BOOL* result) noexcept = 0;
  // Writes the chart of accounts into a workbook. An old file stays as it was unless the result is
  // true.
  virtual HRESULT ExpExcelAccount(BSTR strFile, VARIANT_BOOL* result) noexcept = 0;

 protected:
  ~_clsForm() = default;
};

extern "C" {

// Hands out the IClassFactory of clsForm.
HRESULT DllGetClassObject(const GUID& class_id, const GUID& iid, void** object) noexcept;

// Moves the error of this thread's latest call of a member into `error`; false when it had none.
bool TakeErrorInfo(EXCEPINFO* error) noexcept;
}

}  // namespace tav::com
