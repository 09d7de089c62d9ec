/*
 * Checks what the data service says about the classes of an account set: which can be exchanged,
 * which properties they have, which records they hold and which rows the import wizard offers. The
 * tests change the sample's class tables with SQL and then ask again through the service. Item
 * classes and base data classes have separate ID ranges that overlap, so an ID means something
 * only together with its type.
 */
#include <gmock/gmock.h>

#include "common/platform/host_updates.h"
#include "dataservice/data_srv.h"
#include "dataservice/imp_and_exp.h"
#include "dataservice/pages.h"
#include "dataservice/wizard_rows.h"
#include "support/errors.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

class Classes : public SuiteFixture {
 protected:
  // Each line is the type and the ID, because the ID alone is ambiguous: 3 appears as both "1|3"
  // and "2|3".
  std::vector<std::string> Listed() {
    return TextsOf(clsDataSrv().GetExchangeObject(Props()), "FObjType,FItemClassID");
  }
  WizardRows WizardInfo(std::string_view type, std::int32_t id) {
    return WizardRows(clsImpAndExp().GetWizardInfo(Props(), type, id));
  }
};

TEST_F(Classes, OnlyExchangeableOnesAreListed) {
  // An asterisk hides a class only at the start of its name: 5 disappears, 8 stays. None of the
  // inserted rows may add an entry either.
  Run("Update t_ItemClass Set FName='*' + FName Where FItemClassID=5 "
      "Update t_ItemClass Set FName=FName + '*' Where FItemClassID=8 "
      "Update t_BaseDataItem Set FType=0 Where FItemClassID=130 "
      "Insert t_BaseDataItem Values (5,'050','a','t',1),(6,'5','b','t',1),(0,'000','c','t',1) "
      "Insert t_ExchangeInternalObj Values (1,'another')");
  EXPECT_THAT(Listed(), UnorderedElementsAre("1|1", "1|2", "1|3", "1|4", "1|8", "1|3001", "2|3",
                                             "2|20", "2|100", "2|105", "2|120", "5|3333"));
}

TEST_F(Classes, GoodsPropertiesAreListedOnlyWithMaterials) {
  Run("Update t_ItemClass Set FType=0 Where FItemClassID=4");
  EXPECT_THAT(Listed(), Not(testing::Contains("5|3333")));
  // The class type is restored in the same batch, so this time only the emptied
  // t_ExchangeInternalObj can account for the missing entry.
  Run("Update t_ItemClass Set FType=1 Where FItemClassID=4 Delete t_ExchangeInternalObj");
  EXPECT_THAT(Listed(), Not(testing::Contains("5|3333")));
}

TEST_F(Classes, ADatabaseWithoutBaseDataClassesIsNoAccountSet) {
  Run("Drop Table t_BaseDataItem");
  EXPECT_THAT([&] { Listed(); }, ThrowsError(errors::kNoAccountSet));
}

TEST_F(Classes, ADescriptionListsItsPropertiesByBehaviourThenID) {
  // FBehavior sorts before the ID, so this value moves FScale ahead of the properties without one.
  Run("Update t_BaseDataItemPropDesc Set FBehavior=9 "
      "Where FItemClassID=120 And FSQLColumnName='FScale'");
  const Dictionary detail = clsDataSrv().GetDetail(Props(), base_class::kCurrency);
  EXPECT_EQ(detail["FSQLTableName"], "t_Currency");
  const List& properties = detail["_PropDesc"].AsList();
  std::vector<std::string> columns;
  for (const Dictionary& property : properties) {
    columns.push_back(property["FSQLColumnName"].ToText());
  }
  ASSERT_THAT(columns, ElementsAre("FScale", "FNumber", "FName", "FExchangeRate", "FOperator",
                                   "FFixRate", "FDeleted"));
  EXPECT_EQ(properties[0].Count(), 26U);

  EXPECT_THAT([&] { clsDataSrv().GetDetail(Props(), 77); }, ThrowsError(errors::kRecordNotFound));
}

TEST_F(Classes, TheGoodsPropertyClassStandsForAllOfThem) {
  clsDataSrv service;
  // The one ID for goods properties expands to three classes, while an ordinary ID such as 3 gives
  // just its own.
  EXPECT_THAT(TextsOf(service.GetItemClassTable(Props(), item_class::kAuxProp), "FItemClassID"),
              UnorderedElementsAre("3002", "3003", "3004"));
  EXPECT_THAT(TextsOf(service.GetItemClassTable(Props(), 3), "FSQLTableName"),
              ElementsAre("t_Emp"));
}

TEST_F(Classes, TheIDQueryFiltersSortsAndLeavesDisabledRecordsOut) {
  // Joins the IDs in the order returned, so the sort is checked along with the filter.
  const auto ids = [&](std::int32_t id, const char* filter, const char* sort, bool disabled) {
    return Join(Rows(clsDataSrv().GetBaseDataID(Props(), id, filter, sort, disabled)), ",");
  };
  // A filter of blanks counts as none. In the next query 4 and 2 drop out, through the filter and
  // the exclusion of disabled records, and the double quotes around USD must work as text quotes.
  EXPECT_EQ(ids(base_class::kCurrency, " ", "FNumber", true), "4,3,1,2");
  EXPECT_EQ(ids(base_class::kCurrency, "FNumber<>\"USD\"", "FNumber", false), "3,1");
  EXPECT_EQ(ids(base_class::kAccount, "FParentID=15", "FNumber", false), "16,17");
  // Callers may write the alias "a." in the filter and the sort, so the query has to keep that
  // name for its main table.
  EXPECT_EQ(ids(base_class::kAuxData, "a.FTypeID=4", "a.FID", false), "1001,1002,1003");
  EXPECT_EQ(ids(base_class::kMeasureUnit, "FUnitGroupID=2", "FCoefficient", true), "5,4,7,6");
  EXPECT_EQ(ids(base_class::kVoucherGroup, "", "FGroupID", false), "1,2,3");
  EXPECT_EQ(ids(base_class::kSettleType, "", "FItemID desc", false), "3,2,1");

  // A class stored in t_User and an ID without a class both give an empty text instead of an
  // error.
  Run("Insert t_BaseDataItem Values (7,'007','a','t_User',1)");
  EXPECT_EQ(clsDataSrv().GetBaseDataID(Props(), 7, "", "", true), "");
  EXPECT_EQ(clsDataSrv().GetBaseDataID(Props(), 8, "", "", true), "");
}

TEST_F(Classes, WizardRowsFollowARenamedProperty) {
  Run("Update t_ItemPropDesc Set FName='型号' Where FItemClassID=4 And FSQLColumnName='FModel'");
  const WizardRows rows = WizardInfo(kItemType, item_class::kMaterial);
  ASSERT_NE(rows.OfField("fmodel"), nullptr);
  EXPECT_EQ(rows.OfField("fmodel")->FCaption, "型号");
  // The pointers are compared, not the captions: a search by caption, with blanks and line break
  // trimmed, must reach the very row that the field name finds.
  EXPECT_EQ(rows.OfCaption(" 型号\n"), rows.OfField("FModel"));
  EXPECT_NE(rows.OfField("FBarCode", 3), nullptr);
  EXPECT_EQ(rows.OfField("FBarCode", 4), nullptr);
}

TEST_F(Classes, WizardRowsGoByKindAndID) {
  // Both kinds have a class 3, and only the item class has a hire date, so the type has to choose
  // the table.
  EXPECT_NE(WizardInfo(kItemType, 3).OfField("FHireDate"), nullptr);
  EXPECT_EQ(WizardInfo(kBaseDataType, 3).OfField("FHireDate"), nullptr);
  EXPECT_NE(WizardInfo(kItemType, item_class::kAuxProp).OfField("FSubClass"), nullptr);
  EXPECT_EQ(WizardInfo(kInOutType, 0).All().size(), 4U);
  // An unknown ID gives no rows, but an unknown type is a wrong call and throws.
  EXPECT_THAT(WizardInfo(kItemType, 77).All(), IsEmpty());
  EXPECT_THAT([&] { WizardInfo("item", 3); },
              testing::Throws<Error>(testing::AllOf(
                  testing::Property("Number", &Error::Number, errors::kInvalidCall),
                  testing::Property("Description", &Error::Description, "未知的资料类型：item"))));
}

TEST_F(Classes, NoHomeCurrencyIsAnAnswerButAFailureIsNot) {
  EXPECT_EQ(clsImpAndExp().GetSysBWBInfo(Props()).sbwbName, "人民币");
  // Without the profile row the code is simply empty. The failure is set up last because a query
  // that fails must not look like this answer.
  Run("Delete t_SystemProfile Where FKey='FBWB'");
  EXPECT_EQ(clsImpAndExp().GetSysBWBInfo(Props()).sbwbCode, "");
  FailBatchesWith("FBWB");
  EXPECT_THROW(clsImpAndExp().GetSysBWBInfo(Props()), Error);
}

}  // namespace
}  // namespace tav::test
