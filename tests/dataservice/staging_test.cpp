/*
 * Sends small sheets through ConvertCodeFromRs and checks the staged rows that come back: their
 * order, their values in the types of their fields, and their references as ids. FRowIndex is the
 * place of a row in its sheet, counted from 1, and FExists the id of the record it matches, or 0.
 * Tests build a schema with ItemSchema or BaseSchema and send a single page through Stage. The
 * fixture also holds the batches sent to the database, which some tests count or check for their
 * order.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "dataservice/pages.h"
#include "support/errors.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// FNumber goes in front, so PageOf gives it column index 1 and the other fields follow from 2. The
// page names no table itself, which leaves that to MasterTable.
Schema ItemSchema(std::int32_t id, std::vector<Field> fields = {}) {
  fields.insert(fields.begin(), Plain("FNumber"));
  return {.ClassType = "Item",
          .ClassTypeID = id,
          .MasterTable = "t_Item",
          .pages = {PageOf("", fields)}};
}

Schema BaseSchema(std::int32_t id, std::string table, std::vector<Field> fields) {
  return {.ClassType = "BaseData",
          .ClassTypeID = id,
          .MasterTable = table,
          .pages = {PageOf("", fields)}};
}

// Staging writes into its temporary tables alone: whatever a test stages, the account set ends as
// it began. Only the clean-up of unit names touches every unit, which gives each a new row version.
class Staging : public SuiteFixture {
 protected:
  static constexpr std::string_view kUnitVersions = "t_MeasureUnit.FModifyTime";

  // Runs after the body of the test, so a test that adds rows to a stored table has to delete them
  // before it ends.
  void TearDown() override { EXPECT_THAT(Changes(before_, Dump(), {kUnitVersions}), IsEmpty()); }

  // Wraps one sheet as the only page and hands back the page at the same index. `names` are the
  // column names of the sheet, which for a reference are its key and part, as in FUnitID_FName.
  Recordset Stage(const Schema& schema, std::string_view names,
                  std::vector<std::vector<Value>> rows) {
    PageData pages;
    pages.push_back(RecordsOf(names, std::move(rows)));
    return std::move(clsDataSrv().ConvertCodeFromRs(Props(), schema, std::move(pages))[0]);
  }
  // Counts whatever `batches` holds at the time, so a test clears it first where earlier batches
  // would count too.
  std::ptrdiff_t BatchesWith(std::string_view text) {
    return std::ranges::count_if(batches, [&](auto& batch) { return Contains(batch, text); });
  }

  // Filled while the fixture is constructed, before the body of a test can change anything.
  const AccountSetDump before_ = Dump();
};

TEST_F(Staging, ItemsComeParentsFirstAndKnowTheirRecordInTheirOwnClass) {
  const Recordset rows = Stage(ItemSchema(item_class::kDepartment), "FNumber",
                               {{"02.01.001"}, {"02.01"}, {"09"}, {"01"}, {Value::Null()}});
  // Shorter numbers come before longer ones, which puts 02.01 ahead of its child although the
  // sheet has them the other way round. 01 is found as department 201, not as an item of another
  // class with that number. 02.01.001 counts as new, although material 407 has that number.
  EXPECT_THAT(
      WholeRecordsOf(rows),
      ElementsAre("FRowIndex=5|FExists=0|FNumber=", "FRowIndex=3|FExists=0|FNumber=09",
                  "FRowIndex=4|FExists=201|FNumber=01", "FRowIndex=2|FExists=203|FNumber=02.01",
                  "FRowIndex=1|FExists=0|FNumber=02.01.001"));
}

TEST_F(Staging, ValuesArriveAsTheTypesOfTheirFields) {
  // Text loses its outer blanks, line breaks and bars. A help code of 22 letters stays whole, and
  // one of 23 is cut to 20. A number is read as far as it goes, so 12.50kg gives 12.5. A blank
  // FHireDate and a FBirthday of 1900-12-31 become NULL and a FLeaveDate of 1901-01-01 stays,
  // whereas a null FDate becomes 1900-01-01.
  const struct {
    Field field;
    Value value;
    const char* staged;
  } cases[] = {
      {Plain("FName"), " O'Neil'); Drop Table t_Item --\r\n", "O'Neil'); Drop Table t_Item --"},
      {Plain("FName"), "a|b", "ab"},
      {Plain("FName"), Value::Null(), ""},  // An empty cell, which clears a stored text.
      {Plain("FName"), 13800138000.0, "13800138000"},
      {Plain("odd name]"), "x", "x"},
      {Plain("FHelpCode"), "ABCDEFGHIJKLMNOPQRSTUV", "ABCDEFGHIJKLMNOPQRSTUV"},
      {Plain("FHelpCode"), "ABCDEFGHIJKLMNOPQRSTUVW", "ABCDEFGHIJKLMNOPQRST"},
      {Plain("FRate", " Decimal(28,10) "), -0.0000012345, "-0.0000012345"},
      {Plain("FRate", " Decimal(28,10) "), "12.50kg", "12.5"},
      {Plain("FRate", " Decimal(28,10) "), Value::Null(), "0"},
      {Plain("FFlag", " bit "), true, "True"},
      {Plain("FFlag", " bit "), "1", "True"},
      {Plain("FFlag", " bit "), "yes", "False"},
      {Plain("FDate", " DateTime"), *MakeDate({2024, 5, 6, 7, 8, 9}), "2024-05-06 07:08:09"},
      {Plain("FDate", " DateTime"), Value::Null(), "1900-01-01"},
      {Plain("FHireDate", " DateTime"), "", "NULL"},
      {Plain("FBirthday", " DateTime"), "1900-12-31", "NULL"},
      {Plain("FLeaveDate", " DateTime"), "1901年1月1日", "1901-01-01"},
  };
  for (const auto& [field, value, staged] : cases) {
    // The number 1 only fills the FNumber that ItemSchema puts in front; the field under test is
    // the second column.
    const Recordset rows = Stage(ItemSchema(3, {field}), "FNumber," + field.FKey, {{"1", value}});
    EXPECT_THAT(TextsOf(rows, field.FKey), ElementsAre(staged)) << value;
  }
}

TEST_F(Staging, AFieldIsReadUnderTheWorkbooksNameForItAndIsNullWhereTheWorkbookLacksIt) {
  // A field without a column is not staged at all.
  Schema schema = ItemSchema(
      1, {Plain("F_101"), Plain("F_102"), Plain("F_103"), Plain("FSalePrice", " Decimal(28,10) "),
          Plain("FIsSale", " bit "), Plain("FDate", " DateTime"), Plain("")});
  // From here on, key and workbook name differ. F_101 reads the column F_102 and gets b. F_102 has
  // no workbook name and stays NULL, although a column of its key exists. F_103 names F_777, which
  // the sheet lacks, and falls back to the column of its key, which gives c.
  schema.pages[0].fields.Find("F_101")->FFieldName = "F_102";
  schema.pages[0].fields.Find("F_102")->FFieldName = "";
  schema.pages[0].fields.Find("F_103")->FFieldName = "F_777";
  schema.pages[0].fields.Find("FSalePrice")->FFieldName = "";
  // A missing column is not an empty cell: price and date come back NULL here, where a null cell
  // would give 0 and 1900-01-01.
  EXPECT_THAT(TextsOf(Stage(schema, "FNumber,F_102,F_103", {{"1", "b", "c"}}),
                      "F_101,F_102,F_103,FSalePrice,FIsSale,FDate"),
              ElementsAre("b|NULL|c|NULL|NULL|NULL"));
}

TEST_F(Staging, ReferencesBecomeIDsOrNull) {
  const Field unit = Reference("K", "T_MEASUREUNIT.FMeasureUnitID", "FName+FGroupName");
  // FSearch 0 names no class, so the number has to be unique. 02.01.001 gives 407, but 01.001
  // belongs to 102, 402 and 802 and gives NULL rather than one of them. FSearch 8 narrows it to
  // 802.
  const Field any_item = Reference("K", "t_Item.FItemID", "FNumber", 0);
  const Field region = Reference("K", "t_SubMessage.FInterID", "FID+FName", 4);
  // All parts must fit the same row: 千克 is a unit and 数量组 a group, but together they find nothing.
  const struct {
    Field field;
    std::vector<Value> parts;
    const char* id;
  } cases[] = {
      {unit, {"千克\t", "重量组"}, "4"},
      {unit, {"千克", "数量组"}, "NULL"},
      {Reference("K", "t_StockPlace.FSPID", "FName+FGroupName"), {"默认仓位", "默认仓位组"}, "1"},
      {Reference("K", "t_Item.FItemID", "FNumber", 8), {"01.001"}, "802"},
      {Reference("K", "t_Item.FItemID", "FNumber", 8), {"02.02"}, "NULL"},
      {any_item, {"02.01.001"}, "407"},
      {any_item, {"01.001"}, "NULL"},
      {region, {"HD", "华东"}, "1002"},
      {region, {"HD", "华北"}, "NULL"},
      {region, {"CY", "茶叶"}, "NULL"},
      {Reference("K", "t_AcctGroup.FGroupID", "FName"), {"成本"}, "401"},
      {Reference("K", "t_AcctGroup.FGroupID", "FName"), {"未分组"}, "NULL"},  // Group 0 is none.
      {Reference("K", "t_Account.FAccountID", "FNumber", 0), {"1002.01"}, "3"},
  };
  // Puts a blank before the name of unit group 2 and a line break after it, so 重量组 can match only
  // once staging has cleaned the stored name.
  Run("Update t_UnitGroup Set FName=' ' + FName + char(13) + char(10) Where FUnitGroupID=2\r\n"
      "Insert t_AcctGroup Values (0, N'未分组')");
  // Taken after the changes above, so the comparison below shows only what staging itself did.
  const AccountSetDump unclean = Dump();
  for (auto [field, parts, id] : cases) {
    // FName+FGroupName turns into FNumber,K_FName,K_FGroupName, one column of the sheet for each
    // part.
    const std::string names = "FNumber,K_" + ReplaceAll(field.FImpFieldName, "+", ",K_");
    // The loop copies each case because of this insert. It also shifts the parts, so parts[1]
    // below is the first one of the case.
    parts.insert(parts.begin(), "1");
    EXPECT_THAT(TextsOf(Stage(ItemSchema(1, {field}), names, {parts}), "K"), ElementsAre(id))
        << field.FSrcTableName << ' ' << parts[1];
  }
  // The cleaned name is the one the group had before the test, so TearDown finds no change in it.
  EXPECT_THAT(Changes(unclean, Dump(), {kUnitVersions}),
              ElementsAre("t_UnitGroup FUnitGroupID=2: FName  重量组\r\n → 重量组"));
  // Left in place, group 0 would show up in TearDown as a change.
  Run("Delete t_AcctGroup Where FGroupID=0");
}

TEST_F(Staging, AMaterialMadeInHouseComesFromADepartment) {
  const Schema schema = ItemSchema(item_class::kMaterial,
                                   {Reference("FErpClsID", "t_SubMessage.FInterID", "FID+FName", 1),
                                    Reference("FSource", "t_Item.FItemID", "FNumber", 8)});
  const Recordset rows = Stage(schema, "FNumber,FErpClsID_FID,FErpClsID_FName,FSource_FNumber",
                               {{"a", "WG", "外购", "01"},
                                {"b", "ZZ", "自制", "01"},
                                {"c", "PZL", "配置类", "01"},
                                {"d", "ZZ", "自制", "01.001"}});  // No department has it.
  // The schema points FSource at class 8, which serves row a: 01 is 801. Rows b and c, with
  // FErpClsID 2 and 5, look among the departments instead and get 201. Row d finds no department
  // 01.001 and keeps 802 from class 8.
  EXPECT_THAT(WholeRecordsOf(rows),
              ElementsAre("FRowIndex=1|FExists=0|FNumber=a|FErpClsID=1|FSource=801",
                          "FRowIndex=2|FExists=0|FNumber=b|FErpClsID=2|FSource=201",
                          "FRowIndex=3|FExists=0|FNumber=c|FErpClsID=5|FSource=201",
                          "FRowIndex=4|FExists=0|FNumber=d|FErpClsID=2|FSource=802"));
}

TEST_F(Staging, AMaterialsUnitsShareTheGroupWhereTheSheetGivesItOnce) {
  const auto unit = [](const char* key) {
    return Reference(key, "t_MeasureUnit.FMeasureUnitID", "FName+FGroupName");
  };
  // Neither unit has a group column of its own. Both take 重量组 from FUnitGroupID_FName, so 千克
  // becomes 4 and 克 becomes 5.
  const Recordset rows =
      Stage(ItemSchema(item_class::kMaterial, {unit("FUnitID"), unit("FSaleUnitID")}),
            "FNumber,FUnitGroupID_FName,FUnitID_FName,FSaleUnitID_FName",
            {{"a", "重量组", "千克", "克"}});
  EXPECT_THAT(TextsOf(rows, "FUnitID,FSaleUnitID"), ElementsAre("4|5"));
  // Unit names are cleaned once for the sheet, not once for each of its two unit fields.
  EXPECT_EQ(BatchesWith("ltrim(rtrim(FName))"), 1);

  // A sheet that ends before that position gives no group.
  const Recordset narrow =
      Stage(ItemSchema(item_class::kMaterial, {Plain("FModel"), unit("FUnitID")}),
            "FNumber,FUnitID_FName", {{"a", "千克"}});
  // The name 千克 without a group is not enough to find the unit.
  EXPECT_THAT(TextsOf(narrow, "FUnitID"), ElementsAre("NULL"));
}

TEST_F(Staging, AccountsComeByNumberAndAreMarkedByTheirCheck) {
  Schema schema = BaseSchema(base_class::kAccount, "t_Account", {Plain("FNumber")});
  // The check is SQL that runs on the staging table itself, so it relies on the name ##Imp_ plus
  // the master table and on the column FExists.
  schema.sExistCheck =
      " Update t1 Set t1.FExists=t2.FAccountID From ##Imp_t_Account t1 "
      "Inner Join t_Account t2 on t1.FNumber=t2.FNumber";
  EXPECT_THAT(
      WholeRecordsOf(Stage(schema, "FNumber", {{"1002.09"}, {"1002"}})),
      ElementsAre("FRowIndex=2|FExists=2|FNumber=1002", "FRowIndex=1|FExists=0|FNumber=1002.09"));
  // With no check, nothing looks the account up: 1002 is stored, as the result above shows, yet
  // FExists stays 0.
  schema.sExistCheck.clear();
  EXPECT_THAT(WholeRecordsOf(Stage(schema, "FNumber", {{"1002"}})),
              ElementsAre("FRowIndex=1|FExists=0|FNumber=1002"));
}

TEST_F(Staging, TheTextsOfAMissingGroupOrTypeAreHandedOn) {
  const Schema units =
      BaseSchema(base_class::kMeasureUnit, "t_MeasureUnit",
                 {Reference("FUnitGroupID", "t_UnitGroup.FUnitGroupID", "FName+FUnitGroupID")});
  // The id of an unknown group is NULL, which alone would lose the text of the sheet, so
  // FGroupName carries it along.
  EXPECT_THAT(WholeRecordsOf(Stage(units, "FUnitGroupID_FName", {{"长度组"}})),
              ElementsAre("FRowIndex=1|FExists=0|FUnitGroupID=NULL|FGroupName=长度组"));

  const Schema aux = BaseSchema(base_class::kAuxData, "t_SubMessage",
                                {Reference("FTypeID", "t_SubMesType.FTypeID", "FTypeID+FName")});
  // A type is found by its id alone.
  const Recordset rows =
      Stage(aux, "FTypeID_FTypeID,FTypeID_FName", {{4, "地区"}, {"", "新类别"}, {5, "另一个名字"}});
  // FTypeID2 and FName2 repeat what the sheet says. Row 3 finds type 5 although its name differs,
  // while row 2 has a name without an id and stays NULL.
  EXPECT_THAT(WholeRecordsOf(rows),
              ElementsAre("FRowIndex=1|FExists=0|FTypeID=4|FTypeID2=4|FName2=地区",
                          "FRowIndex=2|FExists=0|FTypeID=NULL|FTypeID2=|FName2=新类别",
                          "FRowIndex=3|FExists=0|FTypeID=5|FTypeID2=5|FName2=另一个名字"));
}

TEST_F(Staging, LaterPagesKeepSheetOrderAndAMissingOneStaysMissing) {
  Schema schema = ItemSchema(item_class::kMaterial);
  schema.pages.push_back(PageOf("t_BarCode", {Plain("FBarCode")}));
  schema.pages.push_back(PageOf("ICItemAuxProp", {Plain("FNumber")}));
  std::vector<std::vector<Value>> codes;
  // Codes that fall from 250 to 1 tell the order of the sheet from a sorted one: row 250 must hold
  // code 1.
  for (int i = 250; i > 0; --i) codes.push_back({i});
  // The third page stays a recordset without fields, unlike the first, which has a field but no
  // rows.
  PageData pages(3);
  pages[0] = RecordsOf("FNumber", {});
  pages[1] = RecordsOf("FBarCode", codes);

  pages = clsDataSrv().ConvertCodeFromRs(Props(), schema, std::move(pages));
  // FRowIndex and FExists join FNumber even when there are no rows.
  EXPECT_EQ(pages[0].Fields().size(), 3U);
  EXPECT_EQ(pages[0].RecordCount(), 0);
  ASSERT_EQ(pages[1].RecordCount(), 250);
  EXPECT_EQ(WholeRecordsOf(pages[1]).back(), "FRowIndex=250|FBarCode=1");
  EXPECT_THAT(pages[2].Fields(), IsEmpty());
  // The 250 rows are split over three inserts, and FRowIndex has to run on across them.
  EXPECT_EQ(BatchesWith("INSERT INTO ##Imp_t_BarCode"), 3);
}

TEST_F(Staging, TheLockSpansEveryUseOfTheTablesHoweverItEnds) {
  Stage(ItemSchema(1), "FNumber", {{"1"}});
  // Tables whose names begin with ## are visible to every connection, so the lock must come before
  // the first batch that touches them and go after the last.
  EXPECT_THAT(batches.front(), HasSubstr("sp_getapplock"));
  EXPECT_THAT(batches.back(), HasSubstr("sp_releaseapplock"));

  batches.clear();
  // 81 characters exceed the Varchar(80) that Plain gives FNumber, so staging breaks off while it
  // holds the lock.
  EXPECT_THAT([&] { Stage(ItemSchema(1), "FNumber", {{std::string(81, 'x')}}); },
              ThrowsError(errors::kValueTooLong));
  EXPECT_THAT(batches.back(), HasSubstr("sp_releaseapplock"));

  batches.clear();
  FailBatchesWith("sp_getapplock");
  EXPECT_THROW(Stage(ItemSchema(1), "FNumber", {{"1"}}), Error);
  // Without the lock, no staging table may be touched, not even to clean up.
  EXPECT_EQ(BatchesWith("##Imp_"), 0);
}

}  // namespace
}  // namespace tav::test
