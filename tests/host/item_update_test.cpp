/*
 * Creates, changes and refuses items and their pictures through ItemUpdate, and judges the outcome
 * mostly by comparing two dumps of the account set. A dump is taken, the call is made, and the
 * differences must equal the listed rows and fields, so an unexpected side effect fails just as a
 * missing write does. An item has a row in t_Item, which holds its place in the tree, and a detail
 * item normally has a second one in the table of its class, which is why many expectations name
 * both. Expected ids and parents come from the fixture's data, so changing that data shifts them.
 */
#include <atomic>
#include <thread>

#include <gmock/gmock.h>

#include "adapters/tsql/embedded_database.h"
#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "common/schema.h"
#include "host/suite.h"
#include "support/errors.h"
#include "support/suite_fixture.h"

namespace tav::host {
namespace {

using item_class::kCustomer;
using item_class::kMaterial;
using test::AccountSetDump;
using test::ThrowsError;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ItemUpdateTest : public test::SuiteFixture {
 protected:
  // A row that is just complete enough to create a material: FUNDetail 0 makes it a detail item,
  // and the units are there because a material without them is refused.
  static Dictionary Material(std::string_view number) {
    return {{"FNumber", number},
            {"FName", "新品"},
            {"FUNDetail", 0},
            {"FUnitGroupID", 1},
            {"FUnitID", 1}};
  }

  // GoogleTest builds a new fixture for each test, so this object is shared by the calls of one
  // test but not between tests.
  std::unique_ptr<ItemUpdate> items = CreateObject<ItemUpdate>();
};

TEST_F(ItemUpdateTest, WritesAnItemIntoItsTreeAndItsClassTable) {
  AccountSetDump before = Dump();
  // The name holds a quote and a second statement, so it arrives intact only if it is written as
  // data. The given FParentID of 7 is not used: the number 01.009 puts the item below 01, which
  // has the id 101, at level 2.
  const std::int32_t id = items->Create(Props(), kCustomer,
                                        {{"FNumber", "01.009"},
                                         {"FName", "L'Oie'; DROP TABLE t_Item --"},
                                         {"FDetail", "True"},
                                         {"FUNDetail", 0},
                                         {"FParentID", 7},
                                         {"FCreditLimit", 1234.5},
                                         {"F_101", "C"}});
  // The expected rows below repeat this id, so the test stops here if it differs.
  ASSERT_EQ(id, 904);
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("+ t_Item FItemID=904|FItemClassID=1|FNumber=01.009|"
                  "FName=L'Oie'; DROP TABLE t_Item --|FParentID=101|FLevel=2|"
                  "FFullName=国内客户_L'Oie'; DROP TABLE t_Item --|FDetail=True|FLocked=False|"
                  "FDeleted=False",
                  "+ t_Organization FItemID=904|FNumber=01.009|FName=L'Oie'; DROP TABLE t_Item --|"
                  "FHelpCode=|FShortName=|FRegionID=0|FOfficeAddress=|FTelephone=|FTaxNumber=|"
                  "FCurrencyID=0|FSettleID=0|FDepartmentID=0|FEmpID=0|FAcctID=0|"
                  "FCreditLimit=1234.5|FNote=|FDeleted=False|F_101=C"));

  before = Dump();
  // The new number moves the item: its parent goes from 101 to 105, and the full name is rebuilt
  // from the new parent's name. FLevel stays 2 and so is not listed. Number, name and FDeleted are
  // kept in both tables and have to change in both.
  items->Update(Props(), id, {{"FNumber", "02.009"}, {"FName", "鹅"}, {"FDeleted", true}});
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_Item FItemID=904: FNumber 01.009 → 02.009; "
                          "FName L'Oie'; DROP TABLE t_Item -- → 鹅; FParentID 101 → 105; "
                          "FFullName 国内客户_L'Oie'; DROP TABLE t_Item -- → 海外客户_鹅; "
                          "FDeleted False → True",
                          "t_Organization FItemID=904: FNumber 01.009 → 02.009; "
                          "FName L'Oie'; DROP TABLE t_Item -- → 鹅; FDeleted False → True"));
}

TEST_F(ItemUpdateTest, RenamingAGroupRenamesItsOwnBranchOnly) {
  const AccountSetDump before = Dump();
  // Only a detail item can be disabled.
  items->Update(Props(), 405, {{"FName", "名茶"}, {"FUNDetail", 1}, {"FDeleted", true}});
  // A full name is the path of names joined by underscores, so the four items below 405 change in
  // their first part only and keep their own FName. For 406, 茶叶_散茶 becomes 名茶_散茶.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("t_Item FItemID=405: FName 茶叶 → 名茶; FFullName 茶叶 → 名茶",
                  "t_Item FItemID=406: FFullName 茶叶_散茶 → 名茶_散茶",
                  "t_Item FItemID=407: FFullName 茶叶_散茶_西湖龙井 → 名茶_散茶_西湖龙井",
                  "t_Item FItemID=408: FFullName 茶叶_散茶_安溪铁观音 → 名茶_散茶_安溪铁观音",
                  "t_Item FItemID=409: FFullName 茶叶_龙井礼盒 → 名茶_龙井礼盒"));
}

TEST_F(ItemUpdateTest, OnlyDetailItemsHaveARowInTheClassTable) {
  AccountSetDump before = Dump();
  // FUNDetail is the opposite of FDetail: 1 makes a group. A group has no row in t_ICItem, so
  // there is nowhere to keep the FModel given here.
  const std::int32_t id =
      items->Create(Props(), kMaterial,
                    {{"FNumber", "05"}, {"FName", "新品"}, {"FUNDetail", 1}, {"FModel", "x"}});
  ASSERT_EQ(id, 904);
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_Item FItemID=904|FItemClassID=4|FNumber=05|FName=新品|FParentID=0|"
                          "FLevel=1|FFullName=新品|FDetail=False|FLocked=False|FDeleted=False"));

  // Serves for both the row that appears and the row that goes. FModel is empty because the x
  // passed for the group was not kept; fields that were not given start as empty, zero or False.
  const std::string material =
      "t_ICItem FItemID=904|FNumber=05|FName=新品|FHelpCode=|FModel=|FErpClsID=0|FCategoryID=0|"
      "FAuxClassID=0|FUnitGroupID=1|FUnitID=1|FOrderUnitID=0|FSaleUnitID=0|FProductUnitID=0|"
      "FStoreUnitID=0|FSecUnitID=0|FSecCoefficient=0|FSource=0|FDefaultLoc=0|FSPID=0|"
      "FOrderRector=0|FLowLimit=0|FHighLimit=0|FSecInv=0|FOrderPrice=0|FSalePrice=0|FPlanPrice=0|"
      "FProfitRate=0|FTaxRate=0|FPOHighPrice=0|FPOHghPrcMnyType=0|FWWHghPrc=0|"
      "FWWHghPrcMnyType=0|FSOLowPrc=0|FSOLowPrcMnyType=0|FIsSale=False|FISKFPeriod=False|"
      "FKFPeriod=0|FStockTime=False|FBatchManager=False|FBatchCreate=False|FTrack=0|FAcctID=0|"
      "FSaleAcctID=0|FCostAcctID=0|FNote=|FDeleted=False";
  before = Dump();
  items->Update(Props(), id, Material("05"));
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ " + material, "t_Item FItemID=904: FDetail False → True"));
  before = Dump();
  // Turning the item back into a group deletes its class row with the data in it, while the t_Item
  // row and its id stay. The item is not in use, otherwise this would be refused, as it is for 402
  // below.
  items->Update(Props(), id, {{"FUNDetail", 1}});
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("- " + material, "t_Item FItemID=904: FDetail True → False"));
}

TEST_F(ItemUpdateTest, AnItemGainsItsRowWhenItsClassGetsATableAfterIt) {
  // Taking the table name away during the create leaves a detail item that has no class row. The
  // name is put back before the dump, so neither statement shows among the changes.
  Run("UPDATE t_ItemClass SET FSQLTableName = '' WHERE FItemClassID = 3001");
  const std::int32_t id =
      items->Create(Props(), 3001, {{"FNumber", "03"}, {"FName", "新项目"}, {"FUNDetail", 0}});
  Run("UPDATE t_ItemClass SET FSQLTableName = 't_Item_3001' WHERE FItemClassID = 3001");

  const AccountSetDump before = Dump();
  // The update finds no class row to change and has to insert one. It fills the two given columns
  // and leaves the others NULL.
  items->Update(Props(), id, {{"FHelpCode", "XJ"}, {"F_101", 7}});
  EXPECT_THAT(ChangesSince(before),
              ElementsAre(Concat("+ t_Item_3001 FItemID=", id,
                                 "|FHelpCode=XJ|F_101=7|F_102=NULL|F_103=NULL|F_104=NULL")));
}

TEST_F(ItemUpdateTest, RefusalsLeaveEverythingAsItWas) {
  // The creates fail because 01.001 is taken, 07 does not exist, 01.001 is a detail item and
  // cannot be a parent, 01..1 has a gap between its dots, and the units are missing. The updates
  // fail on a text that is too long, a number that is taken, items that are in use, locked or have
  // children, and an id that does not exist.
  const struct {
    std::int32_t id;  // 0 to create.
    Dictionary row;
    std::int32_t error;
    std::string_view text;
  } cases[] = {
      {0, Material("01.001"), errors::kRecordExists, "01.001已经存在"},
      {0, Material("07.001"), errors::kIncompleteData, "Parent = 07"},
      {0, Material("01.001.1"), errors::kIncompleteData, "明细项目"},
      {0, Material("01..1"), errors::kIncompleteData, "格式"},
      {0, {{"FNumber", "09"}, {"FName", "甲"}}, errors::kIncompleteData, "计量单位"},
      {403, {{"FName", "甲"}, {"FModel", std::string(256, 'x')}}, errors::kValueTooLong, ""},
      {403, {{"FNumber", "01.001"}}, errors::kRecordExists, ""},
      {402, {{"FUNDetail", 1}}, errors::kRecordInUse, "01.001已经使用"},
      {402, {{"FNumber", "01.009"}}, errors::kRecordInUse, ""},
      {404, {{"FName", "甲"}}, errors::kRecordInUse, "锁定"},
      {401, Material("01"), errors::kUnspecified, "有下级"},
      {401, {{"FNumber", "08"}}, errors::kUnspecified, "有下级"},
      {999, {{"FName", "甲"}}, errors::kRecordNotFound, ""},
  };
  const AccountSetDump before = Dump();
  for (const auto& c : cases) {
    // Held as a function because it runs twice per case, once for each matcher. The second run
    // must fail like the first, which it could not do if the first had stored its row.
    const auto write = [&] {
      // Create returns an id and Update returns nothing; the cast gives both branches the type
      // void, as the conditional operator demands.
      c.id == 0 ? void(items->Create(Props(), kMaterial, c.row))
                : items->Update(Props(), c.id, c.row);
    };
    // The pointer difference is the index of the case, counted from 0.
    EXPECT_THAT(write, ThrowsError(c.error)) << "case " << &c - cases;
    EXPECT_THAT(write, testing::ThrowsMessage<Error>(HasSubstr(c.text))) << "case " << &c - cases;
  }
  EXPECT_THAT([&] { items->Create(Props(), 3002, Material("09")); },
              ThrowsError(errors::kIncompleteData));
  // A single comparison after the last refusal is enough, since a partial write by an earlier one
  // would still show.
  EXPECT_THAT(test::Changes(before, Dump()), IsEmpty());
}

TEST_F(ItemUpdateTest, ACreateIsAllOrNothingWhicheverBatchFails) {
  const AccountSetDump before = Dump();
  std::int32_t failing = 0;
  // The first round fails batch 1, the second batch 2, and so on, until the chosen number lies
  // beyond what a create needs. A create of five batches would fail five times and succeed in the
  // sixth round, so the test need not know the count.
  for (bool written = false; !written;) {
    // Runs before the next fault is set, so it sees what the previous failure left behind.
    ASSERT_THAT(test::Changes(before, Dump()), IsEmpty()) << "batch " << failing;
    FailBatchNumber(++failing);
    try {
      // Uses a new object in each round, so that nothing remembered by a failed one can affect the
      // next.
      written = CreateObject<ItemUpdate>()->Create(Props(), kMaterial, Material("01.009")) > 0;
    } catch (const Error& error) {
      // Another error, such as a number that already exists, would come back in later rounds too;
      // the assertion leaves the test instead of looping on.
      ASSERT_EQ(error.Description(), kFault);
    }
  }
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_ICItem WHERE FNumber = '01.009'"), Value(1));
}

TEST_F(ItemUpdateTest, TakesUpCustomPropertiesOfMaterialsAddedMeanwhile) {
  // Makes the object work with materials before the new columns exist. If it kept the columns from
  // this first use, the update below would miss them.
  items->Create(Props(), kMaterial, Material("08"));
  Run("INSERT t_ItemPropDesc (FItemClassID, FPropID, FSQLColumnName, FName, FPrecision, FSrcTable)"
      " VALUES (4, 101, 'F_101', '易碎', 1, ''), (4, 102, 'F_102', '质检员', 4, 't_Item'),"
      " (4, 103, 'F_103', '上市', 20, '')"
      " ALTER TABLE t_ICItemCustom ADD F_101 varchar(1) ALTER TABLE t_ICItemCustom ADD F_102 int");
  // Has to run after F_101 and F_102 are added and before F_103, so that the procedures know the
  // first two columns and not the third.
  Run("EXEC SP_CREATE_ICItem_VIEW EXEC SP_CREATE_ICItem_TRIGGER");
  // For the third, the procedures have not run.
  Run("ALTER TABLE t_ICItemCustom ADD F_103 varchar(20)");
  const Dictionary detail = CreateObject<ItemClassInfo>()->GetDetail(Props(), kMaterial);
  EXPECT_EQ(detail["_PropDesc"].AsList().back()["FName"], Value("上市"));

  const AccountSetDump before = Dump();
  // Stores one value of each kind: true becomes 1 in a varchar(1), 301 goes into an int column,
  // and the date becomes the padded text 2024-05-06.
  items->Update(Props(), 403, {{"F_101", true}, {"F_102", 301}, {"F_103", *ParseDate("2024-5-6")}});
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_ICItem FItemID=403: F_101 NULL → 1; F_102 NULL → 301; "
                          "F_103 NULL → 2024-05-06"));
}

TEST_F(ItemUpdateTest, StoresDatesAndTakesTheEmptyOneForNone) {
  const AccountSetDump before = Dump();
  items->Update(Props(), 304,
                {{"FHireDate", *ParseDate("2020-2-3 4:05")},
                 {"FLeaveDate", kEmptyDate},
                 {"FBirthday", Value()}});  // No value at all keeps the stored one.
  // The time of day is kept and gains its seconds, 4:05 becoming 04:05:00. FBirthday must not
  // appear here at all.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_Emp FItemID=304: FHireDate 2019-02-25 → 2020-02-03 04:05:00; "
                          "FLeaveDate 2023-12-31 → NULL"));
}

TEST_F(ItemUpdateTest, TwoWritersAtOnceStoreEachRecordOnce) {
  constexpr std::int32_t kCount = 100;
  std::atomic<std::int32_t> refused = 0;
  const auto import = [&] {
    // Each thread opens the account set and logs on for itself, so the two writers share the
    // stored data but neither connection nor component.
    const auto database = tsql::EmbeddedDatabase::Open(AccountSetPath(), code_page);
    Suite suite(*database, files, {});
    // A failed assertion leaves only this function, not the test; the counts at the end then fail.
    ASSERT_TRUE(suite.LogOn(1));
    const auto component = suite.Objects().Create(ItemUpdate::kProgID);
    for (std::int32_t i = 0; i < kCount; ++i) {
      try {
        // Both threads run through the same numbers, 01.x0 to 01.x99, so they compete for each
        // one.
        dynamic_cast<ItemUpdate&>(*component)
            .Create(suite.PropsString(), kMaterial, Material(Concat("01.x", i)));
      } catch (const Error& error) {
        EXPECT_EQ(error.Number(), errors::kRecordExists) << error.what();
        ++refused;
      }
    }
  };
  {
    // A jthread joins when it is destroyed, so the end of this block waits for both writers. The
    // counts must not be read before that.
    const std::jthread first(import);
    const std::jthread second(import);
  }
  // Two threads make 200 attempts at 100 numbers: one create of each number succeeds and the other
  // is refused.
  EXPECT_EQ(refused, kCount);
  // The join on id and number counts an item only if both of its rows were stored and agree.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_Item i JOIN t_ICItem m ON m.FItemID = i.FItemID"
                   " AND m.FNumber = i.FNumber WHERE i.FName = '新品'"),
            Value(kCount));
}

TEST_F(ItemUpdateTest, APictureThatTwoImportsAddIsStoredOnce) {
  const AccountSetDump before = Dump();
  // The first two files differ in name but not in content; the third shares its name with the
  // first but not its content.
  const std::string first = folder.Write("1.gif", "a");
  const std::string second = folder.Write("2.gif", "a");
  const std::string namesake = folder.Write("other/1.gif", "b");
  items->SetItemPicture(Props(), first, 409);
  for (const std::string& file : {second, first, second, namesake}) {
    items->SetItemPicture(Props(), file, 403);
  }
  // Five calls take the ids 4 to 8, and 5 is gone: the repeated 2.gif replaced its earlier row and
  // became 7. A picture counts as the same only if item, name and content agree, so 409 keeps its
  // own 1.gif, and 403 holds two files of that name.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_UploadPictures FID=4|FItemID=409|FFileName=1.gif|"
                          "FFileStreamData=61|FFileStreamSmallData=61|FFileKey=NULL|FSrc=NULL",
                          "+ t_UploadPictures FID=6|FItemID=403|FFileName=1.gif|"
                          "FFileStreamData=61|FFileStreamSmallData=61|FFileKey=NULL|FSrc=NULL",
                          "+ t_UploadPictures FID=7|FItemID=403|FFileName=2.gif|"
                          "FFileStreamData=61|FFileStreamSmallData=61|FFileKey=NULL|FSrc=NULL",
                          "+ t_UploadPictures FID=8|FItemID=403|FFileName=1.gif|"
                          "FFileStreamData=62|FFileStreamSmallData=62|FFileKey=NULL|FSrc=NULL"));
}

TEST_F(ItemUpdateTest, APictureWaitsUntilItsFileIsUploaded) {
  // The length is given because the text holds a zero byte, at which it would otherwise end. The
  // quote and the byte FF test that binary data passes through SQL unchanged.
  const std::string bytes("GIF\0\xFF'", 6);
  AccountSetDump before = Dump();
  items->SetItemPicture(Props(), folder.Write("袋's.gif", bytes), 403);
  // An unknown item is refused without a row, so the dump below shows only the picture of 403.
  EXPECT_THAT([&] { items->SetItemPicture(Props(), folder.Path("袋's.gif"), 999); },
              ThrowsError(errors::kRecordNotFound));
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_UploadPictures FID=4|FItemID=403|FFileName=袋's.gif|"
                          "FFileStreamData=47494600FF27|FFileStreamSmallData=47494600FF27|"
                          "FFileKey=NULL|FSrc=NULL"));
  constexpr std::string_view kPicture = "SELECT * FROM t_UploadPictures WHERE FItemID = 403";

  std::string reason;
  // Lets writing fail for the picture file. The upload must then return false with a reason and
  // leave the row as it was, so that it can be tried again.
  files.disk_full = [](std::string_view path) { return path.ends_with(".gif"); };
  before = Dump();
  EXPECT_FALSE(items->UploadItemPictures(Props(), reason, 403));
  EXPECT_NE(reason, "");
  EXPECT_THAT(ChangesSince(before), IsEmpty());

  files.disk_full = nullptr;
  EXPECT_TRUE(items->UploadItemPictures(Props(), reason, 403));
  // The uploaded file is named after the FID and the old extension, so the quote and the Chinese
  // character of the original name do not reach the path.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre(Concat("t_UploadPictures FID=4: FFileKey NULL → 4.gif; FSrc NULL → ",
                                 UploadFolder(), "/4.gif")));
  EXPECT_EQ(files.ReadFile(Query(kPicture)["FSrc"].ToText()), bytes);
  // Also shows that the failed attempt left no partial file behind.
  EXPECT_EQ(files.ListFiles(UploadFolder()).size(), 1);
  EXPECT_THAT(Rows("SELECT FItemID FROM t_UploadPictures WHERE FFileKey <> ''"),
              ElementsAre("403"));
}

}  // namespace
}  // namespace tav::host
