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
  std::vector<std::string> Stored(std::string_view number) {
    return Rows(
        Concat("Select t.FID,t.FName,e.FName,FParentID,FAcctId,FPreNumber From t_RP_InOutType t "
               "Left Join t_RP_InOutTypeEntry e On e.FID=t.FID Where t.FNumber='",
               number, "'"));
  }
  Value Counter() {
    return Scalar("Select FMaxNum From ICMaxNum Where FTableName='t_RP_InOutType'");
  }
};

TEST_F(Categories, AreListedWithoutTheRoots) {
  Run("Update t_RP_InOutType Set FAcctId=0 Where FNumber='03'");
  EXPECT_THAT(
      TextsOf(clsImpAndExp().GetInOutTypeInfo(Props(), false), "FNumber,FParentID,AcctNumber"),
      ElementsAre("01|1|6001", "01.01|1|6051", "02|2|6602.01", "03|2|NULL"));
  EXPECT_EQ(clsImpAndExp().GetInOutTypeInfo(Props(), true).RecordCount(), 5);
}

TEST_F(Categories, TheFirstGetsID1000AndAChildNeedsItsParent) {
  SwitchTo(Books::kBlank);
  EXPECT_FALSE(Save({"01.01", "b", 1, 7, "01"}));
  EXPECT_TRUE(Save({"01", "it's", 1, 6}));
  EXPECT_TRUE(Save({"01.01", "b", 1, 7, "01"}));
  EXPECT_THAT(Stored("01"), ElementsAre("1000|it's|it's|1|6|"));
  EXPECT_THAT(Stored("01.01"), ElementsAre("1001|b|b|1|7|01"));
  EXPECT_EQ(Counter(), 1001);
}

TEST_F(Categories, AKnownNumberTakesOnlyNameAndAccount) {
  EXPECT_TRUE(Save({"01.01", "new", 2, 7, "gone"}));
  EXPECT_THAT(Stored("01.01"), ElementsAre("1001|new|new|1|7|01"));
  EXPECT_EQ(Counter(), 1004);
}

TEST_F(Categories, IDsGoBeyond16BitsAndTheCounterIsMadeWhenMissing) {
  Run("Update t_RP_InOutType Set FID=40000 Where FID=1004 Delete ICMaxNum");
  EXPECT_EQ(clsImpAndExp().GetMaxFID(Props()), 40001);
  EXPECT_TRUE(Save({"09", "a", 2, 7}));
  EXPECT_EQ(Counter(), 40001);
}

TEST_F(Categories, AFailedInsertLeavesNoRowAndNoCount) {
  Run("Insert t_RP_InOutTypeEntry Values (1005,'in the way','x')");
  EXPECT_THROW(Save({"09", "a", 2, 7}), Error);
  EXPECT_THAT(Stored("09"), IsEmpty());
  EXPECT_EQ(Counter(), 1004);
}

TEST_F(Categories, AFailedLookupIsNoAnswer) {
  clsImpAndExp data;
  EXPECT_EQ(data.GetInOutTypeIDByNumber(Props(), "02"), 1002);
  EXPECT_EQ(data.GetInOutTypeIDByNumber(Props(), "x' or ''='"), -1);
  EXPECT_EQ(data.CheckInOutTypeInfo(Props(), "02"), 1);

  FailBatchesWith("t_RP_InOutType");
  EXPECT_THROW(data.GetInOutTypeIDByNumber(Props(), "02"), Error);
  EXPECT_THROW(data.CheckInOutTypeInfo(Props(), "02"), Error);
  EXPECT_THROW(data.GetMaxFID(Props()), Error);
}

}  // namespace
}  // namespace tav::test
