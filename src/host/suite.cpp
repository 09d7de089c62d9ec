#include "host/suite.h"

#include <optional>
#include <utility>

#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "host/components/components.h"
#include "host/session.h"

namespace tav::host {
namespace {

// Gives a caller one connection for as long as the context lives. Init comes first; the first use
// of Connection then takes the lease, and later uses return the same connection.
class Context : public DataAccessContext {
 public:
  explicit Context(Session& session) : session_(session) {}

  void Init(std::string_view props) override {
    // Throws on a wrong string, before the context is marked as bound.
    session_.Check(props);
    bound_ = true;
  }

  tav::Connection& Connection() override {
    if (!bound_) throw Error(errors::kObjectNotSet, "DataAccessContext", "尚未指定账套");
    // Taken on first use, so a context that is only bound occupies no connection. It is built in
    // place because a Lease can be neither copied nor moved.
    if (!lease_) lease_.emplace(session_);
    return **lease_;
  }
  // Reads share the connection of the writes, so they also see what it has written but not yet
  // committed.
  tav::Connection& ReadConnection() override { return Connection(); }

  // A context opens no transaction of its own, so there is nothing to vote on.
  void Complete() override {}
  void Abort() override {}

 private:
  Session& session_;
  bool bound_ = false;
  // Gives the connection back to the session when the context is destroyed, so the session must
  // still exist then.
  std::optional<Lease> lease_;
};

// Pairs a program ID with the function that makes its component from the shared session.
struct Registration {
  std::string_view prog_id;
  std::unique_ptr<HostComponent> (*make)(Session&);
};

// To offer another component, add a row here; Create looks nowhere else. RecordUpdate has four
// rows, because each of its program IDs needs a maker of its own.
constexpr Registration kComponents[] = {
    {ClassInfo::kProgID, MakeClassInfo},
    {ClassUpdate::kProgID, MakeClassUpdate},
    {AppConnection::kProgID, MakeAppConnection},
    {clsLogin::kProgID, MakeLogin},
    {ShareProps::kProgID, MakeShareProps},
    {NetControlMutex::kProgID, MakeUserInfo},
    {SecurityInfo::kProgID, MakeSecurityInfo},
    {ResLoader::kProgID, MakeResLoader},
    {ClsCHMHelp::kProgID, MakeHelp},
    {ItemInfo::kProgID, MakeItemInfo},
    {ItemClassInfo::kProgID, MakeItemClassInfo},
    {ItemAuxProp::kProgID, MakeItemAuxProp},
    {ExchangeDataSrv::kProgID, MakeExchangeDataSrv},
    {RecordUpdate::kCurrencyProgID, MakeCurrencyUpdate},
    {RecordUpdate::kVoucherGroupProgID, MakeVoucherGroupUpdate},
    {RecordUpdate::kSettTypeProgID, MakeSettTypeUpdate},
    {RecordUpdate::kAccountProgID, MakeAccountUpdate},
    {AccountItemUpdate::kProgID, MakeAccountItemUpdate},
    {MeasureUnitUpdate::kProgID, MakeMeasureUnitUpdate},
    {ItemUpdate::kProgID, MakeItemUpdate},
    {DatasUpdate::kProgID, MakeFunctionMenu},
};

}  // namespace

// Owns the session and hands it by reference to the components and contexts it makes, none of
// which may outlive it.
class Suite::Parts : public ObjectFactory, public DataAccessProvider {
 public:
  Parts(Database& database, FileSystem& files, SuiteSettings settings)
      : session(database, files, std::move(settings)) {}

  // Compares without regard to case and takes the first match. An unknown ID gives null and not an
  // Error, so the caller has to test for it.
  std::unique_ptr<HostComponent> Create(std::string_view prog_id) override {
    for (const Registration& component : kComponents) {
      if (EqualsNoCase(component.prog_id, prog_id)) return component.make(session);
    }
    return nullptr;
  }

  void Initialize() override {}  // The session has connected already.
  std::unique_ptr<DataAccessContext> GetContext() override {
    return std::make_unique<Context>(session);
  }

  Session session;
};

Suite::Suite(Database& database, FileSystem& files, SuiteSettings settings)
    : parts_(std::make_unique<Parts>(database, files, std::move(settings))) {}

// Defined here because Parts is an incomplete type in the header, where its unique_ptr could not
// be destroyed.
Suite::~Suite() = default;

ObjectFactory& Suite::Objects() { return *parts_; }

DataAccessProvider& Suite::DataAccess() { return *parts_; }

bool Suite::LogOn(std::int32_t process_id) {
  Session& session = parts_->session;
  if (!session.LogOn()) return false;
  const LoginProperties& login = session.Login();
  // Replaces the whole dictionary of this process, so nothing from an earlier login stays behind.
  // Other process IDs keep theirs.
  session.SharedProperties(process_id) = {{"UserName", login.UserName},
                                          {"PropsString", login.PropsString},
                                          {"LogStatus", login.LogStatus},
                                          {"AcctName", login.AcctName},
                                          {"AcctType", login.AcctType},
                                          {"SetupType", login.SetupType},
                                          {"UUID", login.UUID}};
  return true;
}

const std::string& Suite::PropsString() const { return parts_->session.Login().PropsString; }

}  // namespace tav::host
