/*
 * Builds the SQL that enters one item class in the rights tables and runs it batch by batch on the
 * caller's connection. The arrays of Right drive the security objects: an entry becomes a row that
 * describes the right and, depending on its Granted value, rows that grant it to groups 1 and 2.
 * Field and row rights copy names from the class's row in t_ItemClass, so that row must exist
 * beforehand. No transaction is opened here, so undoing the earlier batches after a failure is up
 * to the caller.
 */
#include "dataservice/item_class_rights.h"

#include <array>
#include <span>
#include <utility>

#include "common/number.h"
#include "dataservice/column_values.h"
#include "dataservice/error_source.h"
#include "session/resource_text.h"

namespace tav {
namespace {

constexpr std::int32_t kClassObject = 3;
constexpr std::int32_t kAttachmentObject = 2002;

// Each right is a bit of its own, so that several can be combined in one number: kRead is 0x100000
// | 0x200000 = 0x300000.
constexpr std::int32_t kDelete = 0x10000;
constexpr std::int32_t kAdd = 0x20000;
constexpr std::int32_t kReadSecurity = 0x40000;
constexpr std::int32_t kWriteSecurity = 0x80000;
constexpr std::int32_t kView = 0x100000;
constexpr std::int32_t kDetails = 0x200000;
constexpr std::int32_t kEdit = 0x400000;
constexpr std::int32_t kExport = 0x800000;
constexpr std::int32_t kImport = 0x1000000;
constexpr std::int32_t kPrint = 0x2000000;
constexpr std::int32_t kApprove = 0x4000000;
constexpr std::int32_t kUnapprove = 0x8000000;
constexpr std::int32_t kRead = kView | kDetails;

// Who holds a right from the start.
enum class Granted { kNobody, kGroup2, kGroups1And2 };

struct Right {
  // Links the row of the right to the rows that grant it, so it must be unique within its array.
  std::int32_t index;
  std::int32_t mask;
  // The masks of the rights that this one builds on, combined; 0 when it stands alone.
  std::int32_t needs;
  Granted granted;
  std::string_view name;
  // The description is these two around the class's name, or the first alone.
  std::string_view before;
  std::string_view after = {};
};

using enum Granted;

// An index has meaning only within its object type: approval is 7 here but 10 in kClassRights.
constexpr auto kAttachmentRights = std::to_array<Right>({
    {2, kView, 0, kGroups1And2, "查看", "可查看", "附件的内容"},
    {5, kEdit, kView, kGroup2, "编辑", "可编辑", "附件的内容"},
    {6, kDelete, kView, kGroup2, "删除", "可删除", "附件的内容"},
    {7, kApprove, kView, kGroup2, "审核", "可审核", "附件的内容"},
    {8, kUnapprove, kView, kGroup2, "反审核", "可反审核", "附件的内容"},
});

// Import builds on reading and adding, so its needs come to 0x300000 | 0x20000 = 0x320000.
constexpr auto kClassRights = std::to_array<Right>({
    {0, kReadSecurity, 0, kNobody, "查看权限", "用户可读取该对象安全信息"},
    {1, kWriteSecurity, kReadSecurity, kGroup2, "修改权限", "用户可修改该对象安全信息"},
    {2, kView, 0, kGroups1And2, "查看", "用户可查看", "的信息"},
    {3, kDetails, kView, kGroups1And2, "详细信息", "用户可查看", "的详细信息"},
    {4, kAdd, kRead, kGroup2, "新增", "用户可新增", "的信息"},
    {5, kEdit, kRead, kGroup2, "修改", "用户可修改", "的信息"},
    {6, kDelete, kRead, kGroup2, "删除", "用户可删除", "的信息"},
    {7, kImport, kRead | kAdd, kGroup2, "引入", "用户可引入", "的信息"},
    {8, kExport, kRead, kGroup2, "引出", "用户可引出", "的信息"},
    {9, kPrint, kRead, kGroup2, "打印", "用户可打印", "的信息"},
    {10, kApprove, kRead, kGroup2, "审核", "用户可审核", "的信息"},
    {11, kUnapprove, kRead, kGroup2, "反审核", "用户可反审核", "的信息"},
});

// The suffix of a text column, and the language that it holds.
constexpr auto kLanguages = std::to_array<std::pair<std::string_view, std::string_view>>(
    {{"", "CHS"}, {"_cht", "cht"}, {"_en", "en"}});

// `object` holds the key of the security object.
std::string RightSql(ColumnValues object, const Right& right, std::string_view class_name) {
  // `object` is passed by value, so these columns go into a copy and the caller can use its key
  // again for the next right.
  object.Number("FIndex", right.index)
      .Number("FAccessMask", right.mask)
      .Number("FAccessUse", right.needs);
  for (const auto& [suffix, language] : kLanguages) {
    // For a class named X the view right reads "用户可查看X的信息". The name is the same in every
    // language; only the texts around it are looked up per language. A right without a second text
    // does not mention the class.
    std::string description = LoadResText(right.before, language);
    if (!right.after.empty()) Append(description, class_name, LoadResText(right.after, language));
    object.Text(Concat("FName", suffix), LoadResText(right.name, language))
        .Text(Concat("FDescription", suffix), description);
  }
  return object.InsertInto("t_objectaccesstype");
}

std::string GrantSql(ColumnValues object, std::int32_t group, const Right& right) {
  return object.Number("FGroupID", group)
      .Number("FIndex", right.index)
      .InsertInto("t_objectaccess");
}

// Returns one batch: first the object's own row, then its rights, then their grants.
std::string SecurityObjectSql(std::int32_t type, std::int32_t class_id, std::string_view name,
                              std::span<const Right> rights) {
  ColumnValues object;
  object.Number("FObjectType", type).Number("FObjectID", class_id);

  // The names go into a copy, because RightSql and GrantSql need `object` with nothing but the
  // type and id in it.
  ColumnValues row = object;
  for (const auto& [suffix, language] : kLanguages) row.Text(Concat("FName", suffix), name);
  if (type == kClassObject) row.Text("FDescription", "");
  std::string sql = row.InsertInto("t_ObjectType");

  for (const Right& right : rights) sql += RightSql(object, right, name);
  for (const Right& right : rights) {
    // kGroups1And2 passes both tests and gives two rows, kGroup2 passes only the second, and
    // kNobody passes neither.
    if (right.granted == kGroups1And2) sql += GrantSql(object, 1, right);
    if (right.granted != kNobody) sql += GrantSql(object, 2, right);
  }
  return sql;
}

// The delete comes first so that registering a class again replaces its row. The insert selects
// from t_ItemClass, so it adds nothing when the class is not there, and missing Chinese
// traditional or English names become empty texts.
std::string FieldRightsSql(std::int32_t class_id) {
  return Concat("Delete From t_FieldObject Where FType = 1 And FFieldObjectID = ", class_id,
                "\r\nInsert Into t_FieldObject(FType,FFieldObjectID,FName,FName_CHT,FName_EN,"
                "FDescription,FObjectType,FObjectID,FComponentName,FSubSysID)\r\n"
                "Select 1,FItemClassID,FName,IsNull(FName_CHT,''),IsNull(FName_EN,''),'',3,"
                "FItemClassID,'TAVMRightManage.BaseFieldRight',0\r\n"
                "From t_ItemClass Where FItemClassID = ",
                class_id);
}

// Row rights are masks of this many bytes; an account set with fewer than the least has none.
constexpr std::int32_t kLeastMaskSize = 5;

// The access type and the mask column of each row right. Viewing has the number 1 here, not kView,
// while editing and deleting reuse their masks.
constexpr auto kRowRights = std::to_array<std::pair<std::int32_t, std::string_view>>(
    {{1, "FDataAccessView"}, {kEdit, "FDataAccessEdit"}, {kDelete, "FDataAccessDelete"}});

std::int32_t ReadMaskSize(Connection& connection) {
  const Recordset found = connection.Execute(
      "Select FValue From t_SystemProfile Where FCategory = 'PXO' And FKey = 'AccessDataNumber'");
  // A missing setting is read as an empty text, so that it ends in the same error as a value that
  // is not a number.
  const std::optional<std::int32_t> size = ParseInt(found.Eof() ? "" : found[0].ToText());
  if (!size) {
    throw Error(errors::kInvalidCall, std::string(kDataSrvSource),
                "账套的系统参数 AccessDataNumber 不存在或不是数字");
  }
  return *size;
}

std::string RowRightsSql(std::int32_t class_id) {
  std::string sql =
      Concat("Delete From t_AccessRowData Where FType = 1 And FClassID = ", class_id, kCrLf);
  for (const auto& [access, column] : kRowRights) {
    // Class 3001 gets three rows that name t_Item_3001 as the source, one for each mask column.
    // FMaskAccess is 0 for viewing and 1 for the other two.
    sql += ColumnValues()
               .Number("FType", 1)
               .Number("FClassID", class_id)
               .Number("FAccessType", access)
               .Number("FMaskAccess", access == 1 ? 0 : 1)
               .Text("FFromTable", Concat("t_Item_", class_id))
               .Text("FAccessTable", "Access_t_ItemDefine")
               .Text("FAccessColName", column)
               .Number("FUsed", 1)
               .InsertInto("t_AccessRowData");
  }
  return Concat(sql,
                "Insert Into t_DataAccess(FType,FClassID,FName_CHS,FName_CHT,FName_EN,FSubSysID,"
                "FState)\r\nSelect 1,FItemClassID,FName,FName_cht,FName_en,0,1 "
                "From t_ItemClass Where FItemClassID = ",
                class_id);
}

// All custom classes share the table of masks, whose root row allows everything.
void EnsureMaskTable(Connection& connection, std::int32_t mask_size) {
  std::string columns = "FItemID int not null default 0, FParentIDX int not null default 0";
  ColumnValues root;
  root.Number("FItemID", 0).Number("FParentIDX", -1);
  // The column definitions and the root row are built in the same loop so that their columns and
  // widths agree. With a mask size of 5 a column is binary(5) and its root value is 0x followed by
  // ten F digits.
  for (const auto& [access, column] : kRowRights) {
    Append(columns, ", ", column, " binary(", mask_size, ") not null default 0");
    root.Sql(column, "0x" + ToHex(std::string(static_cast<std::size_t>(mask_size), '\xFF')));
  }
  // The table is created only once; for later classes it keeps the width that it got then.
  connection.Execute(
      Concat("If Not Exists(Select 1 From sysobjects Where name = 'Access_t_ItemDefine')\r\n"
             "  Create Table Access_t_ItemDefine(",
             columns,
             ", Constraint PK_Access_t_ItemDefine Primary Key NonClustered (FItemID) On [PRIMARY]"
             ") On [PRIMARY]"));
  // The root has the parent -1, while FParentIDX defaults to 0 and so places other rows directly
  // below the root.
  connection.Execute("If Not Exists(Select 1 From Access_t_ItemDefine Where FItemID = 0)\r\n  " +
                     root.InsertInto("Access_t_ItemDefine"));
}

}  // namespace

void RegisterItemClassRights(Connection& connection, std::int32_t class_id, std::string_view name) {
  connection.Execute(SecurityObjectSql(kAttachmentObject, class_id, name, kAttachmentRights));
  connection.Execute(SecurityObjectSql(kClassObject, class_id, name, kClassRights));
  connection.Execute(FieldRightsSql(class_id));

  const std::int32_t mask_size = ReadMaskSize(connection);
  // An account set with short masks ends here with its object and field rights in place. A missing
  // or unreadable size throws instead, after those batches have already run.
  if (mask_size < kLeastMaskSize) return;
  connection.Execute(RowRightsSql(class_id));
  EnsureMaskTable(connection, mask_size);
}

}  // namespace tav
