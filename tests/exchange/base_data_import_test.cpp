#include "common/platform/host_updates.h"
#include "exchange/base_data.h"
#include "exchange/exchange_fixture.h"
#include "exchange/staged_rows.h"
#include "support/power_cut.h"

namespace tav::test {
namespace {

using namespace base_class;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// Account 9001 as the host stores it new, in group 101.
constexpr std::string_view kAccount9001 =
    "+ t_Account "
    "FAccountID=20|FNumber=9001|FName=新|FParentID=0|FLevel=1|FFullName=新|FDetail=True|"
    "FHelpCode=|FGroupID=101|FDC=1|FCurrencyID=0|FAdjustRate=False|FIsCash=False|FIsBank=False|"
    "FQuantities=False|FUnitGroupID=0|FMeasureUnitID=0|FDetailID=0|FIsCashFlow=False|"
    "FXJMainItemID=0|FXJSubItemID=0|FAcctint=False|FintRate=0|FControlSystem=0|FIsBudget=False|"
    "FDelete=False";

class BaseDataImportTest : public ExchangeFixture {
 protected:
  bool Import(std::int32_t class_id, const List& rows, const List& account_items = {}) {
    std::vector<List> pages = {rows};
    if (!account_items.empty()) pages.push_back(account_items);
    return ImportPages<clsBaseData>(class_id, pages);
  }
};

TEST_F(BaseDataImportTest, EmptyCellsStayOutOfTheRow) {
  const Date noon = kEmptyDate + std::chrono::hours(12);
  const Recordset page = StagedRows({{{"a", Value::Null()},
                                      {"b", ""},
                                      {"c", "1900-01-01"},
                                      {"d", kEmptyDate},
                                      {"e", noon},
                                      {"f", " "},
                                      {"g", 0},
                                      {"FDeleted", true},
                                      {"FDelete", false}}});
  std::vector<std::string> entries;
  for (const auto& [key, value] : PackValue(page.Current())) {
    entries.push_back(key + '=' + value.ToText());
  }
  EXPECT_THAT(entries, ElementsAre("FRowIndex=1", "FExists=0", "e=1900-01-01 12:00:00",
                                   "f= ", "g=0", "FDeleted=1", "FDelete=0"));
}

TEST_F(BaseDataImportTest, ARefusedRowIsNamedAndTheNextFollows) {
  options.bShowError = false;
  const AccountSetDump before = Dump();
  EXPECT_TRUE(Import(kCurrency, {{{"FExists", 1}, {"FNumber", "RMB"}, {"FScale", 4}},
                                 {{"FName", "无码币"}},
                                 {{"FNumber", "USD"}, {"FName", "又一个美元"}},
                                 {{"FExists", 2}, {"FNumber", "USD"}, {"FName", "美金"}},
                                 {{"FNumber", "EUR"}, {"FName", "欧元"}}}));
  EXPECT_THAT(
      Log(), ElementsAre("导入第1条", "第 2 行引入不成功：RMB已经使用，不能修改", "导入第2条",
                         "第 3 行引入不成功：无码币部分数据不正确，例如缺少相应的组等", "导入第3条",
                         "第 4 行数据无法进行引入：USD已经存在", "导入第4条", "导入第5条"));
  EXPECT_EQ(last_message, "第 4 行数据无法进行引入：USD已经存在");
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_Currency FCurrencyID=2: FName 美元 → 美金",
                          "+ t_Currency FCurrencyID=5|FNumber=EUR|FName=欧元|FExchangeRate=1|"
                          "FOperator=*|FFixRate=False|FScale=2|FDeleted=False"));
  EXPECT_EQ(desktop.progress.caption, "引入表：5/5");
}

// Each class has a writer of its own, and each must leave a record alone in append mode.
TEST_F(BaseDataImportTest, EachClassChangesARecordThatExistsOnlyWhenItOverwrites) {
  const struct {
    std::int32_t class_id;
    Dictionary existing;
    Dictionary added;
    std::string updated;  // The existing record's line in the changes, in overwrite mode.
    std::string created;
    std::string refused;  // Logged in append mode.
  } cases[] = {
      {kCurrency,
       {{"FExists", 2}, {"FNumber", "USD"}, {"FName", "美金"}},
       {{"FNumber", "EUR"}, {"FName", "欧元"}},
       "t_Currency FCurrencyID=2: FName 美元 → 美金",
       "+ t_Currency FCurrencyID=5|FNumber=EUR|FName=欧元|FExchangeRate=1|FOperator=*|"
       "FFixRate=False|FScale=2|FDeleted=False",
       "第 2 行数据无法进行引入：USD已经存在"},
      {kVoucherGroup,
       {{"FExists", 2}, {"FName", "收款"}},
       {{"FName", "新"}},
       "t_VoucherGroup FGroupID=2: FName 收 → 收款",
       "+ t_VoucherGroup FGroupID=5|FName=新|FNote=|FDeleted=False",
       "第 2 行数据无法进行引入：收款已经存在"},
      {kSettleType,
       {{"FExists", 3}, {"FNumber", "JF03"}, {"FName", "汇票"}},
       {{"FNumber", "JF05"}, {"FName", "支票"}},
       "t_Settle FItemID=3: FName 商业汇票 → 汇票",
       "+ t_Settle FItemID=5|FNumber=JF05|FName=支票|FAcctID=0|FDeleted=False",
       "第 2 行数据无法进行引入：JF03已经存在"},
      {kAuxData,
       {{"FExists", 1001}, {"FTypeID", 4}, {"FID", "HB"}, {"FName", "华北区"}},
       {{"FTypeID", 4}, {"FID", "DB"}, {"FName", "东北"}},
       "t_SubMessage FInterID=1001: FName 华北 → 华北区",
       "+ t_SubMessage FInterID=1009|FTypeID=4|FID=DB|FName=东北|FParentID=0|FDetail=True|"
       "FSystem=False|FDeleted=False",
       "第 2 行数据无法进行引入：HB已经存在"},
      {kMeasureUnit,
       {{"FExists", 5}, {"FNumber", "G"}, {"FName", "公克"}, {"FGroupName", "重量组"}},
       {{"FNumber", "MG"}, {"FName", "毫克"}, {"FGroupName", "重量组"}},
       "t_MeasureUnit FMeasureUnitID=5: FName 克 → 公克",
       "+ t_MeasureUnit FMeasureUnitID=9|FItemID=9|FUnitGroupID=2|FNumber=MG|FName=毫克|"
       "FCoefficient=1|FStandard=False|FConversation=1|FPrecision=0|FDeleted=False",
       "第 2 行数据无法进行引入：G已经存在"},
      {kAccount,
       {{"FExists", 8}, {"FNumber", "1405"}, {"FName", "商品"}, {"FGroupID", 101}},
       {{"FNumber", "9001"}, {"FName", "新"}, {"FGroupID", 101}},
       "t_Account FAccountID=8: FName 库存商品 → 商品; FFullName 库存商品 → 商品",
       std::string(kAccount9001),
       "第 2 行数据无法进行引入：1405已经存在"},
  };
  for (const bool overwrite : {true, false}) {
    SwitchTo(Books::kSample);
    options.bOverride = overwrite;
    for (const auto& [class_id, existing, added, updated, created, refused] : cases) {
      SCOPED_TRACE(class_id);
      const AccountSetDump before = Dump();
      Import(class_id, {existing, added});
      if (overwrite) {
        EXPECT_THAT(Log(), IsEmpty());
        EXPECT_THAT(ChangesSince(before), ElementsAre(updated, created));
      } else {
        EXPECT_THAT(Log(), ElementsAre(refused));
        EXPECT_THAT(ChangesSince(before), ElementsAre(created));
      }
    }
  }
}

TEST_F(BaseDataImportTest, DisabledRowsCanBeLeftOut) {
  const struct {
    bool prohibit;
    std::vector<std::string> changes;
  } cases[] = {
      {false, {"+ t_VoucherGroup FGroupID=5|FName=乙|FNote=|FDeleted=False"}},
      {true,
       {ReplaceAll(kAccount9001, "FDelete=False", "FDelete=True"),
        "+ t_VoucherGroup FGroupID=5|FName=甲|FNote=|FDeleted=True",
        "+ t_VoucherGroup FGroupID=6|FName=乙|FNote=|FDeleted=False"}},
  };
  for (const auto& [prohibit, changes] : cases) {
    SwitchTo(Books::kSample);
    options.bProhibit = prohibit;
    const AccountSetDump before = Dump();
    Import(kVoucherGroup, {{{"FName", "甲"}, {"FDeleted", true}}, {{"FName", "乙"}}});
    Import(kAccount,
           {{{"FNumber", "9001"}, {"FName", "新"}, {"FGroupID", 101}, {"FDelete", true}}});
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(ChangesSince(before), changes) << prohibit;
  }
}

TEST_F(BaseDataImportTest, AuxiliaryDataFindsOrCreatesItsTypeByName) {
  const AccountSetDump before = Dump();
  Import(kAuxData, {{{"FName2", "区域"}, {"FID", "DB"}, {"FName", "东北"}},
                    {{"FName2", "O'类"}, {"FID", "1"}, {"FName", "一"}},
                    {{"FName2", "O'类"}, {"FID", "2"}, {"FName", "二"}},
                    {{"FExists", 1001}, {"FTypeID", 4}, {"FID", "HB"}, {"FName", "华北区"}},
                    {{"FTypeID", 4}, {"FID", "HD"}, {"FName", "重复"}}});
  EXPECT_THAT(Log(), ElementsAre("第 6 行数据无法进行引入：HD已经存在"));
  const auto value = [](const char* id_type_number_name) {
    return Concat("+ t_SubMessage ", id_type_number_name,
                  "|FParentID=0|FDetail=True|FSystem=False|FDeleted=False");
  };
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_SubMesType FTypeID=10002|FName=O'类",
                          "t_SubMessage FInterID=1001: FName 华北 → 华北区",
                          value("FInterID=1009|FTypeID=4|FID=DB|FName=东北"),
                          value("FInterID=1010|FTypeID=10002|FID=1|FName=一"),
                          value("FInterID=1011|FTypeID=10002|FID=2|FName=二")));
}

TEST_F(BaseDataImportTest, AUnitGetsItsGroupAndStaysInIt) {
  const AccountSetDump before = Dump();
  Import(kMeasureUnit,
         {{{"FNumber", "M"}, {"FName", "米"}, {"FGroupName", "长度组"}, {"FStandard", true}},
          {{"FNumber", "CM"}, {"FName", "厘米"}, {"FGroupName", "长度组"}, {"FStandard", false}},
          {{"FExists", 6}, {"FNumber", "T"}, {"FName", "公吨"}, {"FGroupName", "重量组"}},
          {{"FExists", 5}, {"FNumber", "G"}, {"FName", "克"}, {"FGroupName", "长度组"}},
          {{"FNumber", "X"}, {"FName", "无组"}}});
  EXPECT_THAT(
      Log(),
      ElementsAre("第 5 行数据无法进行引入：计量单位(G - 克)已存在，不能更改其从属的单位组名称",
                  "第 6 行引入不成功：X部分数据不正确，例如缺少相应的组等"));
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_MeasureUnit FMeasureUnitID=6: FName 吨 → 公吨",
                          "+ t_MeasureUnit FMeasureUnitID=10|FItemID=10|FUnitGroupID=4|FNumber=CM|"
                          "FName=厘米|FCoefficient=1|FStandard=False|FConversation=1|FPrecision=0|"
                          "FDeleted=False",
                          "+ t_MeasureUnit FMeasureUnitID=9|FItemID=9|FUnitGroupID=4|FNumber=M|"
                          "FName=米|FCoefficient=1|FStandard=True|FConversation=1|FPrecision=0|"
                          "FDeleted=False",
                          "+ t_UnitGroup FUnitGroupID=4|FName=长度组|FDefaultUnitID=9"));
}

TEST_F(BaseDataImportTest, AUnitThatCannotBecomeTheDefaultStaysAndTheLogSaysSo) {
  FailBatchesWith("FMeasureUnitID = 9 AND FUnitGroupID");  // Asked only for the default unit.
  const AccountSetDump before = Dump();
  Import(kMeasureUnit,
         {{{"FNumber", "M"}, {"FName", "米"}, {"FGroupName", "长度组"}, {"FStandard", true}}});
  EXPECT_THAT(
      Log(),
      ElementsAre(testing::EndsWith(Concat("计量单位已引入，但未能设为默认单位(", kFault, ')'))));
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_MeasureUnit FMeasureUnitID=9|FItemID=9|FUnitGroupID=4|FNumber=M|"
                          "FName=米|FCoefficient=1|FStandard=True|FConversation=1|FPrecision=0|"
                          "FDeleted=False",
                          "+ t_UnitGroup FUnitGroupID=4|FName=长度组|FDefaultUnitID=9"));
}

TEST_F(BaseDataImportTest, AccountsGetTheirDetailItemsAndAreTidiedAfterwards) {
  Run("UPDATE t_Account SET FXJMainItemID = 7 WHERE FNumber IN ('1001', '1405')");
  const AccountSetDump before = Dump();
  const auto item = [](const char* account, const char* item_class) -> Dictionary {
    return {{"FAccountFNumber", account}, {"FItemClassNumber", item_class}};
  };
  Import(kAccount,
         {{{"FExists", 5}, {"FNumber", "1122"}, {"FName", "应收"}, {"FGroupID", 101}},
          {{"FExists", 6}, {"FNumber", "1221"}, {"FGroupID", 101}},
          {{"FExists", 9}, {"FNumber", "1411"}, {"FQuantities", false}, {"FUnitGroupID", 1}},
          {{"FNumber", "2202.01"}, {"FName", "下级"}, {"FGroupID", 201}},
          {{"FNumber", "2203"}, {"FName", "预收"}, {"FGroupID", 201}},
          {{"FNumber", "2204"}, {"FName", "无此类别"}, {"FGroupID", 201}},
          {{"FExists", 1}, {"FNumber", "1001"}, {"FUnitGroupID", 2}, {"FMeasureUnitID", 4}},
          {{"FExists", 8},
           {"FNumber", "1405"},
           {"FQuantities", true},
           {"FUnitGroupID", 2},
           {"FMeasureUnitID", 5}}},
         {item("1122", "001"), item("1411", "008"), item("2203", "002"), item("2203", "003"),
          item("2204", "999")});
  EXPECT_THAT(Log(), ElementsAre(StartsWith("第 7 行引入不成功：2204部分数据不正确")));
  const auto added = [](const char* id_number_name, const char* parent_level_full_name,
                        const char* detail_id) {
    return Concat("+ t_Account FAccountID=", id_number_name, "|FParentID=", parent_level_full_name,
                  "|FDetail=True|FHelpCode=|FGroupID=201|FDC=1|FCurrencyID=0|FAdjustRate=False|"
                  "FIsCash=False|FIsBank=False|FQuantities=False|FUnitGroupID=0|FMeasureUnitID=0|"
                  "FDetailID=",
                  detail_id,
                  "|FIsCashFlow=False|FXJMainItemID=0|FXJSubItemID=0|FAcctint=False|FintRate=0|"
                  "FControlSystem=0|FIsBudget=False|FDelete=False");
  };
  // 2202 has become a group, which carries no items, and 1001 is cash, which has no cash flow item.
  // 1001 counts no quantities, so it takes no units, though it is in use; 1405 is not in use.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre(
          "t_Account FAccountID=10: FDetail True → False; FDetailID 2 → 0",
          "t_Account FAccountID=1: FXJMainItemID 7 → 0",
          "t_Account FAccountID=5: FName 应收账款 → 应收; FFullName 应收账款 → 应收",
          "t_Account FAccountID=6: FDetailID 3 → 0",
          "t_Account FAccountID=8: FQuantities False → True; FUnitGroupID 0 → 2; "
          "FMeasureUnitID 0 → 5",
          "t_Account FAccountID=9: FQuantities True → False; FUnitGroupID 1 → 0; "
          "FMeasureUnitID 2 → 0; FDetailID 0 → 2",
          added("20|FNumber=2202.01|FName=下级", "10|FLevel=2|FFullName=应付账款_下级", "0"),
          added("21|FNumber=2203|FName=预收", "0|FLevel=1|FFullName=预收", "3")));
}

TEST_F(BaseDataImportTest, TheGroupRulesHoldForTopLevelAccountsAndGroups501To599) {
  Run("INSERT t_AcctGroup VALUES (500, 'a'), (599, 'b'), (600, 'c')\n"
      "INSERT t_Balance (FAccountID) VALUES (3)");
  const AccountSetDump before = Dump();
  const auto move = [](std::int32_t id, std::int32_t group) -> Dictionary {
    return {{"FExists", id}, {"FGroupID", group}};
  };
  Import(kAccount, {move(1, 500), move(1, 600), move(1, 599), move(3, 599), move(13, 101)});
  EXPECT_THAT(Log(), ElementsAre(StartsWith("第 4 行数据无法进行引入：科目(")));
  EXPECT_THAT(ChangesSince(before), ElementsAre("t_Account FAccountID=13: FGroupID 501 → 101",
                                                "t_Account FAccountID=1: FGroupID 101 → 600",
                                                "t_Account FAccountID=3: FGroupID 101 → 599"));
}

TEST_F(BaseDataImportTest, AnAccountWhoseGuardCannotBeReadIsRefused) {
  for (const char* guard : {"FMeasureUnitID From t_Account", "FName From t_ItemClass",
                            "sp_ObjectInUsed", "from t_Balance where", "FROM t_ItemDetail WHERE"}) {
    SCOPED_TRACE(guard);
    SwitchTo(Books::kSample);
    FailBatchesWith(guard);
    const AccountSetDump before = Dump();
    EXPECT_TRUE(Import(kAccount,
                       {{{"FExists", 10}, {"FNumber", "2202"}, {"FName", "改"}, {"FGroupID", 504}},
                        {{"FNumber", "9001"}, {"FName", "新"}, {"FGroupID", 101}}},
                       {{{"FAccountFNumber", "2202"}, {"FItemClassNumber", "008"}}}));
    EXPECT_THAT(Log(), ElementsAre(Concat("第 2 行引入不成功：2202 ErrDesc:", kFault)));
    EXPECT_THAT(ChangesSince(before), ElementsAre(kAccount9001));
  }
}

TEST_F(BaseDataImportTest, AFailingCleanUpIsShownAndTheAccountsStayImported) {
  FailBatchesWith("FXJMainItemID=0");
  const AccountSetDump before = Dump();
  EXPECT_TRUE(Import(kAccount, {{{"FNumber", "9001"}, {"FName", "新"}, {"FGroupID", 101}}}));
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat(kFault, kCrLf, "--非明细科目不带核算项目\r\n",
                                 "Update t_Account Set FDetailID=0 Where FDetail=0\r\n",
                                 "Update t_Account Set FXJMainItemID=0,FXJSubItemID=0",
                                 " Where FIsCash = 1 Or FIsBank=1 Or FIsCashFlow=1")));
  EXPECT_EQ(desktop.last_icon, Icon::kExclamation);
  EXPECT_EQ(desktop.last_title, "澜桥提示");
  EXPECT_THAT(ChangesSince(before), ElementsAre(kAccount9001));
}

class BaseDataImportOnADisk : public WatchedDisk, public BaseDataImportTest {};

// The clean-up is no statement of its own that failed: the accounts are not as the sheet leaves
// them, and the sheet fails as where a row meets the full disk.
TEST_F(BaseDataImportOnADisk, ACleanUpThatTheAccountSetCannotWriteFailsTheSheet) {
  options.bOverride = false;  // So that the row writes nothing.
  const AccountSetDump before = Dump();
  power_cut.disk_full = true;
  EXPECT_FALSE(Import(kAccount, {{{"FExists", 10}, {"FNumber", "2202"}, {"FName", "改"}}}));
  power_cut.disk_full = false;
  EXPECT_THAT(Log(),
              ElementsAre("第 2 行数据无法进行引入：2202已经存在", "(磁盘已满，无法写入账套。)"));
  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat("磁盘已满，无法写入账套。", kCrLf, "--非明细科目不带核算项目\r\n",
                                 "Update t_Account Set FDetailID=0 Where FDetail=0\r\n",
                                 "Update t_Account Set FXJMainItemID=0,FXJSubItemID=0",
                                 " Where FIsCash = 1 Or FIsBank=1 Or FIsCashFlow=1")));
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

// A unit group that the account set cannot write is no group that the row named wrongly.
TEST_F(BaseDataImportOnADisk, AUnitWhoseNewGroupTheAccountSetCannotWriteFailsTheSheet) {
  const AccountSetDump before = Dump();
  power_cut.disk_full = true;
  EXPECT_FALSE(
      Import(kMeasureUnit, {{{"FNumber", "M"}, {"FName", "米"}, {"FGroupName", "长度组"}}}));
  power_cut.disk_full = false;
  EXPECT_THAT(Log(), ElementsAre("(磁盘已满，无法写入账套。)"));
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

// The disk fills as the unit that is written becomes its group's default.
TEST_F(BaseDataImportOnADisk, AUnitThatTheAccountSetCannotMakeTheDefaultFailsTheSheet) {
  WatchBatches([&](std::string_view sql) {
    if (Contains(sql, "FMeasureUnitID = 9 AND FUnitGroupID")) power_cut.disk_full = true;
    return false;
  });
  const AccountSetDump before = Dump();
  EXPECT_FALSE(
      Import(kMeasureUnit,
             {{{"FNumber", "M"}, {"FName", "米"}, {"FGroupName", "长度组"}, {"FStandard", true}}}));
  power_cut.disk_full = false;
  EXPECT_THAT(Log(), ElementsAre("(磁盘已满，无法写入账套。)"));
  // The host had made the new unit its group's default by itself.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_MeasureUnit FMeasureUnitID=9|FItemID=9|FUnitGroupID=4|FNumber=M|"
                          "FName=米|FCoefficient=1|FStandard=True|FConversation=1|FPrecision=0|"
                          "FDeleted=False",
                          "+ t_UnitGroup FUnitGroupID=4|FName=长度组|FDefaultUnitID=9"));
}

TEST_F(BaseDataImportTest, AFailureOutsideTheRowsFailsTheSheet) {
  Run("INSERT t_BaseDataItem (FItemClassID, FNumber, FName, FSQLTableName) VALUES (7, '7', 'x', "
      "'x')");
  const AccountSetDump before = Dump();
  EXPECT_FALSE(Import(7, {{{"FName", "甲"}}}));
  EXPECT_EQ(last_message, "(No Proper Server to Treate This Data)");
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

TEST_F(BaseDataImportTest, ConflictsAreNeverSoughtAmongTheItems) {
  Run("DELETE t_ConflictConfig\n"
      "INSERT t_ConflictConfig (FObjType, FSubClass, FConflictType) VALUES ('DATA', 105, 2)");
  options.bNameConflict = true;
  const AccountSetDump before = Dump();
  Import(kVoucherGroup, {{{"FName", "张伟"}}});  // Class 3 is also the employees, and this is one.
  Import(kAccount, {{{"FNumber", "4002"}, {"FName", "实收资本"}, {"FGroupID", 301}}});
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_Account FAccountID=11: FNumber 4001 → 4002",
                          "+ t_VoucherGroup FGroupID=5|FName=张伟|FNote=|FDeleted=False"));
}

}  // namespace
}  // namespace tav::test
