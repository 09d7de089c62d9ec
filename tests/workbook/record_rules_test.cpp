#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RecordRules = ClassWorkbook;

TEST_F(RecordRules, AccountsGetTheirUnitFromTheAccountSet) {
  Run("UPDATE t_UnitGroup SET FName = 'Weight' WHERE FUnitGroupID = 2");
  Export(kAccounts);
  const AccountSetDump as_exported = ReadPages();
  // 1001 counts no quantities, and so keeps no unit. 1403 takes 千克, the default unit of its
  // group, as it was exported, and the group's name as the account set writes it.
  Edit("1001", {{"计量单位组", "数量组"}, {"默认计量单位", "件"}});
  Edit("1403", {{"计量单位组", "WEIGHT"}, {"默认计量单位", ""}});
  EXPECT_THAT(Changes(as_exported, ReadPages()),
              ElementsAre("Page1 FNumber=1403: FUnitGroupID_FName Weight → WEIGHT"));

  Edit("1403", {{"计量单位组", ""}});
  Edit("1405", {{"数量金额辅助核算", "是"}, {"计量单位组", "长度组"}});
  Edit("1411", {{"默认计量单位", "吨"}});
  EXPECT_THAT(Faults(),
              ElementsAre("第6行，启用数量金额辅助核算时，计量单位组不能为空！",
                          "第6行，计量单位组 []不存在！", "第7行，计量单位组 [长度组]不存在！",
                          "第8行，计量单位 [吨] 不存在或不在单位组 [数量组] 中！"));
}

TEST_F(RecordRules, AccountsGetEveryAutoFillField) {
  const std::pair<std::string_view, AdoType> kFields[] = {
      {"FIsCashFlow", AdoType::kBoolean}, {"FAcctint", AdoType::kBoolean},
      {"FintRate", AdoType::kDouble},     {"FControlSystem", AdoType::kDouble},
      {"FIsBudget", AdoType::kBoolean},   {"FMeasureUnitID_FGroupName", AdoType::kVarWChar},
  };
  Export(kAccounts);
  const PageData pages = Read().value();
  const std::vector<Column>& fields = pages[0].Fields();
  ASSERT_GE(fields.size(), std::size(kFields));
  // The sheet has no column for them, so they follow all the fields that it has.
  const std::size_t first = fields.size() - std::size(kFields);
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    EXPECT_EQ(fields[first + i].name, kFields[i].first);
    EXPECT_EQ(fields[first + i].type, kFields[i].second) << kFields[i].first;
  }
  // With quantities, as 1411 is counted in 数量组, and without.
  const AccountSetDump records = Pages(pages);
  EXPECT_EQ(WholeRecord(records, "1001"),
            "FNumber=1001|FName=库存现金|FHelpCode=KCXJ|FGroupID_FName=流动资产|FDC=1|"
            "FCurrencyID_FNumber=|FAdjustRate=False|FIsCash=True|FIsBank=False|FQuantities=False|"
            "FUnitGroupID_FName=|FMeasureUnitID_FName=|FDelete=False|FIsCashFlow=False|"
            "FAcctint=False|FintRate=0|FControlSystem=0|FIsBudget=False|"
            "FMeasureUnitID_FGroupName=NULL");
  EXPECT_EQ(WholeRecord(records, "1411"),
            "FNumber=1411|FName=周转材料|FHelpCode=ZZCL|FGroupID_FName=流动资产|FDC=1|"
            "FCurrencyID_FNumber=|FAdjustRate=False|FIsCash=False|FIsBank=False|FQuantities=True|"
            "FUnitGroupID_FName=数量组|FMeasureUnitID_FName=打|FDelete=False|FIsCashFlow=False|"
            "FAcctint=False|FintRate=0|FControlSystem=0|FIsBudget=False|"
            "FMeasureUnitID_FGroupName=数量组");
}

TEST_F(RecordRules, MobileNumberRangeIsCheckedOnlyUntilTheFirstFault) {
  Export(kEmployees);
  const auto wrong = [](std::int32_t row) {
    return Concat("第", row, "行【手机号码】格式不正确！");
  };
  Edit("001", {{"手机号码", "10000000000"}});
  Edit("002", {{"手机号码", " 19999999999"}});
  Edit("003", {{"手机号码", "20000000000"}});
  Edit("004", {{"手机号码", "09999999999"}});
  EXPECT_THAT(Faults(), ElementsAre(wrong(4)));

  // A wrong length is reported once, wherever it stands.
  Edit("001", {{"手机号码", "1380013800"}});
  Edit("004", {{"手机号码", "138001380000"}});
  EXPECT_THAT(Faults(), ElementsAre(wrong(2), wrong(5)));

  // A fault of any kind counts, one of the very same row too.
  Edit("001", {{"手机号码", ""}});
  Edit("003", {{"名称", ""}});
  EXPECT_THAT(Faults(), ElementsAre(testing::HasSubstr("必填"), wrong(5)));
}

TEST_F(RecordRules, MobileNumberIsCheckedAsTyped) {
  Export(kEmployees);
  Edit("001", {{"手机号码", "NULL"}});
  Edit("003", {{"手机号码", " Null "}});
  EXPECT_THAT(Faults(),
              ElementsAre("第2行【手机号码】格式不正确！", "第4行【手机号码】格式不正确！"));
}

TEST_F(RecordRules, EachKindOfMaterialIsCompletedAsItNeeds) {
  Export(kMaterials);
  // Copies of 01.002, goods of a detail record. A service keeps neither stock nor batches, nor the
  // accounts of goods, whatever its cells hold, and buys and stocks in its base unit unless they
  // name another. Goods keep their units as read.
  AddCopy("01.002", "group", {{"明细", "否"}});
  AddCopy("01.002", "service",
          {{"物料属性名称", "服务"},
           {"基本计量单位", "打"},
           {"采购计量单位", ""},
           {"库存计量单位", ""},
           {"最低存量", "很多"},
           {"是否自动产生批号", "是"},
           {"存货科目代码", "9999"}});
  AddCopy("01.002", "service that buys in 箱", {{"物料属性名称", "服务"}, {"采购计量单位", "箱"}});
  AddCopy("01.002", "in batches", {{"计价方法名称", "分批认定法"}, {"是否自动产生批号", "是"}});
  AddCopy("01.002", "goods without units", {{"采购计量单位", "Null"}, {"库存计量单位", "Null"}});
  const AccountSetDump pages = ReadPages();

  EXPECT_EQ(
      WholeRecord(pages, "01.002"),
      "FNumber=01.002|FName=帆布袋|FDetail=True|FHelpCode=FBD|FModel=35×40|FErpClsID_FID=WG|"
      "FErpClsID_FName=外购|FCategoryID_FID=FZ|FCategoryID_FName=服装|FAuxClassID_FNumber=YS|"
      "FUnitGroupID_FName=数量组|FUnitID_FName=件|FOrderUnitID_FName=件|FSaleUnitID_FName=件|"
      "FStoreUnitID_FName=件|FSecUnitID_FName=|FSecCoefficient=0|FSource_FName=宁波恒丰针织|"
      "FSource_FNumber=01.002|FDefaultLoc_FName=成品仓|FDefaultLoc_FNumber=01|FSPID_FName=|"
      "FSPID_FGroupName=|FOrderRector_FName=|FOrderRector_FNumber=|FLowLimit=0|FHighLimit=0|"
      "FSecInv=0|FOrderPrice=0|FSalePrice=0|FPlanPrice=0|FProfitRate=0|FTaxRate=13|"
      "FISKFPeriod=False|FKFPeriod=0|FStockTime=False|FBatchManager=False|FBatchCreate=False|"
      "FTrack_FID=YDPJ|FTrack_FName=移动平均法|FAcctID_FNumber=1405|FSaleAcctID_FNumber=6001|"
      "FCostAcctID_FNumber=6401|FNote=|FDeleted=False|FWWHghPrc=0|FIsSale=False|FPOHighPrice=0|"
      "FSOLowPrc=0|FUnitID_FGroupName=数量组|FOrderUnitID_FGroupName=数量组|"
      "FSaleUnitID_FGroupName=数量组|FProductUnitID_FName=件|FProductUnitID_FGroupName=数量组|"
      "FStoreUnitID_FGroupName=数量组|FSecUnitID_FGroupName=数量组|"
      "FPOHghPrcMnyType_FName=人民币|FPOHghPrcMnyType_FNumber=RMB|"
      "FWWHghPrcMnyType_FName=人民币|FWWHghPrcMnyType_FNumber=RMB|"
      "FSOLowPrcMnyType_FName=人民币|FSOLowPrcMnyType_FNumber=RMB");
  const std::pair<std::string_view, std::string_view> kKinds[] = {
      {"group",
       "FDetail True → False; FWWHghPrc 0 → NULL; FIsSale False → NULL; FPOHighPrice 0 → NULL; "
       "FSOLowPrc 0 → NULL; FUnitID_FGroupName 数量组 → NULL; FOrderUnitID_FGroupName 数量组 → "
       "NULL; FSaleUnitID_FGroupName 数量组 → NULL; FProductUnitID_FName 件 → NULL; "
       "FProductUnitID_FGroupName 数量组 → NULL; FStoreUnitID_FGroupName 数量组 → NULL; "
       "FSecUnitID_FGroupName 数量组 → NULL; FPOHghPrcMnyType_FName 人民币 → NULL; "
       "FPOHghPrcMnyType_FNumber RMB → NULL; FWWHghPrcMnyType_FName 人民币 → NULL; "
       "FWWHghPrcMnyType_FNumber RMB → NULL; FSOLowPrcMnyType_FName 人民币 → NULL; "
       "FSOLowPrcMnyType_FNumber RMB → NULL"},
      {"service",
       "FErpClsID_FID WG → FW; FErpClsID_FName 外购 → 服务; FAuxClassID_FNumber YS → ; "
       "FUnitID_FName 件 → 打; FOrderUnitID_FName 件 → 打; FStoreUnitID_FName 件 → 打; "
       "FSource_FName 宁波恒丰针织 → ; FSource_FNumber 01.002 → ; FDefaultLoc_FName 成品仓 → ; "
       "FTrack_FID YDPJ → 0; FTrack_FName 移动平均法 → ; FAcctID_FNumber 1405 → ; "
       "FCostAcctID_FNumber 6401 → ; FProductUnitID_FName 件 → 打; FSecUnitID_FGroupName 数量组 "
       "→ "},
      {"service that buys in 箱",
       "FErpClsID_FID WG → FW; FErpClsID_FName 外购 → 服务; FAuxClassID_FNumber YS → ; "
       "FOrderUnitID_FName 件 → 箱; FSource_FName 宁波恒丰针织 → ; FSource_FNumber 01.002 → ; "
       "FDefaultLoc_FName 成品仓 → ; FTrack_FID YDPJ → 0; FTrack_FName 移动平均法 → ; "
       "FAcctID_FNumber 1405 → ; FCostAcctID_FNumber 6401 → ; FSecUnitID_FGroupName 数量组 → "},
      {"in batches",
       "FBatchManager False → True; FBatchCreate False → True; FTrack_FName 移动平均法 → "
       "分批认定法"},
      {"goods without units", "FOrderUnitID_FName 件 → ; FStoreUnitID_FName 件 → "},
  };
  for (const auto& [copy, changes] : kKinds) {
    EXPECT_THAT(ChangesOfCopy(pages, "01.002", copy),
                ElementsAre(Concat("Page1 FNumber=01.002: ", changes)))
        << copy;
  }
}

TEST_F(RecordRules, MaterialSettingsMustAgree) {
  Export(kMaterials);
  const auto no_number = [&](std::string_view caption) {
    return Concat("，第", LettersOf(caption), "列的数据类型错误，无法进行类型转换！");
  };
  const std::string batch = "【是否采用批次管理】为[是]时，【是否自动产生批号】才能为[是]！";
  const std::string limits = "需要满足【最高存量】>=【安全库存】>=【最低存量】！";
  const std::string rate = "【辅助单位换算率】必须大于等于0,小于等于100000！";
  const std::string common =
      "【辅助计量单位】不能与任一常用计量单位相同,请修改."
      "(注:常用计量单位包括基本、采购、销售、库存计量单位)！";
  const std::pair<Edits, Texts> kCases[] = {
      {{{"是否自动产生批号", "是"}}, {batch}},
      {{{"是否自动产生批号", "TRUE"}}, {batch}},
      {{{"最高存量", "10"}, {"安全库存", "5"}, {"最低存量", "1"}}, {}},
      {{{"最高存量", "5"}, {"安全库存", "10"}}, {limits}},
      {{{"最高存量", "9"}, {"安全库存", ""}, {"最低存量", "1"}}, {limits}},
      {{{"保质期天数", "5"}},
       {"只有当【是否进行保质期管理】为[是] 时，【保质期天数】才进行设置！"}},
      {{{"是否进行保质期管理", "是"}, {"保质期天数", "-1"}},
       {"【是否进行保质期管理】为[是] 时，【保质期天数】必须大于等于0！"}},
      {{{"保质期天数", "Null"}, {"辅助单位换算率", ""}}, {}},
      {{{"保质期天数", "半年"}, {"辅助单位换算率", "1:2"}},
       {no_number("辅助单位换算率"), no_number("保质期天数")}},
      {{{"保质期天数", "1e12"}}, {no_number("保质期天数")}},
      {{{"辅助单位换算率", "0.0"}}, {"辅助计量单位不能为空！"}},
      {{{"辅助计量单位", "箱"}, {"辅助单位换算率", "100000"}}, {}},
      {{{"辅助计量单位", "箱"}, {"辅助单位换算率", "100000.5"}}, {rate}},
      {{{"辅助计量单位", "吨"}, {"辅助单位换算率", "-1"}},
       {rate, "【辅助计量单位】值不正确，导入失败！"}},
      {{{"辅助计量单位", "打"}, {"销售计量单位", "打"}}, {common}},
      {{{"辅助计量单位", "打"}, {"基本计量单位", "打"}}, {}},
      {{{"辅助计量单位", "件"},
        {"采购计量单位", "打"},
        {"销售计量单位", "打"},
        {"库存计量单位", "打"}},
       {common}},
  };

  // Each case edits a copy of a sound row, so none may depend on the rows above it.
  Texts expected;
  for (const auto& [edits, messages] : kCases) {
    const std::int32_t row = Sheet().UsedRows() + 1;
    AddCopy("01.002", Concat("X", row), edits);
    for (const std::string& message : messages)
      expected.push_back(Concat("第", row, "行", message));
  }
  EXPECT_EQ(Faults(), expected);
}

// The import leaves a field that the sheet lacks as the record keeps it, and so the rules read
// that.
TEST_F(RecordRules, ReadWhatTheRecordKeepsWhereTheSheetLacksAField) {
  struct Case {
    const DataClassInfo& of;
    std::string_view key;
    std::vector<std::string_view> captions;
    std::string_view number;
    Edits edits;
    Texts faults;  // Of the record's row, without the row.
  };
  const std::string limits = "需要满足【最高存量】>=【安全库存】>=【最低存量】！";
  // 01.001 keeps 50 <= 100 <= 2000 in stock, and a secondary unit at 48; 02.01.001 is kept in
  // batches that are numbered automatically, for 540 days; 1403 counts in 重量组.
  const Case kCases[] = {
      {kMaterials, "FHighLimit", {"最高存量"}, "01.001", {}, {}},
      {kMaterials, "FSecInv", {"安全库存"}, "01.001", {}, {}},
      {kMaterials, "FLowLimit", {"最低存量"}, "01.001", {{"安全库存", "10"}}, {limits}},
      {kMaterials, "FISKFPeriod", {"是否进行保质期管理"}, "02.01.001", {}, {}},
      {kMaterials,
       "FKFPeriod",
       {"保质期天数"},
       "02.01.001",
       {{"是否进行保质期管理", "否"}},
       {"只有当【是否进行保质期管理】为[是] 时，【保质期天数】才进行设置！"}},
      {kMaterials, "FBatchManager", {"是否采用批次管理"}, "02.01.001", {}, {}},
      {kMaterials,
       "FBatchCreate",
       {"是否自动产生批号"},
       "02.01.001",
       {{"是否采用批次管理", "否"}},
       {"【是否采用批次管理】为[是]时，【是否自动产生批号】才能为[是]！"}},
      {kMaterials,
       "FSecCoefficient",
       {"辅助单位换算率"},
       "01.001",
       {{"辅助计量单位", ""}},
       {"辅助计量单位不能为空！"}},
      {kMaterials, "FUnitGroupID", {"计量单位组"}, "01.001", {}, {}},
      {kAccounts,
       "FQuantities",
       {"数量金额辅助核算"},
       "1403",
       {{"计量单位组", ""}},
       {"，启用数量金额辅助核算时，计量单位组不能为空！", "，计量单位组 []不存在！"}},
      {kAccounts, "FUnitGroupID", {"计量单位组"}, "1403", {}, {}},
  };
  for (const Case& lacking : kCases) {
    SCOPED_TRACE(lacking.key);
    Export(lacking.of);
    // Where the kept value passes, the rules fill in all that they would from the column.
    std::optional<AccountSetDump> with_field;
    if (lacking.faults.empty()) with_field = ReadPages();
    LeaveOut(lacking.key, lacking.captions);
    Edit(lacking.number, lacking.edits);
    if (with_field) {
      const std::string field =
          lacking.key.ends_with("ID") ? Concat(lacking.key, "_FName") : std::string(lacking.key);
      EXPECT_THAT(Changes(*with_field, ReadPages(), {field}), IsEmpty());
      continue;
    }
    Texts expected;
    for (const std::string& fault : lacking.faults) {
      expected.push_back(Concat("第", RowOf(lacking.number), "行", fault));
    }
    EXPECT_EQ(Faults(), expected);
  }
}

TEST_F(RecordRules, AMaterialIsOfTheKindThatItIsStoredAsWhereTheSheetDoesNotSay) {
  Export(kMaterials, "t1.FNumber = '01.001'");
  const AccountSetDump with_detail = ReadPages();
  LeaveOut("FDetail", {"明细"});
  EXPECT_THAT(Changes(with_detail, ReadPages()),
              ElementsAre("Page1 FNumber=01.001: FDetail True → (none)"));

  // A service has no stock to check, and no secondary unit. Without its attribute the cells that
  // only goods need are required, and stored, all the same.
  Export(kMaterials, "t1.FNumber = '03'");
  Edit("03", {{"最低存量", "5"},
              {"计价方法代码", "JQPJ"},
              {"计价方法名称", "加权平均法"},
              {"存货科目代码", "1405"},
              {"销售成本科目代码", "6401"}});
  const AccountSetDump with_attribute = ReadPages();
  LeaveOut("FErpClsID", {"物料属性代码", "物料属性名称"});
  EXPECT_THAT(Changes(with_attribute, ReadPages()),
              ElementsAre("Page1 FNumber=03: FLowLimit 0 → 5; FTrack_FID 0 → JQPJ; FTrack_FName  → "
                          "加权平均法; FAcctID_FNumber  → 1405; FCostAcctID_FNumber  → 6401; "
                          "FErpClsID_FID FW → (none); FErpClsID_FName 服务 → (none)"));
}

}  // namespace
}  // namespace tav::test
