#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "dataservice/pages.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Contact {
  const char* customer;
  const char* name;
  bool is_main = false;
  const char* mobile = "";
};

class Contacts : public SuiteFixture {
 protected:
  bool Import(const std::vector<Contact>& contacts) {
    std::vector<std::vector<Value>> rows;
    for (const auto& [customer, name, is_main, mobile] : contacts) {
      rows.push_back({customer, name, is_main, mobile, "", "", "", "", "", "", "", "地址"});
    }
    return clsDataSrv().InsertCustContact(
        RecordsOf("FNumber,FContact,FIsFirst,FMobilePhone,FDeptName,FPosition,FPhone,FFax,FEmail,"
                  "FQQNum,FPhoto,FAddress",
                  rows),
        Props());
  }
  std::vector<std::string> Of(std::int32_t customer) {
    return Rows(Concat("Select FID,FContact,FIsFirst,FMobilePhone From t_Contact Where FItemID=",
                       customer, " Order By FID"));
  }
  Value Counter() { return Scalar("Select FMaxNum From ICMaxNum Where FTableName='t_Contact'"); }
};

TEST_F(Contacts, AKnownNameIsUpdatedAndOneContactIsMain) {
  EXPECT_TRUE(Import({{"01.001", "孙丽", true, "1"},
                      {"01.001", "O'Hara", true, "2"},
                      {"01.002", "刘洋"},
                      {"01.002", "周平"}}));
  EXPECT_THAT(Of(102),
              ElementsAre("1|刘洋|False|13900139001", "2|孙丽|False|1", "4|O'Hara|True|2"));
  EXPECT_THAT(Of(103), ElementsAre("5|刘洋|True|", "6|周平|False|"));
  EXPECT_EQ(Counter(), 6);
  EXPECT_FALSE(Import({}));
}

TEST_F(Contacts, ANewIDLiesAboveTheCounterAndEveryContact) {
  Run("Delete ICMaxNum");
  Import({{"01.002", "a"}});
  Run("Update ICMaxNum Set FMaxNum=70000");
  Import({{"01.002", "b"}});
  EXPECT_THAT(Of(103), ElementsAre("4|a|True|", "70001|b|False|"));
}

TEST_F(Contacts, ACustomerLeftWithoutAMainContactGetsItsLowestID) {
  // The customer's contacts 9, 4 and 7 are stored in this order, and `stored_main` names the main
  // one among them.
  const struct {
    const char* stored_main;
    Contact row;
    const char* main_after;
  } cases[] = {
      {"", {"01.002", "丁"}, "4"},
      {"", {"01.002", "丙"}, "4"},
      {"丙", {"01.002", "甲"}, "7"},
      {"丙", {"01.002", "丙"}, "4"},  // The main contact itself is no longer main.
      {"甲", {"01.002", "丙", true}, "7"},
  };
  for (const auto& [stored_main, row, main_after] : cases) {
    Run("Delete t_Contact Where FItemID=103\r\n"
        "Insert t_Contact(FID,FItemID,FContact,FIsFirst) Values "
        "(9,103,'甲',0),(4,103,'乙',0),(7,103,'丙',0)");
    Run(Concat("Update t_Contact Set FIsFirst=1 Where FItemID=103 And FContact='", stored_main,
               '\''));
    ASSERT_TRUE(Import({row})) << row.name;
    EXPECT_THAT(Rows("Select FID From t_Contact Where FItemID=103 And FIsFirst=1"),
                ElementsAre(main_after))
        << row.name;
  }
}

TEST_F(Contacts, ARowThatFailsIsLoggedLeavesNothingAndLetsTheNextIn) {
  EXPECT_FALSE(Import({{"77", "a"}, {"01.002", "b", true, "1234567890123456"}, {"01.002", "c"}}));
  EXPECT_THAT(desktop.import_log.Lines(),
              ElementsAre("客户(77)的联系人(a)引入不成功：该客户不存在",
                          HasSubstr("客户(01.002)的联系人(b)引入不成功：")));
  EXPECT_THAT(Of(103), ElementsAre("4|c|True|"));
}

}  // namespace
}  // namespace tav::test
