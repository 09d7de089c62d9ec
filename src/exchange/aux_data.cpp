/*
 * Runs the SQL behind clsAux for timestamps, names, bar codes and links between materials and
 * auxiliary values. The two readers choose a query by a kind or table name and answer with text,
 * and an unknown name gets a default instead of an error. The two writers first resolve numbers to
 * ids, then leave the write to InsertUnlessPresent, which tests and inserts under one lock. No
 * state is kept between calls: each opens its context from the sDsn it is given.
 */
#include "exchange/aux_data.h"

#include <algorithm>

#include "common/error.h"
#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "common/schema.h"
#include "common/text.h"
#include "session/login.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

// The text in without_disabled is appended straight to select, so a select with a non-empty one
// must already end in a WHERE condition. The voucher group query has no WHERE, and so its suffix
// is empty.
struct TimeStampQuery {
  std::int32_t class_id;
  std::string_view select;
  std::string_view without_disabled;
};

constexpr std::string_view kNotDeleted = " AND FDeleted=0";
constexpr TimeStampQuery kBaseDataQueries[] = {
    {base_class::kVoucherGroup, "SELECT MAX(FModifyTime) as FMT FROM t_VoucherGroup", ""},
    {base_class::kAuxData, "SELECT MAX(FModifyTime) as FMT FROM t_SubMessage WHERE FInterID <> 0",
     kNotDeleted},
    {base_class::kMeasureUnit,
     "SELECT MAX(FModifyTime) as FMT FROM t_MeasureUnit WHERE FMeasureUnitID <> 0", kNotDeleted},
    {base_class::kAccount, "SELECT MAX(FModifyTime) as FMT FROM t_Account WHERE FAccountID <> 0",
     " AND FDelete=0"},
    {base_class::kCurrency, "SELECT MAX(FModifyTime) as FMT FROM t_Currency WHERE FCurrencyID <> 0",
     kNotDeleted},
    {base_class::kSettleType,
     "SELECT IsNull(MAX(FModifyTime),0) as FMT FROM t_Settle WHERE FItemID <> 0", kNotDeleted},
};

// "" for a kind or class that has none.
std::string TimeStampSql(std::string_view kind, std::int32_t class_id, bool with_disabled) {
  if (EqualsNoCase(kind, "ITEM")) {
    // Each item class shares t_Item, so the id is not checked against a list as it is for "DATA".
    // An unknown class simply matches no rows.
    return Concat("SELECT MAX(FModifyTime) as FMT FROM t_Item WHERE FItemClassID=", class_id,
                  " AND FItemID <> 0", with_disabled ? "" : kNotDeleted);
  }
  const auto* query = std::ranges::find(kBaseDataQueries, class_id, &TimeStampQuery::class_id);
  if (!EqualsNoCase(kind, "DATA") || query == std::end(kBaseDataQueries)) return "";
  // For "DATA" and kAccount without disabled records, this gives the select ending in "WHERE
  // FAccountID <> 0 AND FDelete=0". Accounts need their own suffix because their column is
  // FDelete, not FDeleted.
  return Concat(query->select, with_disabled ? "" : query->without_disabled);
}

// MAX over no rows gives NULL, which is not of type kBytes. It therefore ends as kZeroTimeStamp,
// as does the empty Value that stands for a missing query.
std::string TimeStampToHex(const Value& version) {
  return version.GetType() == Value::Type::kBytes ? "0x" + ToHex(version.AsBytes())
                                                  : std::string(kZeroTimeStamp);
}

// The lock keeps a second import from inserting between the test and the insert.
void InsertUnlessPresent(Connection& connection, std::string_view table, std::string_view where,
                         std::string_view insert) {
  // The transaction must begin before the test, since the locks last only as long as it does.
  // HOLDLOCK guards the range even when no row matches, and UPDLOCK makes a second import wait at
  // its own test. The commit also runs when nothing was inserted, which releases the locks.
  Transaction transaction(connection);
  const std::string test =
      Concat("SELECT 1 FROM ", table, " WITH (UPDLOCK, HOLDLOCK) WHERE ", where);
  if (connection.Execute(test).Eof()) connection.Execute(insert);
  transaction.Commit();
}

}  // namespace

std::string clsAux::GetMaxTimeStamp(std::string_view sDsn, std::string_view sItemType,
                                    std::int32_t lItemClassID, bool bIncludeProhibit) {
  const std::string sql = TimeStampSql(sItemType, lItemClassID, bIncludeProhibit);
  try {
    // The context is opened inside the try, so a failed connection gives the zero timestamp too.
    // With no query it is not opened at all.
    return TimeStampToHex(sql.empty() ? Value() : FirstValue(OpenContext(sDsn).Execute(sql)));
  } catch (const Error&) {
    // Nothing is lost: an export of the changes since this timestamp takes every record.
    return std::string(kZeroTimeStamp);
  }
}

std::string clsAux::GetSearchName(std::string_view sDsn, std::string_view sTableName,
                                  std::int32_t lTypeID) {
  // The id is appended to the query, which must therefore end at the equals sign.
  const auto name_by = [&](std::string_view query) {
    return FirstValue(OpenContext(sDsn).Execute(Concat(query, lTypeID))).ToText();
  };
  if (EqualsNoCase(sTableName, "T_SUBMESSAGE")) {
    return name_by("select FName from t_SubMesType Where FTypeID = ");
  }
  if (EqualsNoCase(sTableName, "T_ITEM")) {
    return name_by("select FName from t_ItemClass where FItemClassID = ");
  }
  return "";
}

void clsAux::SaveBarCode(std::string_view sDsn, const BarCode& code) {
  Connection& connection = OpenContext(sDsn);
  // The number is matched together with the class, because another class may use the same number.
  const Recordset item = connection.Execute(
      Concat("select FItemID from t_Item where FNumber = ", SqlQuote(code.FNumber),
             " And FItemClassID = ", code.FItemClassID));
  if (item.Eof()) return;
  const std::int32_t item_id = item[0].ToInt();

  // The remark is not part of the test. A bar code that the item already has keeps its stored
  // remark, even if this one differs.
  InsertUnlessPresent(connection, "t_BarCode",
                      Concat("FTypeID=", code.FItemClassID, " And FItemID = ", item_id,
                             " And FBarCode = ", SqlQuote(code.FBarCode)),
                      Concat("Insert into t_BarCode(FTypeID, FItemID, FBarCode, FRemark) values(",
                             code.FItemClassID, ", ", item_id, ',', SqlValue(code.FBarCode), ',',
                             SqlValue(code.FRemark), " )"));
}

void clsAux::InsertItemAuxProp(std::string_view sDsn, const AuxPropLink& link) {
  Connection& connection = OpenContext(sDsn);
  const Recordset item = connection.Execute(Concat(
      "select FItemID from t_Item where FNumber = ", SqlQuote(link.sItemNumber),
      " And FName = ", SqlQuote(link.sItemName), " And FItemClassID = ", item_class::kMaterial));
  if (item.Eof()) return;
  const std::int32_t item_id = item[0].ToInt();

  // Two classes may each have a value of this number and name; the material's own class goes first.
  const Recordset value = connection.Execute(
      Concat("select FItemID from t_AuxItem where FNumber = ", SqlQuote(link.sAuxPropNumber),
             " And FName =", SqlQuote(link.sAuxPropName),
             " Order By Case When FItemClassID=(select FAuxClassID from t_ICItem where FItemID = ",
             item_id, ") Then 0 Else 1 End"));
  if (value.Eof()) throw Error(errors::kRecordNotFound, "clsAux", "辅助属性不存在");
  // The ordering only ranks and does not filter. If classes 3001 and 3002 both match and the
  // material's class is 3002, that row ranks 0 and is taken; if only 3001 matches, its value is
  // taken all the same.
  const std::int32_t value_id = value[0].ToInt();

  InsertUnlessPresent(connection, "ICItemAuxProp",
                      Concat("FItemID = ", item_id, " And FAuxPropID =", value_id),
                      Concat("Insert into ICItemAuxProp(FItemID, FAuxPropID) values(", item_id, ',',
                             value_id, ')'));
}

// Each call creates the host object and asks anew, so clsAuxProp::Import asks once and carries the
// answer in its settings.
std::string GetAuxSeparator() {
  return CreateObject<ItemAuxProp>()->GetAuxSpaceMark(GetPropsString());
}

}  // namespace tav
