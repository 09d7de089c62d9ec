// A customer's contacts are told apart by name, and one of them is always the main contact.

#include <array>

#include "common/error.h"
#include "dataservice/column_values.h"
#include "dataservice/data_srv.h"
#include "dataservice/wizard_log.h"
#include "session/ansi_text.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

constexpr std::array kTextColumns = {"FContact", "FDeptName", "FPosition", "FPhone", "FMobilePhone",
                                     "FFax",     "FEmail",    "FQQNum",    "FPhoto", "FAddress"};

// Sets @FID to an id above the counter and above every contact, since not every writer of contacts
// keeps the counter.
constexpr std::string_view kTakeNewID =
    "   Select @FID=IsNull(Max(FID),0) From t_Contact\r\n"
    "   If @Counter>@FID Set @FID=@Counter\r\n"
    "   Set @FID=@FID+1\r\n"
    "   Delete From ICMaxNum Where FTableName= 't_Contact'\r\n"
    "   Insert ICMaxNum(FTableName,FMaxNum) Values ('t_Contact',@FID)\r\n";

constexpr std::string_view kMakeOnlyMain =
    "Update t_Contact Set FIsFirst=0 Where FItemID=@CustID And FID<>@FID\r\n";

constexpr std::string_view kEnsureMain =
    "If Not Exists(select 1 from t_Contact where FItemID=@CustID and FIsFirst=1)\r\n"
    "Begin\r\n"
    "   Update t_Contact Set FIsFirst=1 Where FItemID=@CustID "
    "And FID=(Select Min(FID) From t_Contact Where FItemID=@CustID)\r\n"
    "End\r\n";

// The counter is read first, for its lock: until the transaction ends, no other import can take an
// id or add the same contact.
std::string FindContact(std::int32_t customer_id, const Value& name) {
  return Concat(
      "Declare @CustID Int\r\nDeclare @FID    Int\r\nDeclare @Counter Int\r\n"
      "Select @Counter=IsNull(Max(FMaxNum),0) From ICMaxNum WITH (UPDLOCK, HOLDLOCK) "
      "Where FTableName= 't_Contact'\r\n"
      "Set @CustID=",
      customer_id,
      "\r\nSelect @FID=FID From t_Contact Where FItemID=@CustID And FContact=", SqlQuote(name),
      "\r\nSet @FID=IsNull(@FID,0)\r\n");
}

// A column that the workbook lacks is staged as Null: a new contact gets it empty, and one that
// exists keeps what it holds. The page has a column, or no rows, so an update sets something.
void WriteContact(Connection& connection, std::int32_t customer_id, const Record& contact) {
  const bool is_main = contact["FIsFirst"].ToBool();
  ColumnValues inserted;
  ColumnValues updated;
  for (const char* column : kTextColumns) {
    inserted.Text(column, contact[column]);
    if (!contact[column].IsNull()) updated.Text(column, contact[column]);
  }
  inserted.Number("FIsFirst", is_main ? 1 : 0);
  if (!contact["FIsFirst"].IsNull()) updated.Number("FIsFirst", is_main ? 1 : 0);
  inserted.Sql("FID", "@FID").Sql("FItemID", "@CustID");
  const std::string update =
      Concat("Update t_Contact Set ", updated.Assignments(), " Where FID=@FID");

  Transaction transaction(connection);
  connection.Execute(Concat(FindContact(customer_id, contact["FContact"]), "If @FID=0\r\nBegin\r\n",
                            kTakeNewID, "   ", inserted.InsertInto("t_Contact"),
                            "End\r\nElse\r\nBegin\r\n   ", update, "\r\nEnd\r\n",
                            is_main ? kMakeOnlyMain : kEnsureMain));
  transaction.Commit();
}

bool ImportContact(Connection& connection, Recordset& customers, const Record& contact) {
  const std::string number = StripControlChars(contact["FNumber"].ToText());
  const auto refuse = [&](std::string_view reason) {
    WriteWizardLog(Concat("客户(", number, ")的联系人(", contact["FContact"].ToText(),
                          ")引入不成功：", reason));
    return false;
  };
  if (!customers.Find("FNumber", number)) return refuse("该客户不存在");
  try {
    WriteContact(connection, customers["FItemID"].ToInt(), contact);
    return true;
  } catch (const Error& error) {
    // One bad contact does not keep the others out; an account set that cannot write does.
    if (IsAccountSetUnwritable(error)) throw;
    return refuse(error.Description());
  }
}

}  // namespace

bool clsDataSrv::InsertCustContact(const Recordset& Rs, std::string_view cnstring) {
  if (Rs.RecordCount() == 0) return false;
  Connection& connection = OpenContext(cnstring);
  Recordset customers =
      connection.Execute("Select FItemID,FNumber From t_Organization Order By FNumber");
  bool all_written = true;
  for (const Record& contact : Rs) all_written &= ImportContact(connection, customers, contact);
  return all_written;
}

}  // namespace tav
