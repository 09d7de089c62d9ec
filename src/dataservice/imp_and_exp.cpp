/*
 * Reads the wizard's metadata and the income and expense categories, and saves single categories.
 * The reading methods go through OpenForReading, which votes Complete before their query runs,
 * while SaveInOutTypeInfo votes only once SaveCategory has returned or thrown. The lookup by
 * number and the choice of the next id serve both sides. In a save the id is chosen first, because
 * that query takes the lock under which the lookups and writes then run.
 */
#include "dataservice/imp_and_exp.h"

#include "common/error.h"
#include "common/schema.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

constexpr std::int32_t kNoCategory = -1;
constexpr std::int32_t kLastRootID = 2;
constexpr std::int32_t kFirstCategoryID = 1000;

// The class type selects the FWizardType of the rows. For income and expense the given class id is
// ignored in favour of kInOutTypeClass, and within the item type the auxiliary properties have
// rows of their own, whose captions are not updated.
std::string WizardInfoQuery(std::string_view class_type, std::int32_t class_id) {
  const auto select = [](std::string_view wizard_type, std::int32_t id) {
    return Concat("Select * From t_ExpImpWizardInfo Where FWizardType='", wizard_type,
                  "' and FItemClassID=", id);
  };
  if (class_type == kBaseDataType) return select("DATA", class_id);
  if (class_type == kInOutType) return select("InOut", kInOutTypeClass);
  if (class_type != kItemType) {
    throw Error(errors::kInvalidCall, "clsImpAndExp::GetWizardInfo",
                Concat("未知的资料类型：", class_type));
  }
  if (class_id == item_class::kAuxProp) return select("AUXL", class_id);
  // NoCount is on during the update so that its row count does not arrive as a result ahead of the
  // rows of the select.
  return Concat(
      "Set NoCount On\r\n"
      "Update A Set FCaption=B.FName\r\n"
      "From t_ExpImpWizardInfo   A\r\n"
      "Inner Join t_ItemPropDesc B On A.FItemClassID=B.FItemClassID "
      "And A.FFieldName=B.FSQLColumnName\r\n"
      "Where A.FWizardType='ITEM' And A.FItemClassID=",
      class_id, "\r\nSet NoCount Off\r\n\r\n", select("ITEM", class_id));
}

// The tail of a query, to which the callers add their own select list, so that counting and
// finding an id use the same condition. The row with id 0 never matches.
std::string FromCategoriesNumbered(std::string_view number) {
  return Concat("from t_RP_InOutType where FNumber = ", SqlQuote(number),
                " and FClassTypeID=", kInOutTypeClass, " and FID<>0 ");
}

std::int32_t CategoryID(Connection& connection, std::string_view number) {
  const Recordset found = connection.Execute(" select FID " + FromCategoriesNumbered(number));
  return found.Eof() ? kNoCategory : found[0].ToInt();
}

// Inside a transaction, the lock keeps every other writer of categories out until its end.
std::int32_t NextCategoryID(Connection& connection) {
  // Max without grouping yields one row even for an empty table, so the first record can be read
  // without a check; its value is then Null.
  const Value highest =
      connection.Execute(" Select Max(FID) From t_RP_InOutType WITH (UPDLOCK, HOLDLOCK)")[0];
  // Without rows, or with 2 as the highest id, numbering starts at 1000. Once 1000 is taken, the
  // next id is 1001.
  if (highest.IsNull() || highest.ToInt() == kLastRootID) return kFirstCategoryID;
  // The sum is made in 64 bits, so that 2147483647 + 1 reaches the range check of ToInt instead of
  // overflowing before it.
  return Value(highest.ToInt64() + 1).ToInt();  // Throws when the ids are used up.
}

// The name is stored in both tables, so both change in one batch. The number and the parent of an
// existing category stay as they are, whatever `category` says.
void UpdateCategory(Connection& connection, std::int32_t id, const InOutCategory& category) {
  const std::string name = SqlValue(category.FName);
  connection.Execute(Concat(
      " UPDATE t_RP_InOutType SET FName=", name, ",FAcctId=", category.FAcctId, " WHERE FID=", id,
      kCrLf, " UPDATE t_RP_InOutTypeEntry SET FName=", name, " WHERE FID=", id, kCrLf));
}

// The two rows share id, number and name; UpdateCategory later relies on the shared id to rename
// both.
void InsertCategory(Connection& connection, std::int32_t id, const InOutCategory& category) {
  const std::string number = SqlValue(category.FNumber);
  const std::string name = SqlValue(category.FName);
  connection.Execute(
      Concat(" INSERT INTO t_RP_InOutType(FNumber,FDetail,FClassTypeID,FParentID,"
             "FName,FFullName,FID,FAcctId,FPreNumber) Values(",
             number, ",1,", kInOutTypeClass, ',', category.FParentID, ',', name, ",'',", id, ',',
             category.FAcctId, ',', SqlValue(category.FPreNumber), ')', kCrLf,
             " INSERT INTO t_RP_InOutTypeEntry(FID,FName,FNumber) Values(", id, ',', name, ',',
             number, ')', kCrLf));
}

// The counter holds the last id used, not the next free one. Its row is created on the first save
// if the table has none for the categories.
void SaveBillFinterMaxID(Connection& connection, std::int32_t id) {
  connection.Execute(
      Concat("If Exists(Select 1 From ICMaxNum where FTableName = 't_RP_InOutType')\r\n"
             "  UPDATE ICMaxNum Set FMaxNum = ",
             id,
             " where FTableName = 't_RP_InOutType'\r\n"
             "Else\r\n"
             "  insert into ICMaxNum (FTableName,FMaxNum) values ('t_RP_InOutType',",
             id, ')'));
}

bool SaveCategory(Connection& connection, const InOutCategory& category) {
  Transaction transaction(connection);
  const std::int32_t next_id = NextCategoryID(connection);  // First, for its lock.
  // A known number means an update, and the parent is then not looked at. Only a new category
  // needs its parent to exist, and an empty FPreNumber passes without a lookup.
  if (const std::int32_t id = CategoryID(connection, category.FNumber); id != kNoCategory) {
    UpdateCategory(connection, id, category);
  } else if (category.FPreNumber.empty() ||
             CategoryID(connection, category.FPreNumber) != kNoCategory) {
    InsertCategory(connection, next_id, category);
    SaveBillFinterMaxID(connection, next_id);
  } else {
    // This path has only run selects, so leaving without Commit loses nothing.
    return false;
  }
  transaction.Commit();
  return true;
}

}  // namespace

Connection& clsImpAndExp::OpenForReading(std::string_view sDsn) {
  Connection& connection = OpenContext(sDsn);
  Context().Complete();
  return connection;
}

Recordset clsImpAndExp::GetWizardInfo(std::string_view sDsn, std::string_view ClassType,
                                      std::int32_t ClassTypeID) {
  return OpenForReading(sDsn).Execute(WizardInfoQuery(ClassType, ClassTypeID));
}

// The profile value under the key FBWB is a currency id. The inner join finds no row when the key
// is missing or its id matches no currency, and both cases give empty texts.
HomeCurrency clsImpAndExp::GetSysBWBInfo(std::string_view sDsn) {
  const Recordset found = OpenForReading(sDsn).Execute(
      " select t1.FNumber,t1.FName from t_Currency t1 inner join t_SystemProfile t2 "
      "on t2.FValue = t1.FCurrencyID and t2.FKey = 'FBWB'");
  if (found.Eof()) return {};
  return {found["FNumber"].ToText(), found["FName"].ToText()};
}

Recordset clsImpAndExp::GetInOutTypeInfo(std::string_view sDsn, bool bProhibit) {
  // Only categories directly below the roots 1 and 2 are listed; deeper ones do not appear. The
  // left join keeps those without an account.
  return OpenForReading(sDsn).Execute(
      Concat(" select t1.FNumber,t1.FName,t1.FParentID,t2.FNumber as AcctNumber "
             "from t_RP_InOutType t1 left join t_Account t2 ON t1.FAcctId=t2.FAccountID "
             "where t1.FParentID in (1,2) ",
             bProhibit ? " " : " and t1.FDiscontinued=0 ", " order by t1.FParentId,t1.FNumber"));
}

std::int32_t clsImpAndExp::CheckInOutTypeInfo(std::string_view sDsn, std::string_view FNumber) {
  return OpenForReading(sDsn)
      .Execute(" select Count(*) " + FromCategoriesNumbered(FNumber))[0]
      .ToInt();
}

std::int32_t clsImpAndExp::GetInOutTypeIDByNumber(std::string_view sDsn, std::string_view FNumber) {
  return CategoryID(OpenForReading(sDsn), FNumber);
}

// Reserves nothing: SaveCategory determines the id again under its own lock, so the result here is
// only a forecast.
std::int32_t clsImpAndExp::GetMaxFID(std::string_view sDsn) {
  return NextCategoryID(OpenForReading(sDsn));
}

bool clsImpAndExp::SaveInOutTypeInfo(std::string_view sDsn, const InOutCategory& category) {
  Connection& connection = OpenContext(sDsn);
  try {
    const bool saved = SaveCategory(connection, category);
    // A missing parent also votes Complete, since it is an answer and not a failure. Only an Error
    // aborts.
    Context().Complete();
    return saved;
  } catch (const Error&) {
    Context().Abort();
    throw;
  }
}

}  // namespace tav
