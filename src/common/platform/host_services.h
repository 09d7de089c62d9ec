#pragma once

// The components of the host suite that serve the session and answer questions. `props` is the
// session property string. Failures throw Error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/platform/object_factory.h"
#include "common/recordset.h"
#include "common/value.h"

namespace tav {

struct LoginProperties {  // All empty until a login succeeds.
  std::string AcctID;
  std::string PropsString;
  std::string UserName;
  std::string LogStatus;
  std::string AcctName;
  std::string AcctType;
  std::string SetupType;
  std::string UUID;
};

class clsLogin : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVLogin.clsLogin";

  virtual bool Login(std::string_view caller_code, std::string_view title, bool show) = 0;
  virtual void Shutdown() = 0;
  virtual const LoginProperties& Properties() const = 0;
};

using ShareProp = std::variant<Value, std::shared_ptr<HostComponent>>;

// Properties shared by everything in a process.
class ShareProps : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVPropsMgr.ShareProps";

  // An Empty value for a key that nobody has published.
  virtual ShareProp GetProperty(std::int32_t process_id, std::string_view key) = 0;
  virtual void AddProperty(std::int32_t process_id, std::string_view key, ShareProp value) = 0;
};

class ClassInfo : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVMClass.ClassInfo";

  virtual Recordset GetData(std::string_view props, std::string_view sql) = 0;
};

class ClassUpdate : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVMClass.ClassUpdate";

  virtual void SaveItem(std::string_view props, std::string_view sql) = 0;
};

// Runs SQL when no session property string is at hand.
class AppConnection : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVConnection.AppConnection";

  virtual void Execute(std::string_view sql) = 0;
};

class ResLoader : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "Q7ResLoader.Loader";

  virtual std::string ResFileBaseName() const = 0;
  virtual void SetResFileBaseName(std::string_view name) = 0;
  virtual std::string LanguageID() const = 0;
  virtual void SetLanguageID(std::string_view language) = 0;
  virtual std::string LoadString(std::string_view text) = 0;
};

class NetControlMutex : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVNetControl.Mutex";

  // The groups of the session's user, in the field FGroupID.
  virtual std::optional<Recordset> GetUserInfoByID(std::string_view props) = 0;
};

class SecurityInfo : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVDRNBase.SecurityInfo";

  virtual bool AccessCheck(std::string_view props, std::int32_t object_type, std::int32_t object_id,
                           std::int32_t access) = 0;
};

class ClsCHMHelp : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVCHMResTool.ClsCHMHelp";

  virtual void ShowHelp(std::string_view topic, std::uintptr_t window_handle) = 0;
};

class ItemInfo : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVDRNGLItem.ItemInfo";
  static constexpr std::int32_t kIncludeDisabled = 16;

  // A recordset whose Source selects the ids of the class's items. `filter` and `sort` name the
  // table t_Item as t1.
  virtual Recordset GetList(std::string_view props, std::int32_t class_id, std::int32_t flags,
                            std::string_view filter, std::string_view sort,
                            const Dictionary& options) = 0;
};

class ItemClassInfo : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVdrnglitemClass.ItemClassInfo";

  // The class's row, and under "_PropDesc" the list of its property descriptions in column order.
  virtual Dictionary GetDetail(std::string_view props, std::int32_t class_id) = 0;
};

class ItemAuxProp : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVMItemAux.ClsAuxProp";

  // What joins the parts of a combined goods auxiliary property.
  virtual std::string GetAuxSpaceMark(std::string_view props) = 0;
};

class ExchangeDataSrv : public HostComponent {
 public:
  static constexpr std::string_view kProgID = "TAVMClassDataExchange.ExchangeDataSrv";

  // Whether an employee other than `item_id` (0 for a new one) has the mobile number.
  virtual bool CheckIsExistsPhoneNumber(std::string_view props, std::string_view number,
                                        std::int32_t item_id) = 0;
};

}  // namespace tav
