/*
 * Checks the import of customer contacts from a sheet: matching by name, the single main contact
 * of a customer, the numbering of new ones and the handling of rows that fail. Import() turns
 * short descriptions into the staged records, and ChangesOf() compares dumps taken before and
 * after. A cell can hold a text, be empty or be Null for a column that the sheet lacks, and the
 * last two have different effects. A refused row goes to the import log, while a disk that cannot
 * be written ends the whole import.
 */
#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "dataservice/pages.h"
#include "support/errors.h"
#include "support/power_cut.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// The defaults stand for a sheet that has every column but only a name filled in. Null in the last
// three fields stands for columns that are absent.
struct Contact {
  const char* customer;
  const char* name;
  Value is_main = false;
  Value mobile = "";
  Value others = "";  // Every other text: a column that the sheet lacks is staged as Null.
};

// A contact of 01.002 as an import adds it with its name alone: every other text empty.
std::string AddedContact(std::int32_t id, std::string_view name, bool is_main) {
  return Concat("+ t_Contact FID=", id, "|FItemID=103|FContact=", name,
                "|FDeptName=|FPosition=|FPhone=|FMobilePhone=|FFax=|FEmail=|FQQNum=|FPhoto=|"
                "FIsFirst=",
                is_main ? "True" : "False", "|FAddress=");
}

class Contacts : public SuiteFixture {
 protected:
  bool Import(const std::vector<Contact>& contacts) {
    std::vector<std::vector<Value>> rows;
    for (const auto& [customer, name, is_main, mobile, others] : contacts) {
      // The order must match the field list below: four values of their own, then `others` once
      // for each of the eight remaining columns.
      rows.push_back({customer, name, is_main, mobile, others, others, others, others, others,
                      others, others, others});
    }
    return clsDataSrv().InsertCustContact(
        RecordsOf("FNumber,FContact,FIsFirst,FMobilePhone,FDeptName,FPosition,FPhone,FFax,FEmail,"
                  "FQQNum,FPhoto,FAddress",
                  rows),
        Props());
  }
  // All that importing `contacts` changed.
  std::vector<std::string> ChangesOf(const std::vector<Contact>& contacts, bool written = true) {
    // `written` is the expected result of the import, which is false when a row failed and also
    // when there were none.
    const AccountSetDump before = Dump();
    EXPECT_EQ(Import(contacts), written);
    return Changes(before, Dump());
  }
};

TEST_F(Contacts, AKnownNameIsUpdatedAndOneContactIsMain) {
  // Both rows of 01.001 claim to be main and the last one wins, so contact 2 gains and loses the
  // mark within one import and shows no change of it. The first contact of 01.002 becomes main
  // though its row says False. Three new contacts move the counter from 3 to 6.
  EXPECT_THAT(ChangesOf({{"01.001", "孙丽", true, "1", "地址"},
                         {"01.001", "O'Hara", true, "2", "地址"},
                         {"01.002", "刘洋"},
                         {"01.002", "周平"}}),
              ElementsAre("ICMaxNum FTableName=t_Contact: FMaxNum 3 → 6",
                          "t_Contact FID=1: FIsFirst True → False",
                          "t_Contact FID=2: FDeptName 财务部 → 地址; FPosition 会计 → 地址; "
                          "FPhone NULL → 地址; FMobilePhone 13900139002 → 1; FFax NULL → 地址; "
                          "FEmail  → 地址; FQQNum NULL → 地址; FPhoto NULL → 地址; "
                          "FAddress NULL → 地址",
                          "+ t_Contact FID=4|FItemID=102|FContact=O'Hara|FDeptName=地址|"
                          "FPosition=地址|FPhone=地址|FMobilePhone=2|FFax=地址|FEmail=地址|"
                          "FQQNum=地址|FPhoto=地址|FIsFirst=True|FAddress=地址",
                          AddedContact(5, "刘洋", true), AddedContact(6, "周平", false)));
  EXPECT_THAT(ChangesOf({}, false), IsEmpty());
}

TEST_F(Contacts, AnEmptyCellClearsAStoredTextAndAColumnThatTheSheetLacksKeepsIt) {
  const struct {
    Contact row;
    std::vector<std::string> changes;
  } cases[] = {
      {{"01.001", "孙丽", true, "", ""},
       {"t_Contact FID=1: FIsFirst True → False",
        "t_Contact FID=2: FDeptName 财务部 → ; FPosition 会计 → ; FPhone NULL → ; "
        "FMobilePhone 13900139002 → ; FFax NULL → ; FQQNum NULL → ; FPhoto NULL → ; "
        "FIsFirst False → True; FAddress NULL → "}},
      {{"01.001", "孙丽", Value::Null(), Value::Null(), Value::Null()}, {}},
      {{"02.001", "Sean O'Neil", Value::Null(), "139", "甲"},
       {"t_Contact FID=3: FDeptName  → 甲; FPosition Owner → 甲; FPhone NULL → 甲; "
        "FMobilePhone  → 139; FFax NULL → 甲; FEmail sean@example.com → 甲; FQQNum NULL → 甲; "
        "FPhoto NULL → 甲; FAddress NULL → 甲"}},
      {{"01.002", "新", Value::Null(), Value::Null(), Value::Null()},
       {"ICMaxNum FTableName=t_Contact: FMaxNum 3 → 4", AddedContact(4, "新", true)}},
  };
  // The cases build on each other: the second row names the contact that the first has just made
  // main, and its Nulls must leave that mark and every text alone. FEmail is missing from the
  // first list because it was already empty, whereas NULL to empty counts as a change.
  for (const auto& [row, changes] : cases) {
    EXPECT_THAT(ChangesOf({row}), ElementsAreArray(changes)) << row.name;
  }
}

TEST_F(Contacts, ANewIDLiesAboveTheCounterAndEveryContact) {
  // Without a counter the highest stored ID decides, 3 + 1 = 4. A counter above every contact
  // wins, giving 70001, which also does not fit in 16 bits.
  Run("Delete ICMaxNum");
  EXPECT_THAT(ChangesOf({{"01.002", "a"}}),
              ElementsAre("+ ICMaxNum FTableName=t_Contact|FMaxNum=4", AddedContact(4, "a", true)));
  Run("Update ICMaxNum Set FMaxNum=70000");
  EXPECT_THAT(ChangesOf({{"01.002", "b"}}),
              ElementsAre("ICMaxNum FTableName=t_Contact: FMaxNum 70000 → 70001",
                          AddedContact(70001, "b", false)));
}

TEST_F(Contacts, ACustomerLeftWithoutAMainContactGetsItsLowestID) {
  // The customer's contacts 9, 4 and 7 are stored in this order, and `stored_main` names the main
  // one among them.
  const struct {
    const char* stored_main;
    Contact row;
    std::vector<std::string> changes;
  } cases[] = {
      {"",
       {"01.002", "丁"},
       {"t_Contact FID=4: FIsFirst False → True", AddedContact(10, "丁", false)}},
      {"", {"01.002", "丙"}, {"t_Contact FID=4: FIsFirst False → True"}},
      {"丙", {"01.002", "甲"}, {}},
      {"丙",
       {"01.002", "丙"},
       {"t_Contact FID=4: FIsFirst False → True", "t_Contact FID=7: FIsFirst True → False"}},
      {"甲",
       {"01.002", "丙", true},
       {"t_Contact FID=7: FIsFirst False → True", "t_Contact FID=9: FIsFirst True → False"}},
  };
  for (const auto& [stored_main, row, changes] : cases) {
    // Each case rebuilds the customer's contacts. They are inserted as 9, 4, 7, so that taking the
    // first stored row, 9, would not pass for taking the lowest ID, 4.
    Run("Delete t_Contact Where FItemID=103\r\n"
        "Insert t_Contact(FID,FItemID,FContact,FDeptName,FPosition,FPhone,FMobilePhone,FFax,"
        "FEmail,FQQNum,FPhoto,FIsFirst,FAddress) Values "
        "(9,103,'甲','','','','','','','','',0,''),(4,103,'乙','','','','','','','','',0,''),"
        "(7,103,'丙','','','','','','','','',0,'')");
    // An empty `stored_main` matches no contact and leaves the customer without a main one.
    Run(Concat("Update t_Contact Set FIsFirst=1 Where FItemID=103 And FContact='", stored_main,
               '\''));
    const AccountSetDump before = Dump();
    ASSERT_TRUE(Import({row})) << row.name;
    // The counter is left out because only the case that adds a contact moves it. There the new ID
    // is 10, one above the highest contact.
    EXPECT_THAT(Changes(before, Dump(), {"ICMaxNum.FMaxNum"}), ElementsAreArray(changes))
        << stored_main << ' ' << row.name;
  }
}

TEST_F(Contacts, ARowThatFailsIsLoggedLeavesNothingAndLetsTheNextIn) {
  EXPECT_THAT(
      ChangesOf({{"77", "a"}, {"01.002", "b", true, "1234567890123456"}, {"01.002", "c"}}, false),
      ElementsAre("ICMaxNum FTableName=t_Contact: FMaxNum 3 → 4", AddedContact(4, "c", true)));
  EXPECT_THAT(desktop.import_log.Lines(),
              ElementsAre("客户(77)的联系人(a)引入不成功：该客户不存在",
                          HasSubstr("客户(01.002)的联系人(b)引入不成功：")));
}

// Bases are constructed in the order listed, so the disk is already watched when the fixture sets
// up its account set, and it is released after the fixture is gone.
class ContactsOnADisk : public WatchedDisk, public Contacts {};

// A full disk is no fault of the contact that it meets, and the contacts after it have no chance.
TEST_F(ContactsOnADisk, AnAccountSetThatCannotWriteEndsThemInPlaceOfRefusingOne) {
  const AccountSetDump before = Dump();
  power_cut.disk_full = true;
  EXPECT_THAT(
      [&] {
        Import({{"01.001", "孙丽"}, {"01.002", "周平"}});
      },
      ThrowsError(errors::kDiskFull, "EmbeddedDatabase", "磁盘已满，无法写入账套。"));
  // The empty log shows that the first contact was not refused on its own account, and the dump,
  // taken with the disk writable again, that nothing of it stayed.
  power_cut.disk_full = false;
  EXPECT_THAT(desktop.import_log.Lines(), IsEmpty());
  EXPECT_THAT(Changes(before, Dump()), IsEmpty());
}

}  // namespace
}  // namespace tav::test
