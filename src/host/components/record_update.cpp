// The base data that is a flat list: currencies, voucher groups and settlement types.

#include "common/platform/host_updates.h"
#include "host/components/components.h"
#include "host/components/rules.h"
#include "host/components/sql.h"
#include "host/components/table.h"

namespace tav::host {
namespace {

struct RecordKind {
  std::string_view table;
  std::string_view key;
  std::string_view unique;  // The column that names a record.
  ObjectType type;
  ColumnNames fixed_in_use;
};

const RecordKind kCurrency = {"t_Currency",
                              "FCurrencyID",
                              "FNumber",
                              ObjectType::kCurrency,
                              {"FNumber", "FScale", "FDeleted"}};
const RecordKind kVoucherGroup = {
    "t_VoucherGroup", "FGroupID", "FName", ObjectType::kVoucherGroup, {"FName"}};
const RecordKind kSettleType = {
    "t_Settle", "FItemID", "FNumber", ObjectType::kSettleType, {"FNumber"}};

class ListUpdate : public Component<RecordUpdate> {
 public:
  ListUpdate(Session& session, const RecordKind& kind) : Component(session), kind_(kind) {}

  void Create(std::string_view props, const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table table(*connection, kind_.table, kind_.key);
    const Change change(table.Pick(row));
    Validate(*connection, change);
    table.Insert(*connection, table.NextID(*connection), change.values);
    write.Commit();
  }

  void Update(std::string_view props, std::int32_t id, const Dictionary& row) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table table(*connection, kind_.table, kind_.key);
    const Change change(table.Pick(row), table.Load(*connection, id));
    Validate(*connection, change);
    if (change.AltersAny(kind_.fixed_in_use)) {
      RefuseInUse(*connection, kind_.type, id, change.Stored(kind_.unique));
    }
    table.Update(*connection, id, change.values);
    write.Commit();
  }

 private:
  void Validate(Connection& connection, const Change& change) const {
    RequireTexts(change, {kind_.unique, "FName"});
    RefuseDuplicate(connection, kind_.table, change, {kind_.unique});
  }

  const RecordKind& kind_;
};

}  // namespace

std::unique_ptr<HostComponent> MakeCurrencyUpdate(Session& session) {
  return std::make_unique<ListUpdate>(session, kCurrency);
}

std::unique_ptr<HostComponent> MakeVoucherGroupUpdate(Session& session) {
  return std::make_unique<ListUpdate>(session, kVoucherGroup);
}

std::unique_ptr<HostComponent> MakeSettTypeUpdate(Session& session) {
  return std::make_unique<ListUpdate>(session, kSettleType);
}

}  // namespace tav::host
