#include <algorithm>

#include "exchange/base_data.h"
#include "exchange/field_builder.h"

namespace tav {
namespace {

struct BaseDataClass {
  std::int32_t id = 0;
  std::string_view primary_key;
  std::string_view master_table;
  std::string_view joined;  // What page 1 joins to the master table.
  std::string_view exist_check;
};

constexpr BaseDataClass kClasses[] = {
    {base_class::kAccount, "FAccountID", "t_Account", "",
     " Update t1 Set t1.FExists=t2.FAccountID From ##Imp_t_Account t1"
     " Inner Join t_Account t2 on t1.FNumber=t2.FNumber"},
    {base_class::kCurrency, "FCurrencyID", "t_Currency", "",
     " Update t1 Set t1.FExists=t2.FCurrencyID From ##Imp_t_Currency t1"
     " Inner Join t_Currency t2 on t1.FNumber=t2.FNumber"},
    {base_class::kAuxData, "FTypeID", "t_SubMessage",
     " inner join t_SubMesType on t_SubMesType.FTypeID=t_SubMessage.FTypeID",
     " Update t1 Set t1.FExists=t2.FInterID From ##Imp_t_SubMessage t1"
     " Inner Join t_SubMessage t2 On t1.FTypeID=t2.FTypeID And t1.FID = t2.FID"},
    {base_class::kVoucherGroup, "FGroupID", "t_VoucherGroup", "",
     " Update t1 Set t1.FExists=t2.FGroupID From ##Imp_t_VoucherGroup t1"
     " Inner Join t_VoucherGroup t2 on t1.FName=t2.FName "},
    {base_class::kSettleType, "FItemID", "t_Settle", "",
     " Update t1 Set t1.FExists=t2.FItemID From ##Imp_t_Settle t1"
     " Inner Join t_Settle t2 on t1.FNumber=t2.FNumber "},
    {base_class::kMeasureUnit, "FMeasureUnitID", "t_MeasureUnit",
     " Left join t_UnitGroup on t_UnitGroup.FUnitGroupID = t_MeasureUnit.FUnitGroupID",
     " Update t1 Set t1.FExists=t2.FItemID From ##Imp_t_MeasureUnit t1"
     " Inner Join t_MeasureUnit t2 on t1.FNumber=t2.FNumber"},
};

constexpr ReferenceRule kReferenceRules[] = {
    {"T_SUBMESSAGE", "FInterID+FName", "FInterID+FName"},
    {"T_SUBMESTYPE", "FTypeID+FName", "FTypeID+FName"},
    {"T_UNITGROUP", "FName+FUnitGroupID", "FName+FUnitGroupID", true},
    {"T_ACCTGROUP", "FName", "FName", true},
};

constexpr FixedField kAccountItemFields[] = {
    {"FAccountFNumber", "科目代码", 128, "t_Account", kRequiredField},
    {"FAccountFName", "科目名称", 128, "t_Account", kRequiredField},
    {"FItemClassNumber", "核算项目代码", 255, "t_ItemClass"},
    {"FItemClassName", "核算项目名称", 255, "t_ItemClass"},
};

// All texts are empty for a class that the wizard does not know.
BaseDataClass FindClass(std::int32_t id) {
  const auto* found = std::ranges::find(kClasses, id, &BaseDataClass::id);
  return found == std::end(kClasses) ? BaseDataClass{} : *found;
}

void AddBaseDataSchemaField(Page& page, const Dictionary& description, std::string_view table,
                            std::int32_t column) {
  AddField(page, DescribedField(description, table, column, kReferenceRules));
}

Page RecordPage(const BaseDataClass& described, const List& properties) {
  Page page{.TableName = Concat(described.master_table, described.joined)};
  std::int32_t column = 0;
  for (const Dictionary& property : properties) {
    AddBaseDataSchemaField(page, property, described.master_table, ++column);
  }
  return page;
}

Schema GetBaseDataSchema(std::string_view props, std::int32_t class_id) {
  const BaseDataClass described = FindClass(class_id);
  Schema schema{.ClassType = std::string(kBaseDataType),
                .ClassTypeID = class_id,
                .PrimaryKey = std::string(described.primary_key),
                .MasterTable = std::string(described.master_table),
                .sExistCheck = std::string(described.exist_check)};

  const Dictionary detail = clsDataSrv().GetDetail(props, class_id);
  schema.pages.push_back(RecordPage(described, detail["_PropDesc"].AsList()));
  if (class_id == base_class::kAccount) {
    schema.pages.push_back(FixedPage("t_ItemDetailV", kAccountItemFields, AddBaseDataSchemaField));
  }
  return schema;
}

}  // namespace

Schema clsBaseData::BuildSchema(bool /*isMoblieCust*/) const {
  return GetBaseDataSchema(Props(), ClassID());
}

}  // namespace tav
