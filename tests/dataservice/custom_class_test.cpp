/*
 * Checks how the custom classes and properties of a workbook are mapped to an account set, or
 * created there when they are absent. A class is matched by its ID, number or name and a property
 * by its caption; only what has no match is checked for soundness and created. Creating a class
 * also writes its properties, table, rights and menu entry, so the tests compare dumps of the rows
 * and counts of the schema. Two entry points share the sheets built here: Create() for a class and
 * AddProperties() for new properties of an existing one. They read a line differently, the first
 * by its key and FTrueType, the second by its FValueType.
 */
#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "dataservice/new_property.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::ThrowsMessage;

constexpr std::int32_t kNewID = 3005;  // The next that the sample hands out.

// A plain text field as a workbook describes it, with every value as text and the type padded with
// blanks that the reader must trim. `changes` overrides or adds single columns.
Dictionary Line(std::string_view caption, const Dictionary& changes = {}) {
  Dictionary line = {{"FCaption", caption},
                     {"FValueType", " Varchar(50) "},
                     {"FTrueType", "200"},
                     {"FSearch", "0"},
                     {"FViewMask", "0"},
                     {"FIsShownList", "False"},
                     {"FSrcTableName", Value::Null()}};
  for (const auto& [column, value] : changes) line.Set(column, value);
  return line;
}

// A field that refers to another table. `search` is the ID of the class or message type in the
// workbook's own account set, so `search_name` goes with it to find the counterpart here: 10077
// with its name becomes 10001.
Dictionary ReferenceLine(std::string_view caption, const char* table, const char* search,
                         const char* search_name) {
  return Line(caption, {{"FValueType", "nvarchar(255)"},
                        {"FTrueType", "3"},
                        {"FSrcTableName", table},
                        {"FSearch", search},
                        {"FSearchName", search_name}});
}

WorkbookSchema Sheet(const char* number, const char* name, const WorkbookPage& custom = {}) {
  WorkbookPage page = {
      {"FNumber", Line("代码")}, {"FName", Line("名称")}, {"FDetail", Line("明细")}};
  // Custom lines follow the three standard ones, which describe every class and never become
  // properties themselves.
  for (const auto& [key, line] : custom) page.Set(key, line);
  return {.attributes = {{"ClassNumber", number}, {"ClassName", name}}, .pages = {{"Page1", page}}};
}

// Covers each way a field can be stored: plain text, message type, account, item of another class,
// a search name that is unknown here, and a date on a page of its own.
WorkbookSchema Contracts() {
  WorkbookSchema sheet =
      Sheet("HT", "合同's",
            {{"F_105", Line("编号", {{"FIsShownList", "True"}, {"FViewMask", "2"}})},
             {"F_106", ReferenceLine("状态", "t_SubMessage", "10077", "项目状态")},
             {"F_107", ReferenceLine("科目", "t_Account", "0", "")},
             {"F_108", ReferenceLine("阶段", "t_SubMessage", "10088", "合同阶段")},  // Not here.
             {"F_109", ReferenceLine("所属项目", "t_Item", "3777", "项目")},
             {"F_110", Line("签订日期", {{"FTrueType", "7"}, {"FItemPageName", "2.签订"}})}});
  sheet.attributes.Set("ClassRemark", "年度合同");
  return sheet;
}

// The pages of a property that names none.
constexpr std::string_view kDefaultPages =
    "FPageName=9.自定义|FPageName_cht=9.自定義|FPageName_en=9.Cust Data";

// What creating Contracts() as the class 3005 adds, beside its rights and the menu.
std::vector<std::string> ContractsClass() {
  const auto property = [](std::string_view row, std::string_view pages = kDefaultPages) {
    return Concat("+ t_ItemPropDesc FItemClassID=3005|", row, '|', pages);
  };
  // References differ only in where they point; all are stored as integers with the same sizes,
  // and the property ID and the column both take the number of the key.
  const auto reference = [&](std::int32_t id, std::string_view caption, std::string_view rest) {
    return property(Concat("FPropID=", id, "|FName=", caption, "|FName_cht=", caption,
                           "|FName_en=", caption, "|FSQLColumnName=F_", id,
                           "|FDataType=3|FPrecision=0|FScale=0|FActualType=3|FActualSize=40|"
                           "FBehavior=|FViewMask=0|FIsShownList=False|",
                           rest));
  };
  // The text field gets a size of 100 although its line says Varchar(50), and F_110 becomes a date
  // through FTrueType 7 despite the same Varchar(50). The workbook's IDs are translated by name:
  // 3777 becomes 3001, and the unknown 10088 becomes 0 instead of being copied. Every row of
  // t_ItemDetail also gains a column for the class, filled with 0.
  return {
      "+ t_ItemClass FItemClassID=3005|FNumber=HT|FName=合同's|FName_cht=合同's|FName_en=合同's|"
      "FSQLTableName=t_Item_3005|FVersion=0|FType=1|FRemark=年度合同",
      "t_ItemDetail FDetailID=1: F3005 (none) → 0",
      "t_ItemDetail FDetailID=2: F3005 (none) → 0",
      "t_ItemDetail FDetailID=3: F3005 (none) → 0",
      property("FPropID=105|FName=编号|FName_cht=编号|FName_en=编号|FSQLColumnName=F_105|"
               "FDataType=200|FPrecision=100|FScale=0|FActualType=200|FActualSize=100|FBehavior=|"
               "FViewMask=2|FIsShownList=True|FSearch=0|FSrcTable=|FSrcField=|FDisplayField="),
      reference(106, "状态",
                "FSearch=10001|FSrcTable=t_SubMessage|FSrcField=FInterID|FDisplayField=FName"),
      reference(107, "科目",
                "FSearch=0|FSrcTable=t_Account|FSrcField=FAccountID|FDisplayField=FNumber"),
      reference(108, "阶段",
                "FSearch=0|FSrcTable=t_SubMessage|FSrcField=FInterID|FDisplayField=FName"),
      reference(109, "所属项目",
                "FSearch=3001|FSrcTable=t_Item|FSrcField=FItemID|FDisplayField=FName"),
      property("FPropID=110|FName=签订日期|FName_cht=签订日期|FName_en=签订日期|"
               "FSQLColumnName=F_110|FDataType=7|FPrecision=100|FScale=0|FActualType=7|"
               "FActualSize=100|FBehavior=|FViewMask=0|FIsShownList=False|FSearch=0|FSrcTable=|"
               "FSrcField=|FDisplayField=",
               "FPageName=2.签订|FPageName_cht=2.签订|FPageName_en=2.签订"),
      "+ table t_Item_3005",
  };
}

// Adds the two calls under test and two ways to measure their effect: a filtered list of changes
// for successful creations, and a census of rows and schema for calls that must leave no trace.
class CustomClass : public SuiteFixture {
 protected:
  // The class's id in the account set.
  std::int32_t Create(std::int32_t id, WorkbookSchema sheet) {
    // The call replaces `id`: it goes in as the workbook's ID and comes out as the one in this
    // account set.
    clsDataSrv().CreateCustItem(Props(), id, sheet);
    return id;
  }
  // The class is found by its ID alone, so the sheet needs no number or name. The result maps each
  // key of the sheet to the column that holds it here.
  Dictionary AddProperties(std::int32_t id, const WorkbookPage& custom) {
    WorkbookSchema sheet = Sheet("", "", custom);
    return clsDataSrv().CreateCustItemProp(Props(), id, sheet);
  }
  std::vector<std::string> ColumnsOf(std::string_view table) {
    // A table that does not exist gives an empty list, which some tests use to show that it was
    // not created.
    return Rows(Concat("Select name From syscolumns Where id=object_id('", table, "')"));
  }
  // What changed since `before` beside the rights of a new class and the menu, which NewItemClass
  // shows.
  std::vector<std::string> ChangesBesideRights(const AccountSetDump& before) {
    return Changes(
        before, Dump(),
        {"t_ObjectType.*", "t_ObjectAccessType.*", "t_ObjectAccess.*", "t_FieldObject.*",
         "t_AccessRowData.*", "t_DataAccess.*", "Access_t_ItemDefine.*", "t_FunctionMenu.*"});
  }

  // The whole account set, with the number of its objects and columns, which the rows of an empty
  // table do not show.
  struct Census {
    AccountSetDump rows;
    std::string schema;
  };
  Census Take() {
    // An added column or an empty table changes these counts even when no row shows it.
    return {Dump(), Concat(Scalar("Select Count(*) From sysobjects").ToInt(), " objects, ",
                           Scalar("Select Count(*) From syscolumns").ToInt(), " columns")};
  }
  std::vector<std::string> ChangedSince(const Census& before) {
    const Census now = Take();
    std::vector<std::string> lines = Changes(before.rows, now.rows);
    if (now.schema != before.schema) lines.push_back(Concat(before.schema, " → ", now.schema));
    return lines;
  }
};

TEST_F(CustomClass, AnExistingClassIsOnlyMapped) {
  Run("Set Identity_Insert t_ItemClass On\r\n"
      "Insert t_ItemClass(FItemClassID,FNumber,FName,FType) Values (1600,'QT','其他',1)\r\n"
      "Set Identity_Insert t_ItemClass Off");
  // The calls up to the comparison match by name with blanks trimmed, by number, by ID and again
  // by number, and must write nothing.
  const Census before = Take();
  EXPECT_EQ(Create(3777, Sheet("other", " 项目 ")), 3001);
  EXPECT_EQ(Create(3777, Sheet("XM", "other")), 3001);
  EXPECT_EQ(Create(1600, Sheet("other", "other")), 1600);
  EXPECT_EQ(Create(1500, Sheet("004", "other")), 4);
  EXPECT_THAT(ChangedSince(before), IsEmpty());
  // A name is not enough for an ID of 3000: 3777 with the same name leads to class 3001, but this
  // one becomes a new class.
  EXPECT_EQ(Create(3000, Sheet("other", "项目")), kNewID);
}

TEST_F(CustomClass, AMissingClassIsCreatedOnceWithItsTableAndProperties) {
  const AccountSetDump before = Dump();
  // Class 3001 exists here but has another number and name, so the ID must not be taken at its
  // word. The second call then has to find the class that the first one created; the changes are
  // compared after both, so a duplicate would show.
  EXPECT_EQ(Create(3001, Contracts()), kNewID);
  EXPECT_EQ(Create(3001, Contracts()), kNewID);

  EXPECT_THAT(ChangesBesideRights(before), ElementsAreArray(ContractsClass()));
  EXPECT_THAT(ColumnsOf("t_Item_3005"),
              testing::UnorderedElementsAre("FItemID", "FHelpCode", "F_105", "F_106", "F_107",
                                            "F_108", "F_109", "F_110"));
}

TEST_F(CustomClass, OnlyAClassWithSomethingToStoreGetsATable) {
  const AccountSetDump before = Dump();
  // Class a has no custom field and c only standard ones, so neither gets a table or a property
  // row. An empty class name is filled from the caption of the custom field, as for b, or else
  // becomes "No Name".
  Create(3777, Sheet("a", ""));
  Create(3777, Sheet("b", "", {{"F_101", Line("颜色编号")}}));
  Create(3777, Sheet("c", "", {{"FShortNumber", Line("助记码")}, {"FFullName", Line("全名")}}));
  EXPECT_THAT(
      ChangesBesideRights(before),
      ElementsAre(
          "+ t_ItemClass FItemClassID=3005|FNumber=a|FName=No Name|FName_cht=No Name|"
          "FName_en=No Name|FSQLTableName=NULL|FVersion=0|FType=1|FRemark=",
          "+ t_ItemClass FItemClassID=3006|FNumber=b|FName=颜色编号|FName_cht=颜色编号|"
          "FName_en=颜色编号|FSQLTableName=t_Item_3006|FVersion=0|FType=1|FRemark=",
          "+ t_ItemClass FItemClassID=3007|FNumber=c|FName=No Name|FName_cht=No Name|"
          "FName_en=No Name|FSQLTableName=NULL|FVersion=0|FType=1|FRemark=",
          "t_ItemDetail FDetailID=1: F3005 (none) → 0; F3006 (none) → 0; F3007 (none) → 0",
          "t_ItemDetail FDetailID=2: F3005 (none) → 0; F3006 (none) → 0; F3007 (none) → 0",
          "t_ItemDetail FDetailID=3: F3005 (none) → 0; F3006 (none) → 0; F3007 (none) → 0",
          "+ t_ItemPropDesc FItemClassID=3006|FPropID=101|FName=颜色编号|FName_cht=颜色编号|"
          "FName_en=颜色编号|FSQLColumnName=F_101|FDataType=200|FPrecision=100|FScale=0|"
          "FActualType=200|FActualSize=100|FBehavior=|FViewMask=0|FIsShownList=False|FSearch=0|"
          "FSrcTable=|FSrcField=|FDisplayField=|FPageName=9.自定义|FPageName_cht=9.自定義|"
          "FPageName_en=9.Cust Data",
          "+ table t_Item_3006"));
  // System type 56 is int and 167 is varchar. The custom column has 100 characters, the same size
  // as in its description.
  EXPECT_THAT(Rows("Select name,xtype,prec From syscolumns Where id=object_id('t_Item_3006') "
                   "Order By colid"),
              ElementsAre("FItemID|56|-1", "FHelpCode|167|255", "F_101|167|100"));
}

TEST_F(CustomClass, ANewClassGetsItsRights) {
  Create(3777, Contracts());
  // The rights that a user group holds on the new class for one object type, as a sorted list of
  // indexes.
  const auto granted = [&](std::int32_t group, std::int32_t type) {
    return Join(Rows(Concat("Select FIndex From t_ObjectAccess Where FObjectID=3005 And FGroupID=",
                            group, " And FObjectType=", type, " Order By FIndex")),
                ",");
  };
  // The first group gets a few of the rights and the second nearly all, so mixing up the groups or
  // the object types shows at once.
  EXPECT_EQ(granted(1, 2002), "2");
  EXPECT_EQ(granted(1, 3), "2,3");
  EXPECT_EQ(granted(2, 2002), "2,5,6,7,8");
  EXPECT_EQ(granted(2, 3), "1,2,3,4,5,6,7,8,9,10,11");
  EXPECT_THAT(
      Rows("Select FAccessMask,FAccessUse,FName,FDescription,FDescription_en From "
           "t_ObjectAccessType "
           "Where FObjectID=3005 And FObjectType=3 And FIndex In (0,7) Order By FIndex"),
      ElementsAre(
          "262144|0|查看权限|用户可读取该对象安全信息|The user may read the object's rights",
          "16777216|3276800|引入|用户可引入合同's的信息|The user may import [合同's] records"));
  EXPECT_EQ(Scalar("Select FName_EN From t_FieldObject Where FFieldObjectID=3005"), "合同's");
  EXPECT_THAT(
      Rows("Select FAccessType,FMaskAccess,FAccessColName From t_AccessRowData "
           "Where FClassID=3005 Order By FAccessType"),
      ElementsAre("1|0|FDataAccessView", "65536|1|FDataAccessDelete", "4194304|1|FDataAccessEdit"));

  // The table of row rights already exists from the first class. The second adds no other row for
  // item 0, and the smaller number does not shorten the stored mask of 256 digits.
  Run("Update t_SystemProfile Set FValue='8' Where FKey='AccessDataNumber'");
  Create(3777, Sheet("second", "second"));
  EXPECT_THAT(Rows("Select FItemID,FParentIDX,FDataAccessEdit From Access_t_ItemDefine"),
              ElementsAre("0|-1|" + std::string(256, 'F')));
}

TEST_F(CustomClass, AnAccountSetWithoutRowRightsGetsNone) {
  // Here the table of row rights must not even be created. That its columns can be looked for and
  // not found also shows that the sample does not bring it along.
  Run("Update t_SystemProfile Set FValue='3' Where FKey='AccessDataNumber'");
  EXPECT_EQ(Create(3777, Contracts()), kNewID);
  EXPECT_THAT(Rows("Select 1 From t_DataAccess"), IsEmpty());
  EXPECT_THAT(ColumnsOf("Access_t_ItemDefine"), IsEmpty());

  // Row rights take masks of at least 5 bytes.
  Run("Update t_SystemProfile Set FValue='4' Where FKey='AccessDataNumber'");
  EXPECT_EQ(Create(3777, Sheet("four", "four")), kNewID + 1);
  EXPECT_THAT(Rows("Select 1 From t_DataAccess"), IsEmpty());
  // Only the class created now is registered; the two from before the change do not get row rights
  // afterwards. The mask column takes its width from the setting.
  Run("Update t_SystemProfile Set FValue='5' Where FKey='AccessDataNumber'");
  EXPECT_EQ(Create(3777, Sheet("five", "five")), kNewID + 2);
  EXPECT_THAT(Rows("Select FClassID From t_DataAccess"), ElementsAre(std::to_string(kNewID + 2)));
  EXPECT_THAT(Rows("Select prec From syscolumns Where id=object_id('Access_t_ItemDefine') "
                   "And name='FDataAccessView'"),
              ElementsAre("5"));
}

TEST_F(CustomClass, TheMenuListsItAndSurvivesAFailedRefresh) {
  const auto menu = [&] {
    return Rows("Select FClassParam,FHelpCode From t_FunctionMenu Order By FIndex");
  };
  Create(3777, Contracts());
  const std::vector<std::string> entries = menu();
  EXPECT_THAT(entries, IsSupersetOf({"1|KH", "8|GYS", "3005|CUSTOM3005"}));
  ASSERT_EQ(entries.size(), 9U);
  EXPECT_EQ(entries.back(), "500|FZZLGL");

  // This text occurs in the refresh of the menu, so only that step fails. The class is still
  // created and the old menu stays whole, which means that the refresh may not delete entries and
  // then give up.
  FailBatchesWith("Not In (0,11,12)");
  EXPECT_EQ(Create(3777, Sheet("second", "second")), kNewID + 1);
  EXPECT_EQ(menu(), entries);
}

TEST_F(CustomClass, WhicheverStatementFailsNothingOfTheClassStays) {
  const Census before = Take();
  std::int32_t failures = 0;
  // Makes the first batch fail, then the second and so on, until a creation gets through. After
  // each failure the census must equal the one at the start, so every statement of the creation is
  // tried as the point of failure.
  for (;; ++failures) {
    FailBatchNumber(failures + 1);
    try {
      Create(3777, Contracts());
      break;
    } catch (const Error&) {
      ASSERT_THAT(ChangedSince(before), IsEmpty()) << failures;
    }
  }
  // Guards the loop itself: if no failure were ever triggered, the first attempt would succeed and
  // prove nothing. The six properties below are the custom fields of the one class that was
  // finished.
  EXPECT_GT(failures, 15);
  EXPECT_EQ(Scalar("Select Count(*) From t_ItemPropDesc Where FItemClassID>3004"), 6);
}

using MalformedLines = std::vector<std::pair<const char*, Dictionary>>;

// Each key with a line that no field to be created may have: its column's type, its source or its
// search would be unsound.
MalformedLines MalformedFields(std::string_view caption) {
  // The source must be a table that the code knows how to refer to, so existing is not enough:
  // t_Contact is refused like t_Missing. The search must be a plain number, and a varchar can have
  // at most 8000 characters, which 9000 exceeds.
  return {
      {"F_102", ReferenceLine(caption, "t_Item a on 1=1 --", "0", "")},
      {"F_102", ReferenceLine(caption, "t_Missing", "0", "")},
      {"F_102", ReferenceLine(caption, "t_User", "0", "")},
      {"F_102", ReferenceLine(caption, "t_Contact", "0", "")},
      {"F_102", ReferenceLine(caption, "sp_ObjectInUsed", "0", "")},
      {"F_102", ReferenceLine(caption, "t_Item", "1) Drop Table t_Item --", "")},
      {"F_102", Line(caption, {{"FValueType", "Varchar(9000)"}})},
  };
}

// Each key with a line that no field of a new class may have. A new property of a class that exists
// takes a key of its own and reads none of these numbers.
MalformedLines MalformedClassFields(std::string_view caption) {
  // A key has to be "F_" followed by a number that fits in 32 bits, since it becomes both the
  // property ID and the column name; 99999999999 is above 2147483647. The type must be given and
  // the view mask must be a number.
  return {
      {"F_1] int) Drop Table t_Item --", Line(caption)},
      {"F_", Line(caption)},
      {"XF_102", Line(caption)},
      {"F_99999999999", Line(caption)},
      {"F_102", Line(caption, {{"FValuePrecision", "9000"}})},
      {"F_102", Line(caption, {{"FTrueType", Value::Null()}})},
      {"F_102", Line(caption, {{"FTrueType", ""}})},
      {"F_102", Line(caption, {{"FViewMask", "two"}})},
  };
}

TEST_F(CustomClass, AMalformedFieldIsRefusedBeforeAnythingIsCreated) {
  const Census before = Take();
  for (const MalformedLines& lines : {MalformedFields("a"), MalformedClassFields("a")}) {
    for (const auto& [key, line] : lines) {
      // The sound field comes first, so that a check made while creating, field by field, would
      // already have left something behind.
      const WorkbookPage fields = {{"F_101", Line("sound")}, {key, line}};
      EXPECT_THAT([&] { Create(3777, Sheet("new", "new", fields)); },
                  ThrowsMessage<Error>(HasSubstr(key)));
    }
  }
  // Class 1 exists, so the same lines now arrive as new properties and must be refused there too.
  // The lines for class fields are left out because this path does not read what is wrong in them.
  for (const auto& [key, line] : MalformedFields("a")) {
    const WorkbookPage fields = {{"F_101", Line("sound")}, {key, line}};
    EXPECT_THAT([&] { AddProperties(1, fields); }, ThrowsMessage<Error>(HasSubstr(key)));
  }
  // A procedure is no table, whatever columns it may seem to have.
  EXPECT_THAT(
      [&] {
        Create(3777,
               Sheet("new", "new", {{"F_102", ReferenceLine("a", "sp_ObjectInUsed", "0", "")}}));
      },
      ThrowsMessage<Error>(
          testing::StrEq("自定义字段【F_102】不正确，来源表不存在：sp_ObjectInUsed")));
  EXPECT_THAT(ChangedSince(before), IsEmpty());
}

TEST_F(CustomClass, ANewPropertyTakesAKeyOfItsOwnAndNoneOfTheNumbersOfItsLine) {
  // The sample already has F_101, so the lines get F_102 to F_109 in turn, whatever their keys
  // say. Captions have to differ, since a repeated one would be taken for a known property.
  std::int32_t id = 101;
  for (const auto& [key, line] : MalformedClassFields("")) {
    const std::string caption = Concat("属性", ++id);
    Dictionary renamed = line;
    renamed.Set("FCaption", caption);
    const AccountSetDump before = Dump();
    EXPECT_EQ(AddProperties(item_class::kCustomer, {{key, renamed}})[key], Concat("F_", id)) << key;
    // The size is 50, from Varchar(50), even for the line whose FValuePrecision is 9000. The
    // customers themselves are left out because the new column changes every one of their rows.
    EXPECT_THAT(Changes(before, Dump(), {"t_Organization.*"}),
                ElementsAre(NewProperty(item_class::kCustomer, id, caption, Described(200, 50, 0))))
        << key;
  }
  EXPECT_THAT(ColumnsOf("t_Organization"), IsSupersetOf({"F_102", "F_109"}));
}

TEST_F(CustomClass, WhatIsOnlyMappedNeedNotBeSound) {
  const Census before = Take();
  for (const MalformedLines& lines :
       {MalformedFields("客户等级"), MalformedClassFields("客户等级")}) {
    for (const auto& [key, line] : lines) {
      // No line is checked once the class or the caption is found, because nothing will be built
      // from it. A workbook with odd fields can therefore still be used with an account set that
      // already has them.
      const WorkbookPage fields = {{"F_101", Line("sound")}, {key, line}};
      EXPECT_EQ(Create(3777, Sheet("other", "项目", fields)), 3001) << key;
      EXPECT_EQ(Create(1500, Sheet("004", "other", fields)), 4) << key;
      EXPECT_EQ(AddProperties(item_class::kCustomer, {{key, line}})[key], "F_101") << key;
    }
  }
  // A key with a small f is no custom field here and is skipped without an answer, while for a new
  // class the same key is an error.
  EXPECT_EQ(AddProperties(item_class::kCustomer, {{"f_x", Line("a")}}).Count(), 0U);
  EXPECT_THAT(ChangedSince(before), IsEmpty());
  EXPECT_THAT(
      [&] {
        Create(3777, Sheet("new", "new", {{"f_x", Line("a")}}));
      },
      ThrowsMessage<Error>(HasSubstr("f_x")));
}

TEST_F(CustomClass, PropertiesAreKnownByCaptionAndAddedWhenMissing) {
  const AccountSetDump before = Dump();
  // Thirteen lines give ten properties, F_102 to F_111: the first caption is known as F_101, the
  // second discount line shares the column of the first, and the key with a small f is skipped.
  // Types come from FValueType, so Decimal(28,10) keeps both sizes and Varchar(max) is stored with
  // 255. Search IDs above the bound are translated by name, 3777 to 3001 and 10077 to 10001, and
  // left empty without a match.
  const Dictionary columns = AddProperties(
      item_class::kCustomer,
      {{"F_130", Line("客户等级")},
       {"F_131", Line("折扣", {{"FValueType", " Decimal(28,10) "}})},
       {"F_132", Line("折扣")},
       {"F_133", ReferenceLine("项目", "t_Item", "3777", "项目")},
       {"F_134", ReferenceLine("单位组", "vwUnitGroup", "0", "")},
       {"F_135", Line("生日", {{"FValueType", " DateTime"}})},
       {"F_136", Line("备忘", {{"FValueType", "Varchar(max)"}})},
       {"f_137", Line("小写")},
       // An id at the bound is a standard one, the same in every account set, and is kept.
       {"F_138", ReferenceLine("状态", "t_SubMessage", "10000", "项目状态")},
       {"F_139", ReferenceLine("上级项目", "t_Item", "3000", "项目")},
       {"F_140", ReferenceLine("货位组", "t_StockPlaceGroup", "0", "")},
       {"F_141", ReferenceLine("进度", "t_SubMessage", "10077", "项目状态")},
       {"F_142", ReferenceLine("阶段", "t_SubMessage", "10088", "合同阶段")}});  // Not here.
  EXPECT_EQ(columns["F_130"], "F_101");
  EXPECT_EQ(columns["F_131"], "F_102");
  EXPECT_EQ(columns["F_132"], "F_102");
  const auto property = [](std::int32_t id, std::string_view caption, std::string_view described) {
    return NewProperty(item_class::kCustomer, id, caption, described);
  };
  EXPECT_THAT(
      Changes(before, Dump(), {"t_Organization.*"}),
      ElementsAre(
          property(102, "折扣", Described(5, 28, 10)),
          property(103, "项目", DescribedReference("t_Item", "FItemID", "FName", 3001)),
          property(104, "单位组", DescribedReference("vwUnitGroup", "FItemID", "FName")),
          property(105, "生日", Described(7, 20, 0)), property(106, "备忘", Described(200, 255, 0)),
          property(107, "状态", DescribedReference("t_SubMessage", "FInterID", "FName", 10000)),
          property(108, "上级项目", DescribedReference("t_Item", "FItemID", "FName", 3000)),
          property(109, "货位组", DescribedReference("t_StockPlaceGroup", "FSPGroupID", "FName")),
          property(110, "进度", DescribedReference("t_SubMessage", "FInterID", "FName", 10001)),
          property(111, "阶段", DescribedReference("t_SubMessage", "FInterID", "FName"))));
  EXPECT_THAT(ColumnsOf("t_Organization"), IsSupersetOf({"F_102", "F_103", "F_106", "F_111"}));
}

TEST_F(CustomClass, AKnownPropertyMayPointToAnyTable) {
  const Census before = Take();
  // A new property could not refer to t_User, as MalformedFields shows; here the caption is known,
  // so the stored property is used and the table in the line is never looked at.
  EXPECT_EQ(AddProperties(item_class::kCustomer,
                          {{"F_130", ReferenceLine("客户等级", "t_User", "0", "")}})["F_130"],
            "F_101");
  EXPECT_THAT(ChangedSince(before), IsEmpty());
}

TEST_F(CustomClass, TextsWithLineBreaksAreFoundAgain) {
  // Runs twice with the same texts. If a line break were changed on storing but not before the
  // search, the second run would miss its own class and property and add them again.
  const auto prepare = [&] {
    Create(3777, Sheet("a\nb", "c\nd"));
    AddProperties(item_class::kCustomer, {{"F_130", Line("e\r\nf")}});
  };
  prepare();
  const Census before = Take();
  prepare();
  EXPECT_THAT(ChangedSince(before), IsEmpty());
}

TEST_F(CustomClass, AMaterialsPropertyReachesTheMaterialsThroughTheirOwnTable) {
  const AccountSetDump before = Dump();
  // The materials' own custom table and t_ICItem must both show the new column, so adding it to
  // one of them is not enough. Both are left out of the changes because all their rows gain it.
  EXPECT_EQ(AddProperties(item_class::kMaterial, {{"F_140", Line("产地")}})["F_140"], "F_101");
  EXPECT_THAT(Changes(before, Dump(), {"t_ICItem.*", "t_ICItemCustom.*"}),
              ElementsAre(NewProperty(item_class::kMaterial, 101, "产地", Described(200, 50, 0))));
  EXPECT_THAT(ColumnsOf("t_ICItemCustom"), testing::Contains("F_101"));
  EXPECT_THAT(ColumnsOf("t_ICItem"), testing::Contains("F_101"));
}

TEST_F(CustomClass, OnlyTheProceduresMayFailAndNoPropertyStaysWithoutItsColumn) {
  // Takes the column name that the second property will need, so its column cannot be added.
  Run("Alter Table t_Stock Add F_102 int");
  const AccountSetDump before = Dump();
  // The failing procedure must not undo the first property, which stays with its column. The error
  // comes from the second, of which no description may remain, since it would promise a column
  // that is not its own.
  FailBatchesWith("SP_CREATE_ICItem");
  EXPECT_THROW(AddProperties(item_class::kWarehouse, {{"F_1", Line("a")}, {"F_2", Line("b")}}),
               Error);
  EXPECT_THAT(Changes(before, Dump()),
              ElementsAre(NewProperty(item_class::kWarehouse, 101, "a", Described(200, 50, 0)),
                          "t_Stock FItemID=501: F_101 (none) → NULL",
                          "t_Stock FItemID=502: F_101 (none) → NULL"));

  // A class without custom fields has no table of its own, so there is nowhere to put a new
  // property's column and the call must say so.
  const std::int32_t without_table = Create(3777, Sheet("bare", "bare"));
  EXPECT_THAT(
      [&] {
        AddProperties(without_table, {{"F_1", Line("a")}});
      },
      ThrowsMessage<Error>(HasSubstr("没有属性表")));
}

}  // namespace
}  // namespace tav::test
