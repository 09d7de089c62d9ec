#include "common/platform/host_updates.h"
#include "exchange/base_data.h"
#include "exchange/exchange_fixture.h"
#include "exchange/staged_rows.h"

namespace tav::test {
namespace {

using namespace base_class;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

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
  EXPECT_THAT(Rows("SELECT FName FROM t_Currency WHERE FNumber IN ('USD', 'EUR') ORDER BY FNumber"),
              ElementsAre("欧元", "美金"));
  EXPECT_EQ(desktop.progress.caption, "引入表：5/5");
}

TEST_F(BaseDataImportTest, DisabledRowsCanBeLeftOut) {
  options.bProhibit = false;
  Import(kVoucherGroup, {{{"FName", "甲"}, {"FDeleted", true}}, {{"FName", "乙"}}});
  Import(kAccount, {{{"FNumber", "9001"}, {"FName", "甲"}, {"FGroupID", 101}, {"FDelete", true}}});
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(Rows("SELECT FName FROM t_VoucherGroup WHERE FGroupID > 4"), ElementsAre("乙"));
  EXPECT_THAT(Rows("SELECT FName FROM t_Account WHERE FNumber = '9001'"), IsEmpty());
}

TEST_F(BaseDataImportTest, AuxiliaryDataFindsOrCreatesItsTypeByName) {
  Import(kAuxData, {{{"FName2", "区域"}, {"FID", "DB"}, {"FName", "东北"}},
                    {{"FName2", "O'类"}, {"FID", "1"}, {"FName", "一"}},
                    {{"FName2", "O'类"}, {"FID", "2"}, {"FName", "二"}},
                    {{"FExists", 1001}, {"FTypeID", 4}, {"FID", "HB"}, {"FName", "华北区"}},
                    {{"FTypeID", 4}, {"FID", "HD"}, {"FName", "重复"}}});
  EXPECT_THAT(Log(), ElementsAre("第 6 行数据无法进行引入：HD已经存在"));
  EXPECT_THAT(Rows("SELECT t.FName, m.FName FROM t_SubMessage m JOIN t_SubMesType t"
                   " ON t.FTypeID = m.FTypeID WHERE FInterID = 1001 OR FInterID > 1008"
                   " ORDER BY FInterID"),
              ElementsAre("区域|华北区", "区域|东北", "O'类|一", "O'类|二"));
}

TEST_F(BaseDataImportTest, AUnitGetsItsGroupAndStaysInIt) {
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
  EXPECT_THAT(
      Rows("SELECT u.FName, g.FName, g.FDefaultUnitID FROM t_MeasureUnit u JOIN t_UnitGroup g"
           " ON g.FUnitGroupID = u.FUnitGroupID WHERE FNumber IN ('M', 'CM', 'T', 'G')"
           " ORDER BY FMeasureUnitID"),
      ElementsAre("克|重量组|4", "公吨|重量组|4", "米|长度组|9", "厘米|长度组|9"));
}

TEST_F(BaseDataImportTest, AUnitThatCannotBecomeTheDefaultStaysAndTheLogSaysSo) {
  FailBatchesWith("FMeasureUnitID = 9 AND FUnitGroupID");  // Asked only for the default unit.
  Import(kMeasureUnit,
         {{{"FNumber", "M"}, {"FName", "米"}, {"FGroupName", "长度组"}, {"FStandard", true}}});
  EXPECT_THAT(
      Log(),
      ElementsAre(testing::EndsWith(Concat("计量单位已引入，但未能设为默认单位(", kFault, ')'))));
  EXPECT_EQ(Scalar("SELECT FName FROM t_MeasureUnit WHERE FNumber = 'M'"), "米");
}

TEST_F(BaseDataImportTest, AccountsGetTheirDetailItemsAndAreTidiedAfterwards) {
  Run("UPDATE t_Account SET FXJMainItemID = 7 WHERE FNumber IN ('1001', '1405')");
  const auto item = [](const char* account, const char* item_class) -> Dictionary {
    return {{"FAccountFNumber", account}, {"FItemClassNumber", item_class}};
  };
  Import(kAccount,
         {{{"FExists", 5}, {"FNumber", "1122"}, {"FName", "应收"}, {"FGroupID", 101}},
          {{"FExists", 6}, {"FNumber", "1221"}, {"FGroupID", 101}},
          {{"FExists", 9}, {"FNumber", "1411"}, {"FQuantities", false}, {"FUnitGroupID", 1}},
          {{"FNumber", "2202.01"}, {"FName", "下级"}, {"FGroupID", 201}},
          {{"FNumber", "2203"}, {"FName", "预收"}, {"FGroupID", 201}},
          {{"FNumber", "2204"}, {"FName", "无此类别"}, {"FGroupID", 201}}},
         {item("1122", "001"), item("1411", "008"), item("2203", "002"), item("2203", "003"),
          item("2204", "999")});
  EXPECT_THAT(Log(), ElementsAre(StartsWith("第 7 行引入不成功：2204部分数据不正确")));
  EXPECT_THAT(Rows("SELECT FNumber, FDetailID, FUnitGroupID FROM t_Account"
                   " WHERE FNumber IN ('1122', '1221', '1411', '2202', '2203') ORDER BY FNumber"),
              ElementsAre("1122|1|0", "1221|0|0", "1411|2|0", "2202|0|0", "2203|3|0"));
  EXPECT_THAT(Rows("SELECT FNumber FROM t_Account WHERE FXJMainItemID = 7"), ElementsAre("1405"));
}

TEST_F(BaseDataImportTest, TheGroupRulesHoldForTopLevelAccountsAndGroups501To599) {
  Run("INSERT t_AcctGroup VALUES (500, 'a'), (599, 'b'), (600, 'c')\n"
      "INSERT t_Balance (FAccountID) VALUES (3)");
  const auto move = [](std::int32_t id, std::int32_t group) -> Dictionary {
    return {{"FExists", id}, {"FGroupID", group}};
  };
  Import(kAccount, {move(1, 500), move(1, 600), move(1, 599), move(3, 599), move(13, 101)});
  EXPECT_THAT(Log(), ElementsAre(StartsWith("第 4 行数据无法进行引入：科目(")));
}

TEST_F(BaseDataImportTest, AnAccountWhoseGuardCannotBeReadIsRefused) {
  for (const char* guard : {"FMeasureUnitID From t_Account", "FName From t_ItemClass",
                            "sp_ObjectInUsed", "from t_Balance where", "FROM t_ItemDetail WHERE"}) {
    SCOPED_TRACE(guard);
    SwitchTo(Books::kSample);
    FailBatchesWith(guard);
    EXPECT_TRUE(Import(kAccount,
                       {{{"FExists", 10}, {"FNumber", "2202"}, {"FName", "改"}, {"FGroupID", 504}},
                        {{"FNumber", "9001"}, {"FName", "新"}, {"FGroupID", 101}}},
                       {{{"FAccountFNumber", "2202"}, {"FItemClassNumber", "008"}}}));
    EXPECT_THAT(Log(), ElementsAre(Concat("第 2 行引入不成功：2202 ErrDesc:", kFault)));
    EXPECT_THAT(
        Rows("SELECT FName FROM t_Account WHERE FNumber IN ('2202', '9001') ORDER BY FNumber"),
        ElementsAre("应付账款", "新"));
  }
}

TEST_F(BaseDataImportTest, AFailingCleanUpIsShownAndTheAccountsStayImported) {
  FailBatchesWith("FXJMainItemID=0");
  EXPECT_TRUE(Import(kAccount, {{{"FNumber", "9001"}, {"FName", "新"}, {"FGroupID", 101}}}));
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat(kFault, kCrLf, "--非明细科目不带核算项目\r\n",
                                 "Update t_Account Set FDetailID=0 Where FDetail=0\r\n",
                                 "Update t_Account Set FXJMainItemID=0,FXJSubItemID=0",
                                 " Where FIsCash = 1 Or FIsBank=1 Or FIsCashFlow=1")));
  EXPECT_EQ(desktop.last_icon, Icon::kExclamation);
  EXPECT_EQ(desktop.last_title, "澜桥提示");
  EXPECT_EQ(Scalar("SELECT FName FROM t_Account WHERE FNumber = '9001'"), "新");
}

TEST_F(BaseDataImportTest, AFailureOutsideTheRowsFailsTheSheet) {
  Run("INSERT t_BaseDataItem (FItemClassID, FNumber, FName, FSQLTableName) VALUES (7, '7', 'x', "
      "'x')");
  EXPECT_FALSE(Import(7, {{{"FName", "甲"}}}));
  EXPECT_EQ(last_message, "(No Proper Server to Treate This Data)");
}

TEST_F(BaseDataImportTest, ConflictsAreNeverSoughtAmongTheItems) {
  Run("DELETE t_ConflictConfig\n"
      "INSERT t_ConflictConfig (FObjType, FSubClass, FConflictType) VALUES ('DATA', 105, 2)");
  options.bNameConflict = true;
  Import(kVoucherGroup, {{{"FName", "张伟"}}});  // Class 3 is also the employees, and this is one.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_VoucherGroup").ToInt(), 5);

  Import(kAccount, {{{"FNumber", "4002"}, {"FName", "实收资本"}, {"FGroupID", 301}}});
  EXPECT_THAT(Rows("SELECT FNumber FROM t_Account WHERE FGroupID = 301"), ElementsAre("4002"));
}

}  // namespace
}  // namespace tav::test
