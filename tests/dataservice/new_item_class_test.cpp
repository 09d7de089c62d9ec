#include <algorithm>

#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

constexpr std::int32_t kNewID = 3005;  // The next that the sample hands out.

class NewItemClass : public SuiteFixture {
 protected:
  void Create(std::string_view number, std::string_view name) {
    WorkbookSchema sheet = {
        .attributes = {{"ClassNumber", number}, {"ClassName", name}},
        .pages = {
            {"Page1", {{"FNumber", {{"FCaption", "代码"}}}, {"FName", {{"FCaption", "名称"}}}}}}};
    std::int32_t id = 3777;
    clsDataSrv().CreateCustItem(Props(), id, sheet);
    ASSERT_EQ(id, kNewID);
  }
};

// The rows of `after` that are not in `before`; a row of `before` that is missing fails the test.
std::vector<std::string> Added(std::vector<std::string> after,
                               const std::vector<std::string>& before) {
  for (const std::string& row : before) {
    const auto found = std::ranges::find(after, row);
    if (found == after.end()) {
      ADD_FAILURE() << "lost: " << row;
    } else {
      after.erase(found);
    }
  }
  return after;
}

TEST_F(NewItemClass, WritesEveryRowOfItsRightsAndNoOther) {
  const struct {
    const char* query;
    std::vector<std::string> added;
  } tables[] = {
      {"Select FObjectType,FObjectID,FName,FName_cht,FName_en,FDescription From t_ObjectType "
       "Order By FObjectType,FObjectID",
       {"3|3005|合同's|合同's|合同's|", "2002|3005|合同's|合同's|合同's|NULL"}},
      {"Select FObjectType,FObjectID,FIndex,FAccessMask,FAccessUse,FName,FName_cht,FName_en,"
       "FDescription,FDescription_cht,FDescription_en From t_ObjectAccessType "
       "Order By FObjectType,FObjectID,FIndex",
       {
           "3|3005|0|262144|0|查看权限|查看權限|View rights|用户可读取该对象安全信息|"
           "用戶可讀取該物件安全資訊|The user may read the object's rights",
           "3|3005|1|524288|262144|修改权限|修改權限|Change rights|用户可修改该对象安全信息|"
           "用戶可修改該物件安全資訊|The user may change the object's rights",
           "3|3005|2|1048576|0|查看|查看|View|用户可查看合同's的信息|用戶可查看合同's的資訊|"
           "The user may view [合同's] records",
           "3|3005|3|2097152|1048576|详细信息|詳細資訊|Details|用户可查看合同's的详细信息|"
           "用戶可查看合同's的詳細資訊|The user may view [合同's] records in detail",
           "3|3005|4|131072|3145728|新增|新增|Add|用户可新增合同's的信息|用戶可新增合同's的資訊|"
           "The user may add [合同's] records",
           "3|3005|5|4194304|3145728|修改|修改|Change|用户可修改合同's的信息|"
           "用戶可修改合同's的資訊|The user may change [合同's] records",
           "3|3005|6|65536|3145728|删除|刪除|Delete|用户可删除合同's的信息|用戶可刪除合同's的資訊|"
           "The user may delete [合同's] records",
           "3|3005|7|16777216|3276800|引入|引入|Import|用户可引入合同's的信息|"
           "用戶可引入合同's的資訊|The user may import [合同's] records",
           "3|3005|8|8388608|3145728|引出|引出|Export|用户可引出合同's的信息|"
           "用戶可引出合同's的資訊|The user may export [合同's] records",
           "3|3005|9|33554432|3145728|打印|列印|Print|用户可打印合同's的信息|"
           "用戶可列印合同's的資訊|The user may print [合同's] records",
           "3|3005|10|67108864|3145728|审核|審核|Approve|用户可审核合同's的信息|"
           "用戶可審核合同's的資訊|The user may approve [合同's] records",
           "3|3005|11|134217728|3145728|反审核|反審核|Unapprove|用户可反审核合同's的信息|"
           "用戶可反審核合同's的資訊|The user may unapprove [合同's] records",
           "2002|3005|2|1048576|0|查看|查看|View|可查看合同's附件的内容|可查看合同's附件的內容|"
           "May view the contents of attachments to [合同's]",
           "2002|3005|5|4194304|1048576|编辑|編輯|Edit|可编辑合同's附件的内容|"
           "可編輯合同's附件的內容|May edit the contents of attachments to [合同's]",
           "2002|3005|6|65536|1048576|删除|刪除|Delete|可删除合同's附件的内容|"
           "可刪除合同's附件的內容|May delete the contents of attachments to [合同's]",
           "2002|3005|7|67108864|1048576|审核|審核|Approve|可审核合同's附件的内容|"
           "可審核合同's附件的內容|May approve the contents of attachments to [合同's]",
           "2002|3005|8|134217728|1048576|反审核|反審核|Unapprove|可反审核合同's附件的内容|"
           "可反審核合同's附件的內容|May unapprove the contents of attachments to [合同's]",
       }},
      {"Select FGroupID,FObjectType,FObjectID,FIndex From t_ObjectAccess "
       "Order By FObjectType,FObjectID,FGroupID,FIndex",
       {"1|3|3005|2", "1|3|3005|3", "2|3|3005|1", "2|3|3005|2", "2|3|3005|3", "2|3|3005|4",
        "2|3|3005|5", "2|3|3005|6", "2|3|3005|7", "2|3|3005|8", "2|3|3005|9", "2|3|3005|10",
        "2|3|3005|11", "1|2002|3005|2", "2|2002|3005|2", "2|2002|3005|5", "2|2002|3005|6",
        "2|2002|3005|7", "2|2002|3005|8"}},
      {"Select * From t_FieldObject Order By FType,FFieldObjectID",
       {"1|3005|合同's|合同's|合同's||3|3005|TAVMRightManage.BaseFieldRight|0"}},
      {"Select * From t_AccessRowData Order By FType,FClassID,FAccessType",
       {"1|3005|1|0|t_Item_3005|Access_t_ItemDefine|FDataAccessView|1",
        "1|3005|65536|1|t_Item_3005|Access_t_ItemDefine|FDataAccessDelete|1",
        "1|3005|4194304|1|t_Item_3005|Access_t_ItemDefine|FDataAccessEdit|1"}},
      {"Select * From t_DataAccess Order By FType,FClassID", {"1|3005|合同's|合同's|合同's|0|1"}},
  };
  // The rights of the class that the account set has already stay, and so does the rest of its
  // settings.
  Run("Insert t_FieldObject Values (1,3001,'项目','項目','Project','',3,3001,"
      "'TAVMRightManage.BaseFieldRight',0)\r\n"
      "Insert t_AccessRowData Values (1,3001,1,0,'t_Item_3001','Access_t_ItemDefine',"
      "'FDataAccessView',1)\r\n"
      "Insert t_SystemProfile Values ('PXO','AccessData','7')");
  std::vector<std::vector<std::string>> before;
  for (const auto& table : tables) before.push_back(Rows(table.query));
  // Rights that a removed class of the new id left behind give way to the new class's.
  Run("Insert t_FieldObject Values (1,3005,'旧','舊','Old','',3,3005,"
      "'TAVMRightManage.BaseFieldRight',0)\r\n"
      "Insert t_AccessRowData Values (1,3005,2,0,'t_Item_3005','Access_t_ItemDefine',"
      "'FDataAccessOld',1)");
  const AccountSetDump whole = Dump();
  Create("HT", "合同's");
  for (std::size_t i = 0; i < std::size(tables); ++i) {
    EXPECT_THAT(Added(Rows(tables[i].query), before[i]), ElementsAreArray(tables[i].added))
        << tables[i].query;
  }
  EXPECT_THAT(
      Changes(whole, Dump(),
              {"t_ObjectType.*", "t_ObjectAccessType.*", "t_ObjectAccess.*", "t_FieldObject.*",
               "t_AccessRowData.*", "t_DataAccess.*", "Access_t_ItemDefine.*", "t_FunctionMenu.*"}),
      ElementsAre("+ t_ItemClass FItemClassID=3005|FNumber=HT|FName=合同's|"
                  "FName_cht=合同's|FName_en=合同's|FSQLTableName=NULL|FVersion=0|FType=1|"
                  "FRemark=",
                  "t_ItemDetail FDetailID=1: F3005 (none) → 0",
                  "t_ItemDetail FDetailID=2: F3005 (none) → 0",
                  "t_ItemDetail FDetailID=3: F3005 (none) → 0"));

  const std::string all_allowed(2 * 128, 'F');  // The account set's masks have 128 bytes.
  EXPECT_THAT(Rows("Select name,xtype,prec,isnullable From syscolumns "
                   "Where id=object_id('Access_t_ItemDefine') Order By colid"),
              ElementsAre("FItemID|56|-1|0", "FParentIDX|56|-1|0", "FDataAccessView|173|128|0",
                          "FDataAccessEdit|173|128|0", "FDataAccessDelete|173|128|0"));
  EXPECT_THAT(Rows("Select * From Access_t_ItemDefine"),
              ElementsAre(Concat("0|-1|", all_allowed, '|', all_allowed, '|', all_allowed)));
}

// A class row as the function list gets it. The help code is the one that the suite gives a class
// of this id.
std::string ClassEntry(std::int32_t id, std::string_view name, std::string_view name_cht,
                       std::string_view name_en, std::string_view help_code) {
  return Concat("600201|", name, '|', name_cht, '|', name_en, "|BaseSys.Application|True|False||0|",
                id, "|0|1|", help_code);
}

TEST_F(NewItemClass, RefreshesTheWholeFunctionListWithEveryClassOfItems) {
  // Every id that has a help code of its own, besides those of the sample, and some on either side
  // of the ranges. A class without a name in one of the languages gets no entry.
  Run("Set Identity_Insert t_ItemClass On\r\n"
      "Insert t_ItemClass(FItemClassID,FNumber,FName,FName_cht,FName_en,FType) Values "
      "(6,'006','币别类','幣別類','Currencies',1),"
      "(7,'007','单位','單位','Units',1),"
      "(9,'009','现金流量','現金流量','Cash flow',1),"
      "(10,'010','分支机构','分支機構','Branches',1),"
      "(14,'014','工作中心','工作中心','Work centres',1),"
      "(19,'019','十九','十九','Nineteen',1),"
      "(20,'020','二十','二十','Twenty',1),"
      "(500,'500','五百','五百','Five hundred',1),"
      "(1999,'1999','甲','甲','A',1),"
      "(2000,'2000','两千','兩千','Two thousand',1),"
      "(2001,'2001','成本对象','成本對象','Cost objects',1),"
      "(2002,'2002','劳务','勞務','Labour',1),"
      "(2003,'2003','成本项目','成本項目','Cost items',1),"
      "(2004,'2004','要素费用','要素費用','Costs',1),"
      "(2005,'2005','二零零五','二零零五','Two thousand five',1),"
      "(2014,'2014','费用','費用','Expenses',1),"
      "(2021,'2021','计划项目','計劃項目','Plans',1),"
      "(2023,'2023','成本对象组','成本對象組','Cost object groups',1),"
      "(2024,'2024','银行账号','銀行賬號','Bank accounts',1),"
      "(2999,'2999','乙','乙','B',1),"
      "(3000,'3000','三千','三千','Three thousand',1),"
      "(0,'000','零','零','Zero',1),"
      "(11,'011','十一','十一','Eleven',1),"
      "(12,'012','十二','十二','Twelve',1),"
      "(2025,'2025','其他','其他','Other',2),"
      "(2026,'2026','无英文名','無英文名',NULL,1)\r\n"
      "Set Identity_Insert t_ItemClass Off");
  Create("HT", "合同");

  std::vector<std::string> menu = Rows(
      "Select FSubFuncID,FFuncName,FFuncName_CHT,FFuncName_EN,FClassName,FRefresh,FVisible,"
      "FAcctType,FFuncType,FClassParam,FDetailFuncID,FIsEdit,FHelpCode From t_FunctionMenu "
      "Order By FIndex");
  ASSERT_FALSE(menu.empty());
  EXPECT_EQ(menu.back(),
            "600201|辅助资料管理|輔助資料管理|Aux. data management|BaseSys.Application|True|True||"
            "0|500|60020199|1|FZZLGL");
  menu.pop_back();
  EXPECT_THAT(menu, UnorderedElementsAreArray({
                        ClassEntry(1, "客户", "客戶", "Customer", "KH"),
                        ClassEntry(2, "部门", "部門", "Department", "BM"),
                        ClassEntry(3, "职员", "職員", "Employee", "ZY"),
                        ClassEntry(4, "物料", "物料", "Material", "SP"),
                        ClassEntry(5, "仓库", "倉庫", "Warehouse", "CK"),
                        ClassEntry(6, "币别类", "幣別類", "Currencies", "BZ"),
                        ClassEntry(7, "单位", "單位", "Units", "JLDW"),
                        ClassEntry(8, "供应商", "供應商", "Supplier", "GYS"),
                        ClassEntry(9, "现金流量", "現金流量", "Cash flow", "XJLLXM"),
                        ClassEntry(10, "分支机构", "分支機構", "Branches", "FZJG"),
                        ClassEntry(14, "工作中心", "工作中心", "Work centres", "GZZX"),
                        ClassEntry(19, "十九", "十九", "Nineteen", ""),
                        ClassEntry(20, "二十", "二十", "Twenty", "CUSTOM20"),
                        ClassEntry(500, "五百", "五百", "Five hundred", "CUSTOM500"),
                        ClassEntry(1999, "甲", "甲", "A", "CUSTOM1999"),
                        ClassEntry(2000, "两千", "兩千", "Two thousand", ""),
                        ClassEntry(2001, "成本对象", "成本對象", "Cost objects", "CBDX"),
                        ClassEntry(2002, "劳务", "勞務", "Labour", "LW"),
                        ClassEntry(2003, "成本项目", "成本項目", "Cost items", "CBXM"),
                        ClassEntry(2004, "要素费用", "要素費用", "Costs", "YSFY"),
                        ClassEntry(2005, "二零零五", "二零零五", "Two thousand five", ""),
                        ClassEntry(2014, "费用", "費用", "Expenses", "FY"),
                        ClassEntry(2021, "计划项目", "計劃項目", "Plans", "JHXM"),
                        ClassEntry(2023, "成本对象组", "成本對象組", "Cost object groups", "CBDXZ"),
                        ClassEntry(2024, "银行账号", "銀行賬號", "Bank accounts", "YHZH"),
                        ClassEntry(2999, "乙", "乙", "B", ""),
                        ClassEntry(3000, "三千", "三千", "Three thousand", "CUSTOM3000"),
                        ClassEntry(3001, "项目", "項目", "Project", "CUSTOM3001"),
                        ClassEntry(kNewID, "合同", "合同", "合同", "CUSTOM3005"),
                    }));
}

}  // namespace
}  // namespace tav::test
