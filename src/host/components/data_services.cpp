// The components that run a caller's SQL, answer questions about items and keep the function menu.

#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "common/schema.h"
#include "host/components/components.h"
#include "host/components/sql.h"
#include "host/components/table.h"
#include "session/records.h"

namespace tav::host {
namespace {

// Runs the caller's text as it stands and hands back the rows. The connection is leased for this
// one statement, and the lease ends as the function returns.
class Queries : public Component<ClassInfo> {
 public:
  using Component::Component;

  Recordset GetData(std::string_view props, std::string_view sql) override {
    return session_.Connect(props)->Execute(sql);
  }
};

// The counterpart of Queries for statements without an answer. The result is dropped, so the
// caller learns of a failure only by an exception.
class Statements : public Component<ClassUpdate> {
 public:
  using Component::Component;

  void SaveItem(std::string_view props, std::string_view sql) override {
    session_.Connect(props)->Execute(sql);
  }
};

// The caller passes no connection properties here; they come from the session's login.
class OwnConnection : public Component<AppConnection> {
 public:
  using Component::Component;

  void Execute(std::string_view sql) override {
    session_.Connect(session_.Login().PropsString)->Execute(sql);
  }
};

// Finds items of one class and returns their ids only. The table has the alias t1, which the
// caller's filter and sort can use.
class ItemQuery : public Component<ItemInfo> {
 public:
  using Component::Component;

  Recordset GetList(std::string_view props, std::int32_t class_id, std::int32_t flags,
                    std::string_view filter, std::string_view sort,
                    const Dictionary& /*options*/) override {
    std::string sql = Concat("SELECT t1.FItemID FROM t_Item t1 WHERE t1.FItemClassID = ", class_id);
    // Disabled items are left out unless the caller sets the flag for them.
    if ((flags & kIncludeDisabled) == 0) sql += " AND t1.FDeleted = 0";
    // The brackets keep an OR inside the filter from undoing the conditions before it: "a OR b"
    // becomes "AND (a OR b)", which still holds only for items of this class.
    if (!IsBlank(filter)) Append(sql, " AND (", filter, ')');
    Append(sql, " ORDER BY ", IsBlank(sort) ? "t1.FNumber" : sort);
    Recordset ids = session_.Connect(props)->Execute(sql);
    ids.SetSource(sql);
    return ids;
  }
};

// Describes a class as one dictionary: its row of t_ItemClass, with the list of its properties
// added under the key "_PropDesc".
class ClassDescriptions : public Component<ItemClassInfo> {
 public:
  using Component::Component;

  Dictionary GetDetail(std::string_view props, std::int32_t class_id) override {
    // One lease serves all the statements below, so the procedure and the reads that follow it use
    // the same connection.
    const Lease connection = session_.Connect(props);
    // Whoever adds a property goes on when this procedure fails; no description may outrun it.
    if (class_id == item_class::kMaterial) connection->Execute("EXEC SP_CREATE_ICItem_VIEW");
    Dictionary detail =
        Table(*connection, "t_ItemClass", "FItemClassID").Load(*connection, class_id);
    Recordset properties = connection->Execute(Concat(
        "SELECT * FROM t_ItemPropDesc WHERE FItemClassID = ", class_id, " ORDER BY FPropID"));
    detail.Set("_PropDesc", RecordsetToList(properties));
    return detail;
  }
};

class AuxPropSettings : public Component<ItemAuxProp> {
 public:
  using Component::Component;

  // The query has no condition, so the mark is one setting for the whole account set and not one
  // for each item.
  std::string GetAuxSpaceMark(std::string_view props) override {
    return Scalar(*session_.Connect(props), "SELECT FAuxSpaceMark FROM t_HostInfo").ToText();
  }
};

class PhoneNumbers : public Component<ExchangeDataSrv> {
 public:
  using Component::Component;

  bool CheckIsExistsPhoneNumber(std::string_view props, std::string_view number,
                                std::int32_t item_id) override {
    // A blank number counts as not taken, and no connection is made for it. The item's own record
    // is left out, so checking item 7 with the number it already has does not report a clash.
    return !IsBlank(number) &&
           Exists(*session_.Connect(props), "t_Emp",
                  Concat("FSMSPhoneNumber = ", Literal(number), " AND FItemID <> ", item_id));
  }
};

// Replaces the menu rows of one sub-function by the given list, within a single Write.
class FunctionMenu : public Component<DatasUpdate> {
 public:
  using Component::Component;

  void RefreshDetailFunc(std::string_view props, std::int32_t sub_function_id,
                         const List& rows) override {
    const Lease connection = session_.Connect(props);
    Write write(*connection);
    const Table menu(*connection, "t_FunctionMenu", "FSubFuncID");
    // The rows of a sub-function are all inserted under the same FSubFuncID, so the old ones have
    // to go first. An empty list just clears them.
    menu.Delete(*connection, sub_function_id);
    std::int32_t index = 0;
    for (const Dictionary& row : rows) {
      Dictionary entry = menu.Pick(row);
      // The order of the list decides the index, whatever the row itself holds: three rows get 1,
      // 2 and 3.
      entry.Set("FIndex", ++index);
      menu.Insert(*connection, sub_function_id, entry);
    }
    write.Commit();
  }
};

}  // namespace

std::unique_ptr<HostComponent> MakeClassInfo(Session& session) {
  return std::make_unique<Queries>(session);
}

std::unique_ptr<HostComponent> MakeClassUpdate(Session& session) {
  return std::make_unique<Statements>(session);
}

std::unique_ptr<HostComponent> MakeAppConnection(Session& session) {
  return std::make_unique<OwnConnection>(session);
}

std::unique_ptr<HostComponent> MakeItemInfo(Session& session) {
  return std::make_unique<ItemQuery>(session);
}

std::unique_ptr<HostComponent> MakeItemClassInfo(Session& session) {
  return std::make_unique<ClassDescriptions>(session);
}

std::unique_ptr<HostComponent> MakeItemAuxProp(Session& session) {
  return std::make_unique<AuxPropSettings>(session);
}

std::unique_ptr<HostComponent> MakeExchangeDataSrv(Session& session) {
  return std::make_unique<PhoneNumbers>(session);
}

// Unlike the other components in this file, this one opens a Write.
std::unique_ptr<HostComponent> MakeFunctionMenu(Session& session) {
  return std::make_unique<FunctionMenu>(session);
}

}  // namespace tav::host
