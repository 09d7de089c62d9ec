/*
 * Checks how auxiliary property values pass between sheet rows and the account set, where a value
 * belongs to a plain class, such as a colour or a size, or combines values of several. Colour and
 * Combination build rows, With varies them and Import puts them in. Results are read back as
 * exported lines, as differences between dumps and from the log. Dumps are taken after a test's
 * own SQL changes, so that the differences show the import's work alone. A refused row is logged
 * and Import still gives true; false means that the sheet ended early.
 */
#include "exchange/aux_prop.h"

#include "exchange/exchange_fixture.h"
#include "session/records.h"
#include "support/aux_prop_rows.h"
#include "support/power_cut.h"

namespace tav::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The row is taken by value, so the caller's own stays as it was.
Dictionary With(Dictionary row, const Dictionary& changes) {
  for (const auto& [key, value] : changes) row.Set(key, value);
  return row;
}

Dictionary Colour(std::string_view number, std::string_view text) {
  return {{"FPropName", "颜色"}, {"FNumber", number}, {"FName", text},   {"F_101", text},
          {"FNumber0", "YS"},    {"FName0", "颜色"},  {"FClassType", 3}, {"FLength", "20"}};
}

// F_101 holds the parts in the order in which FSubClass names their classes: 红色/M takes 红色 from 颜色
// and M from 尺码. The length of 20 and the equal FName and F_101 come from Colour.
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

  // No page, as in an account set without such classes, counts as no rows.
  List ExportedRows() {
    auto page = Open<clsAuxProp>(item_class::kAuxProp)->GetPageData(1, "", nullptr, false);
    return page ? RecordsetToList(*page) : List();
  }

  std::vector<std::string> Exported() { return Lines(ExportedRows()); }

  // The cells stand in the row's own order without their keys, so an expected line depends on the
  // order of the columns too.
  static std::vector<std::string> Lines(const List& rows) {
    std::vector<std::string> lines;
    for (const Dictionary& row : rows) {
      std::vector<std::string> cells;
      for (const auto& [key, value] : row) cells.push_back(value.ToText());
      lines.push_back(Join(cells, "|"));
    }
    return lines;
  }

  // Changes a setting that the account set already has; a missing key would stay missing, since
  // this only updates.
  void SwitchOn(std::string_view setting) {
    Run(Concat("UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = '", setting, "'"));
  }
};

TEST_F(AuxPropTest, WhatIsExportedRebuildsTheClassesInABlankAccountSet) {
  // The combination is exported with the length 3, in which its first parts do not fit. Its
  // values are joined by the separator as its names are, blanks and all.
  const auto separate_with_blanks = [this] { Run("UPDATE t_HostInfo SET FAuxSpaceMark = ' / '"); };
  separate_with_blanks();
  // ZCM sorts after YSCM, yet the sizes are expected before the combination, so that an import in
  // this order finds the classes of the parts already made. Record 7 loses its first part and is
  // expected as " / L", with the separator kept, so that L stays in the second position.
  Run("UPDATE t_ItemClass SET FNumber = 'ZCM' WHERE FItemClassID = 3003\n"
      "UPDATE t_ItemPropDesc SET FPrecision = 3 WHERE FItemClassID = 3003\n"
      "UPDATE t_Item_3004 SET F_101 = NULL WHERE FItemID = 7");
  const List rows = ExportedRows();
  const auto sample = Exported();
  EXPECT_THAT(sample,
              ElementsAre("颜色|YS|颜色||3|20||Y01|红色|红色", "颜色|YS|颜色||3|20||Y02|蓝色|蓝色",
                          "尺码|ZCM|尺码||3|3||C01|M|M", "尺码|ZCM|尺码||3|3||C02|L|L",
                          "颜色 / 尺码|YSCM|颜色尺码|颜色 / 尺码|4|3||Z01|红色/M|红色 / M",
                          "颜色 / 尺码|YSCM|颜色尺码|颜色 / 尺码|4|3||Z02|红色/L|红色 / L",
                          "颜色 / 尺码|YSCM|颜色尺码|颜色 / 尺码|4|3||Z03|蓝色/L| / L"));

  SwitchTo(Books::kBlank);
  // The separator is stored in the account set, so the blank one needs it set again before the
  // rows are read.
  separate_with_blanks();
  EXPECT_THAT(Exported(), IsEmpty());
  EXPECT_TRUE(Import(rows));
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_EQ(Exported(), sample);

  const AccountSetDump rebuilt = Dump();
  // The same rows again must find every class and value in place and write nothing.
  EXPECT_TRUE(Import(rows));
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(ChangesSince(rebuilt), IsEmpty());
}

// A class that cannot be read still gives its rows with number and name, but its property names,
// subclasses and values are empty. Here the sizes and the combination fail, and the colours
// between them are exported whole.
TEST_F(AuxPropTest, AClassThatCannotBeReadIsReportedAndTheOthersAreExported) {
  // The first class exported has no length yet, and the combination keeps that of the class before.
  Run("UPDATE t_ItemPropDesc SET FSearch = 777 WHERE FItemClassID IN (3003, 3004)");
  // Kept in a variable because the faults are asked of the same object that gave the page.
  const auto exchange = Open<clsAuxProp>(item_class::kAuxProp);
  std::optional<Recordset> page = exchange->GetPageData(1, "", nullptr, false);
  ASSERT_TRUE(page);
  EXPECT_THAT(Lines(RecordsetToList(*page)),
              ElementsAre("|CM|尺码||3|0||C01|M|", "|CM|尺码||3|0||C02|L|",
                          "颜色|YS|颜色||3|20||Y01|红色|红色", "颜色|YS|颜色||3|20||Y02|蓝色|蓝色",
                          "|YSCM|颜色尺码||4|20||Z01|红色/M|", "|YSCM|颜色尺码||4|20||Z02|红色/L|",
                          "|YSCM|颜色尺码||4|20||Z03|蓝色/L|"));
  EXPECT_THAT(exchange->PageFaults(),
              ElementsAre(HasSubstr("【尺码】"), HasSubstr("【颜色尺码】")));
  EXPECT_EQ(desktop.last_title, kComponentName);
}

// The first case needs overwriting turned off, and the two about differing names need the setting
// switched on here. Names are compared with regard to case, so X does not match x. Each row is
// imported alone and therefore reported as row 1, and one dump serves all cases because none may
// change anything.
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
  const AccountSetDump before = Dump();
  for (const auto& [row, reason] : cases) {
    EXPECT_TRUE(Import({row}));
    EXPECT_THAT(Log(), ElementsAre("辅助属性第 1 行" + reason));
    EXPECT_THAT(ChangesSince(before), IsEmpty()) << reason;
  }
}

TEST_F(AuxPropTest, ValuesArriveWholeAndPartsKeepTheirPositions) {
  const std::string long_text(150, 'n');
  // Three parts from two classes: 里色 is a property of its own but takes its values from 颜色, so
  // class 3002 is expected for both F_101 and F_103. In S2 the empty middle part must leave 蓝色 in
  // F_103 and not move it to F_102.
  const auto triple = [](const char* number, const char* text) {
    return With(
        Combination(number, text),
        {{"FNumber0", "SAN"}, {"FPropName", "颜色/尺码/里色"}, {"FSubClass", "颜色/尺码/颜色"}});
  };
  const AccountSetDump before = Dump();
  // A combination may be named otherwise than its parts unless the account set says so.
  Import({Colour("Y01", "红/O'黑"),
          With(Colour(long_text, long_text),
               {{"FNumber0", "LONG"}, {"FName0", "长"}, {"FLength", "200"}}),
          With(triple("S1", "红色/M/蓝色"), {{"FName", "三色"}}), triple("S2", "红色//蓝色"),
          triple("S3", "红色//蓝色")});
  // Row 5 repeats the parts of row 4 under another number. It is refused and takes no id: the
  // three new values get 8, 9 and 10, and the counter stops at 10.
  EXPECT_THAT(Log(), ElementsAre(HasSubstr("第 5 行【辅助属性组合】")));

  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("ICMaxNum FTableName=t_AuxItem: FMaxNum 7 → 10",
                  "t_AuxItem FItemID=1: FName 红色 → 红/O'黑; FFullName 红色 → 红/O'黑",
                  AddedAuxValue(10, 3006, "S2", "红色//蓝色"),
                  AddedAuxValue(8, 3005, long_text, long_text),
                  AddedAuxValue(9, 3006, "S1", "三色"), AddedAuxClass(3005, "LONG", "长", 3),
                  AddedAuxClass(3006, "SAN", "颜色尺码", 4),
                  "t_ItemDetail FDetailID=1: F3005 (none) → NULL; F3006 (none) → NULL",
                  "t_ItemDetail FDetailID=2: F3005 (none) → NULL; F3006 (none) → NULL",
                  "t_ItemDetail FDetailID=3: F3005 (none) → NULL; F3006 (none) → NULL",
                  AddedAuxProperty(3005, 101, "颜色", 200, 0),
                  AddedAuxProperty(3006, 101, "颜色", 20, 3002),
                  AddedAuxProperty(3006, 102, "尺码", 20, 3003),
                  AddedAuxProperty(3006, 103, "里色", 20, 3002),
                  "t_Item_3002 FItemID=1: F_101 红色 → 红/O'黑", "+ table t_Item_3005",
                  "+ t_Item_3005 FItemID=8|F_101=" + long_text, "+ table t_Item_3006",
                  "+ t_Item_3006 FItemID=10|F_101=红色|F_102=|F_103=蓝色",
                  "+ t_Item_3006 FItemID=9|F_101=红色|F_102=M|F_103=蓝色"));
}

// Without the setting, a combination may name a part that its class lacks: 绿色 is stored in the
// combination's table, and no colour is added.
TEST_F(AuxPropTest, MissingPartsAreCreatedOnRequestAndTheCounterFollows) {
  AccountSetDump before = Dump();
  Import({Combination("Z04", "绿色/M")});
  EXPECT_THAT(ChangesSince(before), ElementsAre("ICMaxNum FTableName=t_AuxItem: FMaxNum 7 → 8",
                                                AddedAuxValue(8, 3004, "Z04", "绿色/M"),
                                                "+ t_Item_3004 FItemID=8|F_101=绿色|F_102=M"));

  SwitchOn("AutoCreateBaseItemWhenImport");
  // A created part is numbered P and the next number in its class. After P9 the new colour gets
  // P10, with PINK left out of the count, and XL gets P1 because the sizes have no such number
  // yet.
  Run("UPDATE t_AuxItem SET FNumber = 'P9' WHERE FItemID = 1\n"
      "UPDATE t_AuxItem SET FNumber = 'PINK' WHERE FItemID = 2");
  before = Dump();
  Import({Combination("Z04", "绿色/XL"), Combination("Z01", "绿色/"), Combination("Z02", "蓝色"),
          With(Combination("Z03", ""), {{"FName", "蓝色/L"}})});
  EXPECT_THAT(Log(), IsEmpty());
  // A part that its class has by name is not made again, and an empty part makes nothing. A value
  // with fewer parts than its class clears the others; an empty one keeps its parts as stored.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("ICMaxNum FTableName=t_AuxItem: FMaxNum 8 → 10",
                  "t_AuxItem FItemID=5: FName 红色/M → 绿色/; FFullName 红色/M → 绿色/",
                  "t_AuxItem FItemID=6: FName 红色/L → 蓝色; FFullName 红色/L → 蓝色",
                  "t_AuxItem FItemID=8: FName 绿色/M → 绿色/XL; FFullName 绿色/M → 绿色/XL",
                  AddedAuxValue(10, 3003, "P1", "XL"), AddedAuxValue(9, 3002, "P10", "绿色"),
                  "+ t_Item_3002 FItemID=9|F_101=绿色", "+ t_Item_3003 FItemID=10|F_101=XL",
                  "t_Item_3004 FItemID=5: F_101 红色 → 绿色; F_102 M → ",
                  "t_Item_3004 FItemID=6: F_101 红色 → 蓝色; F_102 L → ",
                  "t_Item_3004 FItemID=8: F_102 M → XL"));
}

// Row 1, a combination, and row 2, a new class with a length that is no number, are logged and
// passed over without using up an id, so Y03 gets 8. Row 4 is a plain value that cannot be stored:
// it ends the sheet, and Y05 never arrives.
TEST_F(AuxPropTest, OnlyAFailedBaseValueEndsTheSheet) {
  const std::string too_long(61, 'x');
  const AccountSetDump before = Dump();
  EXPECT_FALSE(Import({Combination("Z04", "红色/" + too_long),
                       With(Colour("N1", "新"), {{"FNumber0", "NEW"}, {"FLength", "宽"}}),
                       Colour("Y03", "绿色"), Colour("Y04", too_long), Colour("Y05", "黄色")}));
  EXPECT_THAT(Log(), ElementsAre(HasSubstr("第 1 行【辅助属性编码】值 [Z04] 引入失败("),
                                 HasSubstr("第 2 行【辅助属性类别】值 [NEW] 引入失败("),
                                 HasSubstr("【表】引入中止")));
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("ICMaxNum FTableName=t_AuxItem: FMaxNum 7 → 8",
                          "+ t_AuxItem FItemID=8|FItemClassID=3002|FNumber=Y03|FName=绿色|"
                          "FParentID=0|FFullNumber=Y03|FShortNumber=Y03|FFullName=绿色|"
                          "FSystemType=1",
                          "+ t_Item_3002 FItemID=8|F_101=绿色"));
}

TEST_F(AuxPropTest, WhicheverStatementFailsIsLoggedAndASecondRunCompletesTheWork) {
  // No row brings the size L, so the combination has it created, and the statements for that are
  // among those made to fail.
  const List rows = {
      Colour("Y01", "红色"),
      With(Colour("C01", "M"), {{"FNumber0", "CM"}, {"FName0", "尺码"}, {"FPropName", "尺码"}}),
      Combination("Z01", "红色/L")};
  const auto start = [&] {
    SwitchTo(Books::kBlank);
    SwitchOn("AutoCreateBaseItemWhenImport");
    // Cleared last, so that the statements of the preparation are not counted.
    batches.clear();
  };
  start();
  Import(rows);
  // Taken before Exported(), so that only the import's batches count.
  const auto count = static_cast<std::int32_t>(batches.size());
  const auto complete = Exported();

  // The first batch describes the class, and its failure is thrown before any import.
  for (std::int32_t number = 2; number <= count; ++number) {
    SCOPED_TRACE(number);
    start();
    // Comes after start(), whose own statements have to succeed.
    FailBatchNumber(number);
    Import(rows);
    EXPECT_THAT(Log(), Contains(HasSubstr(kFault)));
    StopFailing();
    // After a failure, too, the stored values and the exported rows must agree in number, before
    // the second run adds the rest.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_AuxItem").ToInt(), std::ssize(Exported()));
    Import(rows);
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(Exported(), complete);
  }
}

// Bases are constructed in this order and destroyed in reverse, so the watched disk is there
// before the fixture and outlasts it.
class AuxPropOnADisk : public WatchedDisk, public AuxPropTest {};

// A full disk is no fault of the combination or the new class that meets it: the sheet ends there.
TEST_F(AuxPropOnADisk, AnAccountSetThatCannotWriteEndsTheSheetInPlaceOfRefusingARow) {
  for (const Dictionary& row :
       {Combination("Z04", "蓝色/M"), With(Colour("N1", "新"), {{"FNumber0", "NEW"}})}) {
    SCOPED_TRACE(row["FNumber"].ToText());
    // Each row starts from the sample again, so the second does not depend on what the first met.
    SwitchTo(Books::kSample);
    const AccountSetDump before = Dump();
    power_cut.disk_full = true;
    EXPECT_FALSE(Import({row}));
    // Lifted before the account set is read again for the comparison.
    power_cut.disk_full = false;
    EXPECT_THAT(Log(), ElementsAre("【表】引入中止，其余数据未引入！(磁盘已满，无法写入账套。)"));
    EXPECT_THAT(ChangesSince(before), IsEmpty());
  }
}

}  // namespace
}  // namespace tav::test
