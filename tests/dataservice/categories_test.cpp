/*
 * Checks how income and expense categories are listed, numbered and saved in an account set. Most
 * tests dump the account set, save through the fixture and compare the dumps, so a row written by
 * mistake shows as well as one that is absent. A save touches the category table, its entry table
 * and the counter in ICMaxNum, which must change together or not at all.
 */
#include <gmock/gmock.h>

#include "dataservice/imp_and_exp.h"
#include "dataservice/pages.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Categories : public SuiteFixture {
 protected:
  bool Save(const InOutCategory& category) {
    return clsImpAndExp().SaveInOutTypeInfo(Props(), category);
  }
  // All that saving `categories` changed; each save gives its result in turn.
  std::vector<std::string> ChangesOf(
      const std::vector<std::pair<InOutCategory, bool>>& categories) {
    const AccountSetDump before = Dump();
    // The saves run in order on one account set, so a later category can rely on a parent saved
    // before it.
    for (const auto& [category, saved] : categories) {
      EXPECT_EQ(Save(category), saved) << category.FNumber;
    }
    return Changes(before, Dump());
  }
};

TEST_F(Categories, AreListedWithoutTheRoots) {
  // Category 03 loses its account but must stay in the list, with a Null account number.
  Run("Update t_RP_InOutType Set FAcctId=0 Where FNumber='03'");
  EXPECT_THAT(
      TextsOf(clsImpAndExp().GetInOutTypeInfo(Props(), false), "FNumber,FParentID,AcctNumber"),
      ElementsAre("01|1|6001", "01.01|1|6051", "02|2|6602.01", "03|2|NULL"));
  EXPECT_EQ(clsImpAndExp().GetInOutTypeInfo(Props(), true).RecordCount(), 5);
}

TEST_F(Categories, TheFirstGetsID1000AndAChildNeedsItsParent) {
  SwitchTo(Books::kBlank);
  // The child is refused while its parent is absent and accepted once 01 is stored. The refused
  // save uses up no ID, as the stored ones are 1000 and 1001. The child refers to its parent by
  // number in FPreNumber; its FParentID stays the group, 1.
  EXPECT_THAT(ChangesOf({{{"01.01", "b", 1, 7, "01"}, false},
                         {{"01", "it's", 1, 6}, true},
                         {{"01.01", "b", 1, 7, "01"}, true}}),
              ElementsAre("+ ICMaxNum FTableName=t_RP_InOutType|FMaxNum=1001",
                          "+ t_RP_InOutType FID=1000|FNumber=01|FName=it's|FFullName=|FParentID=1|"
                          "FPreNumber=|FDetail=True|FAcctId=6|FClassTypeID=1000207|"
                          "FDiscontinued=False",
                          "+ t_RP_InOutType FID=1001|FNumber=01.01|FName=b|FFullName=|FParentID=1|"
                          "FPreNumber=01|FDetail=True|FAcctId=7|FClassTypeID=1000207|"
                          "FDiscontinued=False",
                          "+ t_RP_InOutTypeEntry FID=1000|FName=it's|FNumber=01",
                          "+ t_RP_InOutTypeEntry FID=1001|FName=b|FNumber=01.01"));
}

TEST_F(Categories, AKnownNumberTakesOnlyNameAndAccount) {
  // The other group and the unknown parent "gone" are ignored here, though that parent would stop
  // a new category.
  EXPECT_THAT(ChangesOf({{{"01.01", "new", 2, 7, "gone"}, true}}),
              ElementsAre("t_RP_InOutType FID=1001: FName 服务收入 → new; FAcctId 13 → 7",
                          "t_RP_InOutTypeEntry FID=1001: FName 服务收入 → new"));
}

TEST_F(Categories, IDsGoBeyond16BitsAndTheCounterIsMadeWhenMissing) {
  // With the counter gone, the next ID must come from the highest stored one: 40000 + 1. Asking
  // for it does not use it up, so the save below gets 40001 as well.
  Run("Update t_RP_InOutType Set FID=40000 Where FID=1004 Delete ICMaxNum");
  EXPECT_EQ(clsImpAndExp().GetMaxFID(Props()), 40001);
  EXPECT_THAT(ChangesOf({{{"09", "a", 2, 7}, true}}),
              ElementsAre("+ ICMaxNum FTableName=t_RP_InOutType|FMaxNum=40001",
                          "+ t_RP_InOutType FID=40001|FNumber=09|FName=a|FFullName=|FParentID=2|"
                          "FPreNumber=|FDetail=True|FAcctId=7|FClassTypeID=1000207|"
                          "FDiscontinued=False",
                          "+ t_RP_InOutTypeEntry FID=40001|FName=a|FNumber=09"));
}

TEST_F(Categories, AFailedInsertLeavesNoRowAndNoCount) {
  // This entry occupies the ID that the save would give its own entry, so the insert collides, and
  // the category and counter must be undone with it.
  Run("Insert t_RP_InOutTypeEntry Values (1005,'in the way','x')");
  const AccountSetDump before = Dump();
  EXPECT_THROW(Save({"09", "a", 2, 7}), Error);
  EXPECT_THAT(Changes(before, Dump()), IsEmpty());
}

TEST_F(Categories, AFailedLookupIsNoAnswer) {
  clsImpAndExp data;
  EXPECT_EQ(data.GetInOutTypeIDByNumber(Props(), "02"), 1002);
  // The quotes in the number must be taken as text; read as SQL, the condition would match other
  // rows. -1 means that no such number exists, which is why a failed query has to throw instead.
  EXPECT_EQ(data.GetInOutTypeIDByNumber(Props(), "x' or ''='"), -1);
  EXPECT_EQ(data.CheckInOutTypeInfo(Props(), "02"), 1);

  FailBatchesWith("t_RP_InOutType");
  EXPECT_THROW(data.GetInOutTypeIDByNumber(Props(), "02"), Error);
  EXPECT_THROW(data.CheckInOutTypeInfo(Props(), "02"), Error);
  EXPECT_THROW(data.GetMaxFID(Props()), Error);
}

}  // namespace
}  // namespace tav::test
