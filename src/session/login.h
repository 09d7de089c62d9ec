#pragma once

// The host session. Inside the suite the host has published it as a shared property of the
// process; started on its own, the component logs on and publishes it in the same way.

#include <string>
#include <string_view>

#include "common/platform/host_services.h"

namespace tav {

// Sets what the next HostLogin tells the login component.
void SetLoginCaller(std::string_view caller_code, std::string_view window_title);

// Logs on and publishes the session, or logs off. True only after a successful logon.
bool HostLogin(bool logIn);

// The session property string: that of this thread's own login, else the published one.
std::string GetPropsString();

// The published session property string; "" on any failure.
std::string GetSharedPropsString();

ShareProp GetShareProp(std::string_view key);
void PublishShareProps();

}  // namespace tav
