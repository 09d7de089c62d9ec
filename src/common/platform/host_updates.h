#pragma once

// The components of the host suite that validate and write records. `props` is the session
// property string. A row maps column names to values; a column that it lacks is not set, and keys
// that name no column are ignored. Each call is all or nothing, and a refusal throws Error.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/platform/object_factory.h"
#include "common/value.h"

namespace tav {

namespace errors {
inline constexpr std::int32_t kRecordInUse = 5;
inline constexpr auto kRecordExists = static_cast<std::int32_t>(0x80044040);
inline constexpr auto kRecordNotFound = static_cast<std::int32_t>(0x80044041);
inline constexpr auto kIncompleteData = static_cast<std::int32_t>(0x80044043);
}  // namespace errors

// Currencies, accounts, voucher groups and settlement types.
class RecordUpdate : public HostComponent {
 public:
  static constexpr std::string_view kCurrencyProgID = "TAVDRnGLCurrency.CurrencyUpdate";
  static constexpr std::string_view kAccountProgID = "TAVDRnGLAccount.AccountUpdate";
  static constexpr std::string_view kVoucherGroupProgID = "TAVDRnGLVoucherGroup.VoucherGroupUpdate";
  static constexpr std::string_view kSettTypeProgID = "TAVDRnGLSettType.SettTypeUpdate";

  // A new account takes its detail items from the list under "FAccountItem".
  virtual void Create(std::string_view props, const Dictionary& row) = 0;
  virtual void Update(std::string_view props, std::int32_t id, const Dictionary& row) = 0;
};

class AccountItemUpdate : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVDRNGLAccount.AccountItemUpdate";

  // The id (FDetailID) of the combination of item classes that the list's FItemClassID entries
  // describe. The account itself is not changed.
  virtual std::int32_t CreateAccountItems(std::string_view props, std::int32_t account_id,
                                          const List& items) = 0;
};

class MeasureUnitUpdate : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVDRNGLUnit.MeasureUnitUpdate";

  virtual std::int32_t CreateUnitGroup(std::string_view props, std::string_view name) = 0;
  virtual std::int32_t CreateUnit(std::string_view props, std::int32_t group_id,
                                  const Dictionary& row) = 0;
  virtual void UpdateUnit(std::string_view props, std::int32_t id, const Dictionary& row) = 0;
  virtual void SetDefaultMeasureUnit(std::string_view props, std::int32_t group_id,
                                     std::int32_t unit_id) = 0;
};

// Accounting items with their pictures, and auxiliary data.
class ItemUpdate : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVDRNGLItem.ItemUpdate";

  // "FUNDetail" is 1 in the row of a group and 0 in that of a detail item.
  virtual std::int32_t Create(std::string_view props, std::int32_t class_id,
                              const Dictionary& row) = 0;
  virtual void Update(std::string_view props, std::int32_t id, const Dictionary& row) = 0;

  // Adds one row to t_UploadPictures, where the picture waits for its upload.
  virtual void SetItemPicture(std::string_view props, std::string_view file,
                              std::int32_t item_id) = 0;
  // Uploads the item's waiting pictures. On false, `error_text` may say why.
  virtual bool UploadItemPictures(std::string_view props, std::string& error_text,
                                  std::int32_t item_id) = 0;

  virtual std::int32_t CreateSubMesType(std::string_view props, std::string_view name) = 0;
  virtual void CreateSubMes(std::string_view props, std::int32_t class_id,
                            const Dictionary& row) = 0;
  virtual void UpdateSubMes(std::string_view props, std::int32_t id, const Dictionary& row) = 0;
};

class DatasUpdate : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVDRNDataFlow.DatasUpdate";

  // Replaces the function-menu entries of a sub-function.
  virtual void RefreshDetailFunc(std::string_view props, std::int32_t sub_function_id,
                                 const List& rows) = 0;
};

}  // namespace tav
