#include "exchange/aux_prop.h"

#include "exchange/exchange_fixture.h"
#include "session/records.h"

namespace tav::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Dictionary With(Dictionary row, const Dictionary& changes) {
  for (const auto& [key, value] : changes) row.Set(key, value);
  return row;
}

Dictionary Colour(std::string_view number, std::string_view text) {
  return {{"FPropName", "颜色"}, {"FNumber", number}, {"FName", text},   {"F_101", text},
          {"FNumber0", "YS"},    {"FName0", "颜色"},  {"FClassType", 3}, {"FLength", "20"}};
}

Dictionary Combination(std::string_view number, std::string_view text) {
  return With(Colour(number, text), {{"FPropName", "颜色/尺码"},
                                     {"FNumber0", "YSCM"},
                                     {"FName0", "颜色尺码"},
                                     {"FClassType", 4},
                                     {"FSubClass", "颜色/尺码"}});
}

class AuxPropTest : public ExchangeFixture {
 protected:
  bool Import(const List& rows) { return ImportPages<clsAuxProp>(item_class::kAuxProp, {rows}); }

  List ExportedRows() {
    auto page = Open<clsAuxProp>(item_class::kAuxProp)->GetPageData(1, "", nullptr, false);
    return page ? RecordsetToList(*page) : List();
  }

  std::vector<std::string> Exported() {
    std::vector<std::string> lines;
    for (const Dictionary& row : ExportedRows()) {
      std::vector<std::string> cells;
      for (const auto& [key, value] : row) cells.push_back(value.ToText());
      lines.push_back(Join(cells, "|"));
    }
    return lines;
  }

  void SwitchOn(std::string_view setting) {
    Run(Concat("UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = '", setting, "'"));
  }
};

TEST_F(AuxPropTest, WhatIsExportedRebuildsTheClassesInABlankAccountSet) {
  // The combination is exported with the length 3, in which its first parts do not fit.
  Run("UPDATE t_ItemClass SET FNumber = 'ZCM' WHERE FItemClassID = 3003\n"
      "UPDATE t_ItemPropDesc SET FPrecision = 3 WHERE FItemClassID = 3003\n"
      "UPDATE t_Item_3004 SET F_101 = NULL WHERE FItemID = 7");
  const List rows = ExportedRows();
  const auto sample = Exported();
  EXPECT_THAT(sample,
              ElementsAre("颜色|YS|颜色||3|20||Y01|红色|红色", "颜色|YS|颜色||3|20||Y02|蓝色|蓝色",
                          "尺码|ZCM|尺码||3|3||C01|M|M", "尺码|ZCM|尺码||3|3||C02|L|L",
                          "颜色/尺码|YSCM|颜色尺码|颜色/尺码|4|3||Z01|红色/M|红色/M",
                          "颜色/尺码|YSCM|颜色尺码|颜色/尺码|4|3||Z02|红色/L|红色/L",
                          "颜色/尺码|YSCM|颜色尺码|颜色/尺码|4|3||Z03|蓝色/L|/L"));

  SwitchTo(Books::kBlank);
  EXPECT_THAT(Exported(), IsEmpty());
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(Import(rows));
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(Exported(), sample);
  }
}

TEST_F(AuxPropTest, AClassThatCannotBeReadIsReportedAndTheOthersAreExported) {
  Run("UPDATE t_ItemPropDesc SET FSearch = 777 WHERE FItemClassID = 3004");
  const auto exchange = Open<clsAuxProp>(item_class::kAuxProp);
  const Recordset page = exchange->GetPageData(1, "", nullptr, false).value_or(Recordset());
  std::vector<std::string> values;
  for (const Record& row : page) values.push_back(row["F_101"].ToText());
  EXPECT_THAT(values, ElementsAre("M", "L", "红色", "蓝色", "", "", ""));
  EXPECT_THAT(exchange->PageFaults(), ElementsAre(HasSubstr("【颜色尺码】")));
  EXPECT_EQ(desktop.last_title, kComponentName);
}

TEST_F(AuxPropTest, ARefusedRowChangesNothing) {
  SwitchOn("AuxNameIsSameWithItemCombin");
  options.bOverride = false;
  const struct {
    Dictionary row;
    std::string reason;
  } cases[] = {
      {Colour("Y01", "绿色"), "【辅助属性编码】值 [Y01] 已经存在，此条数据不做引入"},
      {Colour("Y03", "红色"), "【辅助属性值】设置 [红色] 已经存在，此条数据引入失败"},
      {Combination("Z04", "红色/L"), "【辅助属性组合】设置 [红色/L] 已经存在，此条数据引入失败"},
      {With(Colour("Y03", "x"), {{"FName", "X"}}),
       "，辅助属性名称 [X] 与属性值 [x] 不一致，此条数据引入失败"},
      {With(Combination("Z04", "蓝色/M"), {{"FName", "蓝M"}}),
       "，辅助属性名称 [蓝M] 与各属性组合出来的名称 [蓝色/M] 不一致，此条数据引入失败"},
      {With(Combination("Z04", "蓝色/M"), {{"FSubClass", "颜色"}}),
       "【辅助属性子类】值 [颜色] 不正确，此条数据引入失败"},
      {With(Combination("Z04", "蓝色/M"), {{"FPropName", "颜色"}}),
       "【属性名】值 [颜色] 不正确，此条数据引入失败"},
      {With(Colour("Y03", "绿色"), {{"FNumber0", "NEW"}, {"FClassType", 1}}),
       "【类别】值 [1] 不正确，此条数据引入失败"},
      {With(Colour("Y03", "绿色"), {{"FNumber0", "XM"}}),  // The projects.
       "【辅助属性类别】值 [XM] 不正确，此条数据引入失败"},
  };
  const auto before = Exported();
  for (const auto& [row, reason] : cases) {
    EXPECT_TRUE(Import({row}));
    EXPECT_THAT(Log(), ElementsAre("辅助属性第 1 行" + reason));
  }
  EXPECT_EQ(Exported(), before);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_AuxItem").ToInt(), 7);
}

TEST_F(AuxPropTest, ValuesArriveWholeAndPartsKeepTheirPositions) {
  const std::string long_text(150, 'n');
  const auto triple = [](const char* number, const char* text) {
    return With(
        Combination(number, text),
        {{"FNumber0", "SAN"}, {"FPropName", "颜色/尺码/里色"}, {"FSubClass", "颜色/尺码/颜色"}});
  };
  Import({Colour("Y01", "红/O'黑"),
          With(Colour(long_text, long_text),
               {{"FNumber0", "LONG"}, {"FName0", "长"}, {"FLength", "200"}}),
          triple("S1", "红色/M/蓝色"), triple("S2", "红色//蓝色"), triple("S3", "红色//蓝色")});
  EXPECT_THAT(Log(), ElementsAre(HasSubstr("第 5 行【辅助属性组合】")));
  EXPECT_THAT(Exported(), Contains("颜色|YS|颜色||3|20||Y01|红/O'黑|红/O'黑"));
  EXPECT_THAT(Exported(),
              Contains(testing::EndsWith(Concat(long_text, '|', long_text, '|', long_text))));
  EXPECT_THAT(Rows("SELECT F_101, F_102, F_103 FROM t_Item_3006 ORDER BY FItemID"),
              ElementsAre("红色|M|蓝色", "红色||蓝色"));
}

TEST_F(AuxPropTest, MissingPartsAreCreatedOnRequestAndTheCounterFollows) {
  const std::string new_values =
      "SELECT FNumber, FName FROM t_AuxItem WHERE FItemID > 7 ORDER BY FItemID";
  Import({Combination("Z04", "绿色/M")});
  EXPECT_THAT(Rows(new_values), ElementsAre("Z04|绿色/M"));

  SwitchOn("AutoCreateBaseItemWhenImport");
  Run("UPDATE t_AuxItem SET FNumber = 'P9' WHERE FItemID = 1\n"
      "UPDATE t_AuxItem SET FNumber = 'PINK' WHERE FItemID = 2");
  Import({Combination("Z04", "绿色/XL"), Combination("Z01", "绿色/")});
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(Rows(new_values), ElementsAre("Z04|绿色/XL", "P10|绿色", "P1|XL"));
  EXPECT_EQ(Scalar("SELECT F_101 FROM t_Item_3003 WHERE FItemID = 10"), "XL");
  EXPECT_THAT(Rows("SELECT FMaxNum FROM ICMaxNum WHERE FTableName = 't_AuxItem'"),
              ElementsAre("10"));
}

TEST_F(AuxPropTest, OnlyAFailedBaseValueEndsTheSheet) {
  const std::string too_long(61, 'x');
  EXPECT_FALSE(Import({Combination("Z04", "红色/" + too_long),
                       With(Colour("N1", "新"), {{"FNumber0", "NEW"}, {"FLength", "宽"}}),
                       Colour("Y03", "绿色"), Colour("Y04", too_long), Colour("Y05", "黄色")}));
  EXPECT_THAT(Log(), ElementsAre(HasSubstr("第 1 行【辅助属性编码】值 [Z04] 引入失败("),
                                 HasSubstr("第 2 行【辅助属性类别】值 [NEW] 引入失败("),
                                 HasSubstr("【表】引入中止")));
  EXPECT_THAT(Rows("SELECT FNumber FROM t_AuxItem WHERE FItemID > 7"), ElementsAre("Y03"));
  EXPECT_THAT(Rows("SELECT FNumber FROM t_ItemClass WHERE FItemClassID > 3004"), IsEmpty());
}

TEST_F(AuxPropTest, WhicheverStatementFailsIsLoggedAndASecondRunCompletesTheWork) {
  const List rows = {
      Colour("Y01", "红色"),
      With(Colour("C01", "M"), {{"FNumber0", "CM"}, {"FName0", "尺码"}, {"FPropName", "尺码"}}),
      Combination("Z01", "红色/L")};
  const auto start = [&] {
    SwitchTo(Books::kBlank);
    SwitchOn("AutoCreateBaseItemWhenImport");
    batches.clear();
  };
  start();
  Import(rows);
  const auto count = static_cast<std::int32_t>(batches.size());
  const auto complete = Exported();

  // The first batch describes the class, and its failure is thrown before any import.
  for (std::int32_t number = 2; number <= count; ++number) {
    SCOPED_TRACE(number);
    start();
    FailBatchNumber(number);
    Import(rows);
    EXPECT_THAT(Log(), Contains(HasSubstr(kFault)));
    StopFailing();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_AuxItem").ToInt(), std::ssize(Exported()));
    Import(rows);
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(Exported(), complete);
  }
}

}  // namespace
}  // namespace tav::test
