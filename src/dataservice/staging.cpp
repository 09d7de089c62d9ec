// Staging turns the texts of a sheet into records that can be written: the server converts the
// values, finds the referenced records and marks the rows that exist, a whole page at a time.

#include <algorithm>
#include <utility>

#include "dataservice/code_to_id.h"
#include "dataservice/data_srv.h"
#include "dataservice/error_source.h"
#include "dataservice/sql_types.h"
#include "dataservice/staging_table.h"

namespace tav {
namespace {

// The staging tables are global to the server and named after their class, so only one import may
// use them at a time. An application lock belongs to one database; this one is taken in tempdb,
// where imports into different account sets meet too.
class StagingLock {
 public:
  explicit StagingLock(Connection& connection) : connection_(connection) {
    const Recordset result = connection_.Execute(
        Concat("Set NoCount On\r\nDeclare @Result Int\r\nExec @Result=tempdb.dbo.sp_getapplock ",
               kLock, ", @LockMode='Exclusive', @LockTimeout=", kTimeoutMilliseconds,
               "\r\nSet NoCount Off\r\nSelect @Result"));
    if (result[0].ToInt() < 0) {
      throw Error(errors::kUnspecified, std::string(kDataSrvSource),
                  "另一个引入操作正在使用临时表，请稍后再试。");
    }
  }

  ~StagingLock() {
    // A pooled session outlives the import and would keep the lock, so one failure is tried again.
    if (!Release()) Release();
  }

  StagingLock(const StagingLock&) = delete;
  StagingLock& operator=(const StagingLock&) = delete;

 private:
  static constexpr std::string_view kLock =
      "@Resource='TAVWizardExpAndImp.Staging', @LockOwner='Session'";
  static constexpr std::int32_t kTimeoutMilliseconds = 10 * 60 * 1000;

  bool Release() {
    try {
      connection_.Execute(Concat("Exec tempdb.dbo.sp_releaseapplock ", kLock));
      return true;
    } catch (const Error&) {  // If the session is lost, its locks have gone with it.
      return false;
    }
  }

  Connection& connection_;
};

constexpr std::string_view kEmployeeDates[] = {"FBirthday", "FHireDate", "FLeaveDate"};

// An empty date is staged as '', which the server reads as 1 January 1900.
void ClearEmptyEmployeeDates(Connection& connection, std::string_view table, const Page& page) {
  for (const std::string_view key : kEmployeeDates) {
    const Field& field = page.fields[key];
    if (!field.FNeedSave || !ClearsEmptyDate(field)) continue;
    connection.Execute(Concat("UPDATE ", table, " SET ", key, "=NULL WHERE YEAR(", key, ")<=1900"));
  }
}

// The source of a material that is made in house is a department.
void ResolveMaterialSources(Connection& connection, const Page& page) {
  if (!page.fields["FSource"].IsReference() || !page.fields["FErpClsID"].IsReference()) return;
  connection.Execute(
      "Update t1 SET t1.FSource=t2.FItemID FROM ##Imp_t_Item t1 inner join t_Item t2 "
      "ON t1.FSource_FNumber=t2.FNumber And t2.FItemClassID = 2 "
      "where FErpClsID_FName = '自制' or FErpClsID_FName = '配置类' ");
}

// What only the page of the records themselves needs.
void FinishFirstPage(Connection& connection, const Schema& schema, std::string_view table) {
  if (!EqualsNoCase(schema.ClassType, kItemType)) {
    if (!schema.sExistCheck.empty()) connection.Execute(schema.sExistCheck);
    return;
  }
  const Page& page = schema.GetPage(1);
  ClearEmptyEmployeeDates(connection, table, page);
  if (schema.ClassTypeID == item_class::kMaterial) ResolveMaterialSources(connection, page);
  connection.Execute(Concat(" Update t1 SET t1.FExists=t2.FItemID FROM ", table,
                            " t1 inner join t_Item t2 on t1.FNumber=t2.FNumber "
                            "And t2.FItemClassID =",
                            schema.ClassTypeID));
}

// Replaces the page by its staged form. The workbook's rows go as soon as the server has them, so
// that a large sheet is never in memory twice.
void StagePage(Connection& connection, const Schema& schema, std::int32_t number, Recordset& page) {
  StagingTable table(connection, schema, number);
  table.Fill(std::exchange(page, Recordset()));
  for (const std::string& statement : BuildCodeToIdSql(table.Name(), schema.GetPage(number))) {
    connection.Execute(statement);
  }
  if (number == 1) FinishFirstPage(connection, schema, table.Name());
  page = table.ReadBack();
}

}  // namespace

bool ClearsEmptyDate(const Field& field) {
  return KindOfValueType(field.FValueType) == ValueKind::kDateTime &&
         std::ranges::any_of(kEmployeeDates,
                             [&](std::string_view key) { return EqualsNoCase(field.FKey, key); });
}

PageData clsDataSrv::ConvertCodeFromRs(std::string_view sDsn, const Schema& dctSchema,
                                       PageData dctData) {
  std::int32_t number = 0;  // Of the page at work; a failure names it as its step.
  try {
    Connection& connection = OpenContext(sDsn);
    const StagingLock lock(connection);
    for (Recordset& page : dctData) {
      ++number;
      if (!page.Fields().empty()) StagePage(connection, dctSchema, number, page);
    }
    return dctData;
  } catch (const Error& error) {
    throw Error(error.Number(), Concat(kDataSrvSource, ":ConvertCodeFromRs"),
                Concat("Erl=", number, kCrLf, error.Description()));
  }
}

}  // namespace tav
