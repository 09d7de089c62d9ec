// The components that know the user: login, shared properties, groups, rights and help.

#include <utility>

#include "common/platform/host_services.h"
#include "host/components/components.h"
#include "host/components/sql.h"
#include "host/texts.h"

namespace tav::host {
namespace {

constexpr std::int32_t kItemClassObject = 3;
constexpr std::int32_t kFirstCustomClass = 1000;
constexpr std::int32_t kAdministrators = 1;

// The user is settled before the suite starts, so this shows no window.
class LoginComponent : public Component<clsLogin> {
 public:
  using Component::Component;

  bool Login(std::string_view /*caller_code*/, std::string_view /*title*/, bool /*show*/) override {
    if (!session_.LogOn()) return false;
    properties_ = session_.Login();
    return true;
  }
  void Shutdown() override { properties_ = {}; }
  const LoginProperties& Properties() const override { return properties_; }

 private:
  LoginProperties properties_;
};

class SharedProperties : public Component<ShareProps> {
 public:
  using Component::Component;

  ShareProp GetProperty(std::int32_t process_id, std::string_view key) override {
    return session_.SharedProperties(process_id)[key];
  }
  void AddProperty(std::int32_t process_id, std::string_view key, ShareProp value) override {
    session_.SharedProperties(process_id).Set(key, std::move(value));
  }
};

class UserInfo : public Component<NetControlMutex> {
 public:
  using Component::Component;

  std::optional<Recordset> GetUserInfoByID(std::string_view props) override {
    return session_.Connect(props)->Execute(
        Concat("SELECT FUserID, FGroupID FROM t_Group WHERE FUserID = ", session_.UserID()));
  }
};

class Security : public Component<SecurityInfo> {
 public:
  using Component::Component;

  // Administrators have every right, and anyone else needs a grant for every bit of `access`. An
  // object that the account set does not know is denied, unless it is a custom item class: an
  // import asks for that before it creates the class.
  bool AccessCheck(std::string_view props, std::int32_t object_type, std::int32_t object_id,
                   std::int32_t access) override {
    const Lease connection = session_.Connect(props);
    const bool custom_class = object_type == kItemClassObject && object_id >= kFirstCustomClass;
    if (!custom_class &&
        !Exists(*connection, "t_ObjectType",
                Concat("FObjectType = ", object_type, " AND FObjectID = ", object_id))) {
      return false;
    }
    const std::string user = Concat("g.FUserID = ", session_.UserID());
    if (Exists(*connection, "t_Group g", Concat(user, " AND g.FGroupID = ", kAdministrators))) {
      return true;
    }
    const Recordset grants = connection->Execute(Concat(
        "SELECT t.FAccessMask FROM t_Group g JOIN t_ObjectAccess a ON a.FGroupID = g.FGroupID"
        " JOIN t_ObjectAccessType t ON t.FObjectType = a.FObjectType"
        " AND t.FObjectID = a.FObjectID AND t.FIndex = a.FIndex WHERE ",
        user, " AND a.FObjectType = ", object_type, " AND a.FObjectID = ", object_id));
    std::int32_t granted = 0;
    for (const Record grant : grants) granted |= grant[0].ToInt();
    return access != 0 && (granted & access) == access;
  }
};

// There is one page, whatever the topic.
class Help : public Component<ClsCHMHelp> {
 public:
  using Component::Component;

  void ShowHelp(std::string_view /*topic*/, std::uintptr_t /*window_handle*/) override {
    const auto& show = session_.Settings().show_help;
    if (!show) throw Error(errors::kUnspecified, kSuiteName, "无法显示帮助");
    show("基础资料引入引出", kHelpHtml);
  }
};

}  // namespace

std::unique_ptr<HostComponent> MakeLogin(Session& session) {
  return std::make_unique<LoginComponent>(session);
}

std::unique_ptr<HostComponent> MakeShareProps(Session& session) {
  return std::make_unique<SharedProperties>(session);
}

std::unique_ptr<HostComponent> MakeUserInfo(Session& session) {
  return std::make_unique<UserInfo>(session);
}

std::unique_ptr<HostComponent> MakeSecurityInfo(Session& session) {
  return std::make_unique<Security>(session);
}

std::unique_ptr<HostComponent> MakeHelp(Session& session) {
  return std::make_unique<Help>(session);
}

}  // namespace tav::host
