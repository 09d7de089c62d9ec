/*
 * Declares the factories of the components and the base class that ties a component to its
 * session. A factory takes the session and returns the new component as a HostComponent owned by
 * the caller, so this header names no implementing class. Components made for one session share
 * that session.
 */
#pragma once

// The suite's components. Each implements the interface of its name in common/platform.

#include <memory>

#include "common/platform/object_factory.h"
#include "host/session.h"

namespace tav::host {

// A component that works for a session.
template <class Interface>
class Component : public Interface {
 public:
  // Explicit, so a Session never turns into a component by an implicit conversion. Implementing
  // classes take this constructor over with "using Component::Component".
  explicit Component(Session& session) : session_(session) {}

 protected:
  // Not owned: the session has to outlive the component. As a reference it can't be pointed at
  // another session later.
  Session& session_;
};

// session_services.cpp
std::unique_ptr<HostComponent> MakeLogin(Session& session);
std::unique_ptr<HostComponent> MakeShareProps(Session& session);
std::unique_ptr<HostComponent> MakeUserInfo(Session& session);
std::unique_ptr<HostComponent> MakeSecurityInfo(Session& session);
std::unique_ptr<HostComponent> MakeHelp(Session& session);

// data_services.cpp
std::unique_ptr<HostComponent> MakeClassInfo(Session& session);
std::unique_ptr<HostComponent> MakeClassUpdate(Session& session);
// This component connects with the properties of the session's own login, while those of the two
// factories above get theirs with each call.
std::unique_ptr<HostComponent> MakeAppConnection(Session& session);
std::unique_ptr<HostComponent> MakeItemInfo(Session& session);
std::unique_ptr<HostComponent> MakeItemClassInfo(Session& session);
std::unique_ptr<HostComponent> MakeItemAuxProp(Session& session);
std::unique_ptr<HostComponent> MakeExchangeDataSrv(Session& session);
std::unique_ptr<HostComponent> MakeFunctionMenu(Session& session);

// resource_loader.cpp
std::unique_ptr<HostComponent> MakeResLoader(Session& session);

// record_update.cpp
std::unique_ptr<HostComponent> MakeCurrencyUpdate(Session& session);
std::unique_ptr<HostComponent> MakeVoucherGroupUpdate(Session& session);
std::unique_ptr<HostComponent> MakeSettTypeUpdate(Session& session);

// account_update.cpp
std::unique_ptr<HostComponent> MakeAccountUpdate(Session& session);
// Its component yields the id of a combination of item classes and leaves account records alone;
// those are the work of MakeAccountUpdate's.
std::unique_ptr<HostComponent> MakeAccountItemUpdate(Session& session);

// unit_update.cpp
std::unique_ptr<HostComponent> MakeMeasureUnitUpdate(Session& session);

// item_update.cpp
std::unique_ptr<HostComponent> MakeItemUpdate(Session& session);

}  // namespace tav::host
