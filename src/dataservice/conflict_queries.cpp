// The records that collide with an imported row, and the rule that settles a collision.

#include "dataservice/data_srv.h"
#include "dataservice/error_source.h"
#include "session/sql_literal.h"

namespace tav {
namespace {

struct RecordSource {
  std::string select;  // Ends where a condition may follow.
  std::string_view number_column = "FNumber";
};

// The class condition brings its own operator, such as "= 4" or "In (...)". The trailing And lets
// CollisionQuery append its first comparison directly.
RecordSource Items(std::string_view class_condition) {
  return {Concat("Select FItemID, FNumber, FName, FDetail From t_Item Where FItemClassID ",
                 class_condition, " And ")};
}

// Covers the classes whose collisions are not looked up by a single t_Item class. Auxiliary data
// keep their number in FID, so they override the default column; an unsupported class throws
// kInvalidCall.
RecordSource OtherRecords(std::int32_t class_id) {
  switch (class_id) {
    case base_class::kAuxData:
      return {"Select FInterID, FID, FName, FDetail, FTypeID, FParentID From t_SubMessage Where ",
              "FID"};
    case base_class::kAccount:
      return {"Select FAccountID, FNumber, FName, FDetail From t_Account Where "};
    case item_class::kAuxProp:
      return Items("In (Select FItemClassID From t_ItemClass Where FType = 3 Or FType = 4)");
    default:
      throw Error(errors::kInvalidCall, std::string(kDataSrvSource),
                  Concat("类别 ", class_id, " 不支持冲突检查"));
  }
}

// Joins three cases: number and name both match, only the number does, or only the name does. For
// number 01 and name A, a record 01/B comes from the second branch and 02/A from the third.
std::string CollisionQuery(const RecordSource& source, std::string_view number,
                           std::string_view name) {
  const auto select = [&](std::string_view number_is, std::string_view name_is) {
    return Concat(source.select, source.number_column, number_is, SqlQuote(number), " And FName",
                  name_is, SqlQuote(name));
  };
  return Concat(select(" = ", " = "), "\r\nUnion ", select(" = ", " <> "), "\r\nUnion ",
                select(" <> ", " = "));
}

}  // namespace

Recordset clsDataSrv::GetConflictRecord(std::string_view sDsn, std::int32_t iItemClassID,
                                        std::string_view sFNumber, std::string_view sFName) {
  return OpenContext(sDsn).Execute(
      CollisionQuery(Items(Concat("= ", iItemClassID)), sFNumber, sFName));
}

Recordset clsDataSrv::GetOtherConflictRecord(std::string_view sDsn, std::int32_t iItemClassID,
                                             std::string_view sFNumber, std::string_view sFName) {
  try {
    // OtherRecords is called inside the try, so its kInvalidCall passes through ErrorOf like a
    // database error.
    return OpenContext(sDsn).Execute(CollisionQuery(OtherRecords(iItemClassID), sFNumber, sFName));
  } catch (const Error& error) {
    throw ErrorOf("GetOtherConflictRecord", error);
  }
}

// The rule is looked up by object type and class together; where none is stored, the recordset has
// no row.
Recordset clsDataSrv::GetConflictSetting(std::string_view sDsn, std::int32_t iItemClassID,
                                         std::string_view strObjType) {
  return OpenContext(sDsn).Execute(
      Concat("Select FConflictType from t_ConflictConfig Where FObjType=", SqlQuote(strObjType),
             " AND FSubClass = ", iItemClassID));
}

}  // namespace tav
