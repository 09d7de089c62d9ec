#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

using RecordRules = ClassWorkbook;

TEST_F(RecordRules, AccountsGetTheirUnitFromTheAccountSet) {
  Run("UPDATE t_UnitGroup SET FName = 'Weight' WHERE FUnitGroupID = 2");
  Export(kAccounts);
  Edit("1001", {{"计量单位组", "数量组"}, {"默认计量单位", "件"}});
  Edit("1403", {{"计量单位组", "WEIGHT"}, {"默认计量单位", ""}});
  EXPECT_THAT(Values(Read().value()[0], {"FNumber", "FUnitGroupID_FName", "FMeasureUnitID_FName",
                                         "FMeasureUnitID_FGroupName", "FIsBudget", "FintRate"}),
              IsSupersetOf({"1001|||NULL|False|0", "1403|WEIGHT|千克|Weight|False|0",
                            "1411|数量组|打|数量组|False|0"}));

  Edit("1403", {{"计量单位组", ""}});
  Edit("1405", {{"数量金额辅助核算", "是"}, {"计量单位组", "长度组"}});
  Edit("1411", {{"默认计量单位", "吨"}});
  EXPECT_THAT(Faults(),
              ElementsAre("第6行，启用数量金额辅助核算时，计量单位组不能为空！",
                          "第6行，计量单位组 []不存在！", "第7行，计量单位组 [长度组]不存在！",
                          "第8行，计量单位 [吨] 不存在或不在单位组 [数量组] 中！"));
}

TEST_F(RecordRules, AccountsGetEveryAutoFillField) {
  struct AutoFill {
    std::string_view field;
    AdoType type;
    std::string_view without_quantities;  // Of 1001.
    std::string_view with_quantities;     // Of 1411, whose units are counted in 数量组.
  };
  const AutoFill kFields[] = {
      {"FIsCashFlow", AdoType::kBoolean, "False", "False"},
      {"FAcctint", AdoType::kBoolean, "False", "False"},
      {"FintRate", AdoType::kDouble, "0", "0"},
      {"FControlSystem", AdoType::kDouble, "0", "0"},
      {"FIsBudget", AdoType::kBoolean, "False", "False"},
      {"FMeasureUnitID_FGroupName", AdoType::kVarWChar, "NULL", "数量组"},
  };
  Export(kAccounts);
  const PageData pages = Read().value();
  const std::vector<Column>& fields = pages[0].Fields();
  ASSERT_GE(fields.size(), std::size(kFields));
  // The sheet has no column for them, so they follow all the fields that it has.
  const std::size_t first = fields.size() - std::size(kFields);
  for (std::size_t i = 0; i < std::size(kFields); ++i) {
    const AutoFill& expected = kFields[i];
    SCOPED_TRACE(expected.field);
    EXPECT_EQ(fields[first + i].name, expected.field);
    EXPECT_EQ(fields[first + i].type, expected.type);
    EXPECT_THAT(Values(pages[0], {"FNumber", expected.field}),
                IsSupersetOf({Concat("1001|", expected.without_quantities),
                              Concat("1411|", expected.with_quantities)}));
  }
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

TEST_F(RecordRules, MaterialsAreCompleted) {
  Export(kMaterials);
  Edit("01.002", {{"计价方法名称", "分批认定法"}, {"是否自动产生批号", "是"}});
  Edit("03", {{"物料属性代码", ""},
              {"采购计量单位", ""},
              {"库存计量单位", ""},
              {"最低存量", "很多"},
              {"是否自动产生批号", "是"},
              {"存货科目代码", "9999"}});
  const PageData pages = Read().value();
  EXPECT_THAT(Values(pages[0], {"FNumber", "FProductUnitID_FName", "FStoreUnitID_FGroupName",
                                "FSecUnitID_FGroupName", "FSOLowPrcMnyType_FNumber",
                                "FWWHghPrcMnyType_FName", "FIsSale", "FBatchManager"}),
              IsSupersetOf({"01|NULL|NULL|NULL|NULL|NULL|NULL|False",
                            "01.002|件|数量组|数量组|RMB|人民币|False|True",
                            "03|次|服务组||RMB|人民币|False|False"}));
  EXPECT_EQ(Values(pages[0], {"FErpClsID_FID", "FOrderUnitID_FName", "FStoreUnitID_FName",
                              "FLowLimit", "FBatchCreate", "FAcctID_FNumber"})
                .back(),
            "FW|次|次|0|False|");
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
  const std::int32_t sound_row = RowOf("01.002");
  Texts expected;
  for (const auto& [edits, messages] : kCases) {
    const std::int32_t row = Sheet().UsedRows() + 1;
    for (std::int32_t column = 2; column <= Sheet().UsedColumns(); ++column) {
      Sheet().SetText(row, column, std::string(Sheet().Text(sound_row, column)));
    }
    Sheet().SetText(row, 1, Concat("X", row));
    Edit(Concat("X", row), edits);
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
    LeaveOut(lacking.key, lacking.captions);
    Edit(lacking.number, lacking.edits);
    Texts expected;
    for (const std::string& fault : lacking.faults) {
      expected.push_back(Concat("第", RowOf(lacking.number), "行", fault));
    }
    EXPECT_EQ(Faults(), expected);
  }
}

TEST_F(RecordRules, AMaterialIsOfTheKindThatItIsStoredAsWhereTheSheetDoesNotSay) {
  Export(kMaterials, "t1.FNumber = '01.001'");
  LeaveOut("FDetail", {"明细"});
  EXPECT_THAT(Values(Read().value()[0], {"FNumber", "FUnitID_FGroupName", "FProductUnitID_FName",
                                         "FPOHghPrcMnyType_FNumber"}),
              ElementsAre("01.001|数量组|件|RMB"));

  // A service has no stock to check, and no secondary unit. Without its attribute the cells that
  // only goods need are required all the same.
  Export(kMaterials, "t1.FNumber = '03'");
  LeaveOut("FErpClsID", {"物料属性代码", "物料属性名称"});
  Edit("03", {{"最低存量", "5"},
              {"计价方法代码", "JQPJ"},
              {"计价方法名称", "加权平均法"},
              {"存货科目代码", "1405"},
              {"销售成本科目代码", "6401"}});
  EXPECT_THAT(Values(Read().value()[0], {"FNumber", "FSecUnitID_FGroupName"}), ElementsAre("03|"));
}

}  // namespace
}  // namespace tav::test
