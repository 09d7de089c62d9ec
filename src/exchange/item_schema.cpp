/*
 * Builds the schema of one item class by combining fixed fields with the properties that the host
 * describes for that class. The class row gives the names and the class's own table, which is
 * joined to t_Item for the first page. AddItemSchemaField is the common step for fixed and
 * described columns and adds to a field what items need. Which pages follow the bar codes depends
 * on the class and, for customers, on isMoblieCust.
 */
#include <functional>

#include "common/error.h"
#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "dataservice/sql_types.h"
#include "exchange/aux_data.h"
#include "exchange/base_item.h"
#include "exchange/field_builder.h"
#include "session/debug_log.h"
#include "session/messages.h"

namespace tav {
namespace {

constexpr ReferenceRule kReferenceRules[] = {
    {"T_SUBMESSAGE", "FID+FName", "FID+FName"},
    {"T_ROUTING", "FInterID+FRoutingName", "FInterID+FRoutingName"},
    {"ICQCSCHEME", "FInterID+FBrNo", "FInterID+FBrNo"},
    {"T_ICTEAMTIME", "FID+FName", "FID+FName"},
    {"T_SETDL", "FName+FID", "FID"},
};

constexpr FixedField kItemFields[] = {
    {"FNumber", "代码", 255, "t_Item", kRequiredField},
    {"FName", "名称", 255, "t_Item", kRequiredField},
    {"FDetail", "明细", 3, "t_Item", kRequiredField},
};

constexpr FixedField kBarCodeFields[] = {
    {"FBarCode", "条形码", 128, "t_BarCode"},
    {"FRemark", "备注", 100, "t_BarCode"},
    {"FNumber", "代码", 128, "t_Item"},
    {"FName", "名称", 128, "t_Item"},
};

constexpr FixedField kContactFields[] = {
    {"FNumber", "代码", 128, "t_Contact"},
    {"FName", "名称", 100, "t_Contact"},
    {"FContact", "联系人", 50, "t_Contact"},
    {"FDeptName", "部门", 40, "t_Contact"},
    {"FPosition", "职务", 40, "t_Contact"},
    {"FPhone", "公司电话", 40, "t_Contact"},
    {"FMobilePhone", "移动电话", 15, "t_Contact"},
    {"FFax", "传真", 40, "t_Contact"},
    {"FEmail", "电子邮箱", 40, "t_Contact"},
    {"FQQNum", "QQ号码", 40, "t_Contact"},
    {"FPhoto", "头像", 255, "t_Contact"},
    {"FIsFirst", "主联系人", 1, "t_Contact", 0, AdoType::kBoolean},
    {"FAddress", "地址", 255, "t_Contact"},
};

constexpr FixedField kCustomerPictureFields[] = {
    {"FNumber", "代码", 128, "ICItemPicture"},
    {"FName", "名称", 100, "ICItemPicture"},
    {"FImageFile", "图片文件", 255, "ICItemPicture"},
};

constexpr FixedField kAuxPropLinkFields[] = {
    {"FNumber", "代码", 128, "ICItemAuxProp"},
    {"FName", "名称", 100, "ICItemAuxProp"},
    {"FAuxPropNumber", "属性代码", 128, "ICItemAuxProp"},
    {"FAuxPropName", "属性名称", 128, "ICItemAuxProp"},
};

constexpr FixedField kMaterialPictureFields[] = {
    {"FNumber", "代码", 128, "ICItemPicture"},
    {"FName", "名称", 100, "ICItemPicture"},
    {"FImageFile", "文件", 255, "ICItemPicture"},
};

// The id of a type or class that users have made differs between account sets, so a reference to
// one travels with its name.
bool SearchesCustomClass(const Field& field) {
  // The limits themselves are outside: a T_ITEM reference with FSearch 3001 gets a name, one with
  // 3000 does not.
  return (EqualsNoCase(field.FSrcTableName, "T_SUBMESSAGE") && field.FSearch > 10000) ||
         (EqualsNoCase(field.FSrcTableName, "T_ITEM") && field.FSearch > 3000);
}

void AddItemSchemaField(std::string_view props, Page& page, const Dictionary& description,
                        std::string_view table, std::int32_t column) {
  Field field = DescribedField(description, table, column, kReferenceRules);
  field.FValuePrecision = description["FPrecision"].ToInt();
  field.FTrueType = description["FDataType"].ToInt();
  field.FIsShownList = description["FIsShownList"].ToBool();
  // A description without FIsInput keeps the FViewMask that DescribedField gave the field; one
  // that has it replaces the mask either way, also with 0.
  if (const Value* is_input = description.Find("FIsInput")) {
    field.FViewMask = is_input->ToBool() ? kRequiredField : 0;
  }
  // FSearch has to be set before the name is looked up, since the test reads it and the lookup
  // dereferences it.
  if (field.IsReference()) field.FSearch = description["FSearch"].ToInt();
  field.FSearchName = SearchesCustomClass(field)
                          ? clsAux().GetSearchName(props, field.FSrcTableName, *field.FSearch)
                          : "";
  AddField(page, field);
}

List HostProperties(std::string_view props, std::int32_t class_id) {
  // A failure is traced and shown here, where the step is known, and then rethrown, so no schema
  // is built without the class's own properties.
  try {
    return CreateObject<ItemClassInfo>()->GetDetail(props, class_id)["_PropDesc"].AsList();
  } catch (const Error& error) {
    constexpr std::string_view kStep = ".clsbaseItem.GetItemSchema.Err_Ctrl";
    Trace(kStep, " Erl=0 ErrDesc=", error.Description());
    ShowPlatformMessage(Concat(kComponentName, kStep, kCrLf, "ErrDesc:", error.Description()));
    throw;
  }
}

// A class without a table of its own takes its properties from t_Item. Otherwise the left join
// keeps an item that has no row in the class table, with Null in that table's columns.
Page ItemPage(std::string_view props, std::int32_t class_id, const std::string& class_table) {
  const std::string table = class_table.empty() ? "t_Item" : SqlIdentifier(class_table);
  const std::string source = class_table.empty() ? table
                                                 : Concat("t_Item left join ", table,
                                                          " on t_Item.FitemID=", table, ".FItemID");

  Page page = FixedPage(source, kItemFields, std::bind_front(AddItemSchemaField, props));
  // With three fixed fields the count starts at 3, and the increment before use gives the first
  // property column 4. A field added to kItemFields thus moves the properties along.
  auto column = static_cast<std::int32_t>(std::size(kItemFields));
  for (const Dictionary& property : HostProperties(props, class_id)) {
    AddItemSchemaField(props, page, property, table, ++column);
  }
  return page;
}

Schema GetItemSchema(std::string_view props, std::int32_t class_id, bool isMoblieCust) {
  const Recordset class_row = clsDataSrv().GetItemClassTable(props, class_id);
  // Without the class row there is no table name to build page 1 from, so an unknown class ends
  // here, before the host is asked.
  if (class_row.Eof()) {
    throw Error(errors::kRecordNotFound, "clsbaseItem",
                Concat("核算项目类别 ", class_id, " 不存在"));
  }

  Schema schema{.ClassType = std::string(kItemType),
                .ClassTypeID = class_id,
                .PrimaryKey = "FItemID",
                .MasterTable = "t_Item",
                .ClassName = class_row["FName"].ToText(),
                .ClassNumber = class_row["FNumber"].ToText(),
                .ClassRemark = class_row["FRemark"].ToText()};
  // The name passed here is the page's source, while each field carries a table name of its own,
  // so the two may differ, as ItemPicture and ICItemPicture do.
  const auto add_page = [&](std::string_view table_name, std::span<const FixedField> fields) {
    schema.pages.push_back(
        FixedPage(table_name, fields, std::bind_front(AddItemSchemaField, props)));
  };

  // The order of these calls numbers the pages: items are 1 and bar codes 2. A material then has
  // property links as 3 and pictures as 4, a customer with isMoblieCust has contacts and pictures
  // there, and other classes end at 2.
  schema.pages.push_back(ItemPage(props, class_id, class_row["FSQLTableName"].ToText()));
  add_page("t_BarCode", kBarCodeFields);
  if (class_id == item_class::kMaterial) {
    add_page("ICItemAuxProp", kAuxPropLinkFields);
    add_page("ItemPicture", kMaterialPictureFields);
  } else if (class_id == item_class::kCustomer && isMoblieCust) {
    add_page("t_Contact", kContactFields);
    add_page("CustPicture", kCustomerPictureFields);
  }
  return schema;
}

}  // namespace

Schema clsbaseItem::BuildSchema(bool isMoblieCust) const {
  return GetItemSchema(Props(), ClassID(), isMoblieCust);
}

}  // namespace tav
