/*
 * Logs the thread on and off through a clsLogin object and publishes its session as shared
 * properties under the process id. A state per thread holds the login, the caller's texts and the
 * publishing object. SetLoginCaller has to come before HostLogin, which hands those texts to the
 * component; a successful logon then publishes by itself. Readers of the property string use the
 * thread's own login or the published property.
 */
#include "session/login.h"

#include <memory>
#include <utility>

#include "common/platform/database.h"
#include "common/platform/machine.h"

namespace tav {
namespace {

constexpr std::string_view kPropsStringKey = "PropsString";

struct LoginState {
  std::string caller_code;
  std::string window_title;
  bool provider_initialised = false;
  std::shared_ptr<clsLogin> login;
  std::unique_ptr<ShareProps> share_props;
};

// Logging off or publishing without a login object therefore throws instead of passing silently.
const std::shared_ptr<clsLogin>& HeldLogin() {
  const auto& login = ThreadState<LoginState>().login;
  if (!login) throw Error(errors::kObjectNotSet, "HostLogin", "尚未登录");
  return login;
}

bool LogOn() {
  auto& state = ThreadState<LoginState>();
  if (!state.provider_initialised) {
    // The flag is set only after Initialize returns, so a call that throws is tried again at the
    // next logon.
    CurrentPlatform().data_access.Initialize();
    state.provider_initialised = true;
  }
  // Releases the old login first; the assignment alone would create the new object while the old
  // one was still alive.
  state.login.reset();
  state.login = CreateObject<clsLogin>();
  if (!state.login->Login(state.caller_code, state.window_title, true)) return false;
  PublishShareProps();
  return true;
}

std::string PublishedPropsString() {
  const ShareProp props = GetShareProp(kPropsStringKey);
  // A shared property can also hold an object, as "TAVLogin" does, and that has no text to return.
  if (const auto* text = std::get_if<Value>(&props)) return text->ToText();
  throw Error(errors::kTypeMismatch, "GetPropsString", "类型不匹配");
}

}  // namespace

void SetLoginCaller(std::string_view caller_code, std::string_view window_title) {
  auto& state = ThreadState<LoginState>();
  state.caller_code = caller_code;
  state.window_title = window_title;
}

bool HostLogin(bool logIn) {
  if (logIn) return LogOn();
  HeldLogin()->Shutdown();
  ThreadState<LoginState>().login.reset();
  return false;
}

std::string GetPropsString() {
  const auto& login = ThreadState<LoginState>().login;
  // A refused logon leaves its login object held, so the pointer alone does not prove a session;
  // an empty AcctID sends the call on to the published property.
  if (login && !login->Properties().AcctID.empty()) return login->Properties().PropsString;
  return PublishedPropsString();
}

std::string GetSharedPropsString() {
  try {
    return PublishedPropsString();
  } catch (const Error&) {
    return "";  // The SQL runners have a way of their own for a process without a session.
  }
}

ShareProp GetShareProp(std::string_view key) {
  return CreateObject<ShareProps>()->GetProperty(CurrentPlatform().machine.ProcessID(), key);
}

void PublishShareProps() {
  const std::shared_ptr<clsLogin>& login = HeldLogin();
  const LoginProperties& session = login->Properties();
  const std::pair<std::string_view, ShareProp> properties[] = {
      {"UserName", session.UserName},
      {kPropsStringKey, session.PropsString},
      {"LogStatus", session.LogStatus},
      {"AcctName", session.AcctName},
      {"TAVLogin", login},
      {"AcctType", session.AcctType},
      {"Setuptype", session.SetupType},
      {"UUID", session.UUID},
  };
  // Kept in the thread's state, so the publishing object outlives this call until the next
  // publication replaces it.
  auto& share_props = ThreadState<LoginState>().share_props;
  share_props = CreateObject<ShareProps>();
  for (const auto& [key, value] : properties) {
    share_props->AddProperty(CurrentPlatform().machine.ProcessID(), key, value);
  }
}

}  // namespace tav
