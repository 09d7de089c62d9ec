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
using test::ThrowsError;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ItemUpdateTest : public test::SuiteFixture {
 protected:
  static Dictionary Material(std::string_view number) {
    return {{"FNumber", number},
            {"FName", "新品"},
            {"FUNDetail", 0},
            {"FUnitGroupID", 1},
            {"FUnitID", 1}};
  }
  auto Snapshot() {
    return std::vector{Rows("SELECT * FROM t_Item"), Rows("SELECT * FROM t_ICItem")};
  }

  std::unique_ptr<ItemUpdate> items = CreateObject<ItemUpdate>();
};

TEST_F(ItemUpdateTest, WritesAnItemIntoItsTreeAndItsClassTable) {
  const std::int32_t id = items->Create(Props(), kCustomer,
                                        {{"FNumber", "01.009"},
                                         {"FName", "L'Oie'; DROP TABLE t_Item --"},
                                         {"FDetail", "True"},
                                         {"FUNDetail", 0},
                                         {"FParentID", 7},
                                         {"FCreditLimit", 1234.5},
                                         {"F_101", "C"}});
  const std::string stored = Concat(
      "SELECT i.FParentID, i.FLevel, i.FFullName, i.FDeleted, c.FName, c.FDeleted, c.FCreditLimit,"
      " c.F_101 FROM t_Item i JOIN t_Organization c ON c.FItemID = i.FItemID WHERE i.FItemID = ",
      id);
  EXPECT_THAT(Rows(stored), ElementsAre("101|2|国内客户_L'Oie'; DROP TABLE t_Item --|False|"
                                        "L'Oie'; DROP TABLE t_Item --|False|1234.5|C"));

  items->Update(Props(), id, {{"FNumber", "02.009"}, {"FName", "鹅"}, {"FDeleted", true}});
  EXPECT_THAT(Rows(stored), ElementsAre("105|2|海外客户_鹅|True|鹅|True|1234.5|C"));
}

TEST_F(ItemUpdateTest, RenamingAGroupRenamesItsOwnBranchOnly) {
  items->Update(Props(), 405, {{"FName", "名茶"}, {"FUNDetail", 1}});
  EXPECT_THAT(
      Rows("SELECT FFullName FROM t_Item WHERE FItemID IN (106, 402, 407, 409) ORDER BY FItemID"),
      ElementsAre("海外客户_O'Neil Trading", "服装_纯棉T恤", "名茶_散茶_西湖龙井",
                  "名茶_龙井礼盒"));
}

TEST_F(ItemUpdateTest, OnlyDetailItemsHaveARowInTheClassTable) {
  const std::int32_t id =
      items->Create(Props(), kMaterial,
                    {{"FNumber", "05"}, {"FName", "新品"}, {"FUNDetail", 1}, {"FModel", "x"}});
  const std::string own_row = Concat("SELECT FNumber FROM t_ICItem WHERE FItemID = ", id);
  EXPECT_THAT(Rows(own_row), IsEmpty());
  items->Update(Props(), id, Material("05"));
  EXPECT_THAT(Rows(own_row), ElementsAre("05"));
  items->Update(Props(), id, {{"FUNDetail", 1}});
  EXPECT_THAT(Rows(own_row), IsEmpty());
}

TEST_F(ItemUpdateTest, AnItemGainsItsRowWhenItsClassGetsATableAfterIt) {
  Run("UPDATE t_ItemClass SET FSQLTableName = '' WHERE FItemClassID = 3001");
  const std::int32_t id =
      items->Create(Props(), 3001, {{"FNumber", "03"}, {"FName", "新项目"}, {"FUNDetail", 0}});
  Run("UPDATE t_ItemClass SET FSQLTableName = 't_Item_3001' WHERE FItemClassID = 3001");

  items->Update(Props(), id, {{"FHelpCode", "XJ"}, {"F_101", 7}});
  EXPECT_THAT(Rows(Concat("SELECT * FROM t_Item_3001 WHERE FItemID = ", id)),
              ElementsAre(Concat(id, "|XJ|7|NULL|NULL|NULL")));
}

TEST_F(ItemUpdateTest, RefusalsLeaveEverythingAsItWas) {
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
  const auto before = Snapshot();
  for (const auto& c : cases) {
    const auto write = [&] {
      c.id == 0 ? void(items->Create(Props(), kMaterial, c.row))
                : items->Update(Props(), c.id, c.row);
    };
    EXPECT_THAT(write, ThrowsError(c.error)) << "case " << &c - cases;
    EXPECT_THAT(write, testing::ThrowsMessage<Error>(HasSubstr(c.text))) << "case " << &c - cases;
  }
  EXPECT_THAT([&] { items->Create(Props(), 3002, Material("09")); },
              ThrowsError(errors::kIncompleteData));
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ItemUpdateTest, ACreateIsAllOrNothingWhicheverBatchFails) {
  const auto before = Snapshot();
  std::int32_t failing = 0;
  for (bool written = false; !written;) {
    ASSERT_EQ(Snapshot(), before) << "batch " << failing;
    FailBatchNumber(++failing);
    try {
      written = CreateObject<ItemUpdate>()->Create(Props(), kMaterial, Material("01.009")) > 0;
    } catch (const Error& error) {
      ASSERT_EQ(error.Description(), kFault);
    }
  }
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_ICItem WHERE FNumber = '01.009'"), Value(1));
}

TEST_F(ItemUpdateTest, TakesUpCustomPropertiesOfMaterialsAddedMeanwhile) {
  items->Create(Props(), kMaterial, Material("08"));
  Run("INSERT t_ItemPropDesc (FItemClassID, FPropID, FSQLColumnName, FName, FPrecision, FSrcTable)"
      " VALUES (4, 101, 'F_101', '易碎', 1, ''), (4, 102, 'F_102', '质检员', 4, 't_Item'),"
      " (4, 103, 'F_103', '上市', 20, '')"
      " ALTER TABLE t_ICItemCustom ADD F_101 varchar(1) ALTER TABLE t_ICItemCustom ADD F_102 int");
  Run("EXEC SP_CREATE_ICItem_VIEW EXEC SP_CREATE_ICItem_TRIGGER");
  // For the third, the procedures have not run.
  Run("ALTER TABLE t_ICItemCustom ADD F_103 varchar(20)");
  const Dictionary detail = CreateObject<ItemClassInfo>()->GetDetail(Props(), kMaterial);
  EXPECT_EQ(detail["_PropDesc"].AsList().back()["FName"], Value("上市"));

  items->Update(Props(), 403, {{"F_101", true}, {"F_102", 301}, {"F_103", *ParseDate("2024-5-6")}});
  EXPECT_THAT(Rows("SELECT F_101, F_102 + 1, F_103 FROM t_ICItem WHERE FItemID = 403"),
              ElementsAre("1|302|2024-05-06"));
}

TEST_F(ItemUpdateTest, StoresDatesAndTakesTheEmptyOneForNone) {
  items->Update(Props(), 304,
                {{"FHireDate", *ParseDate("2020-2-3 4:05")}, {"FLeaveDate", kEmptyDate}});
  EXPECT_THAT(Rows("SELECT FBirthday, FHireDate, FLeaveDate FROM t_Emp WHERE FItemID = 304"),
              ElementsAre("1993-07-30|2020-02-03 04:05:00|NULL"));
}

TEST_F(ItemUpdateTest, TwoWritersAtOnceStoreEachRecordOnce) {
  constexpr std::int32_t kCount = 100;
  std::atomic<std::int32_t> refused = 0;
  const auto import = [&] {
    const auto database = tsql::EmbeddedDatabase::Open(AccountSetPath(), code_page);
    Suite suite(*database, files, {});
    ASSERT_TRUE(suite.LogOn(1));
    const auto component = suite.Objects().Create(ItemUpdate::kProgID);
    for (std::int32_t i = 0; i < kCount; ++i) {
      try {
        dynamic_cast<ItemUpdate&>(*component)
            .Create(suite.PropsString(), kMaterial, Material(Concat("01.x", i)));
      } catch (const Error& error) {
        EXPECT_EQ(error.Number(), errors::kRecordExists) << error.what();
        ++refused;
      }
    }
  };
  {
    const std::jthread first(import);
    const std::jthread second(import);
  }
  EXPECT_EQ(refused, kCount);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM t_Item i JOIN t_ICItem m ON m.FItemID = i.FItemID"
                   " AND m.FNumber = i.FNumber WHERE i.FName = '新品'"),
            Value(kCount));
}

TEST_F(ItemUpdateTest, APictureThatTwoImportsAddIsStoredOnce) {
  const std::string first = folder.Write("1.gif", "a");
  const std::string second = folder.Write("2.gif", "a");
  const std::string namesake = folder.Write("other/1.gif", "b");
  items->SetItemPicture(Props(), first, 409);
  for (const std::string& file : {second, first, second, namesake}) {
    items->SetItemPicture(Props(), file, 403);
  }
  EXPECT_THAT(Rows("SELECT FItemID, FFileName FROM t_UploadPictures WHERE FItemID > 402"
                   " ORDER BY FID"),
              ElementsAre("409|1.gif", "403|1.gif", "403|2.gif", "403|1.gif"));
}

TEST_F(ItemUpdateTest, APictureWaitsUntilItsFileIsUploaded) {
  const std::string bytes("GIF\0\xFF'", 6);
  items->SetItemPicture(Props(), folder.Write("袋's.gif", bytes), 403);
  EXPECT_THAT([&] { items->SetItemPicture(Props(), folder.Path("袋's.gif"), 999); },
              ThrowsError(errors::kRecordNotFound));
  constexpr std::string_view kPicture = "SELECT * FROM t_UploadPictures WHERE FItemID = 403";
  EXPECT_EQ(Query(kPicture)["FFileName"], Value("袋's.gif"));
  EXPECT_EQ(Query(kPicture)["FFileStreamSmallData"], Value::Bytes(bytes));

  std::string reason;
  files.disk_full = [](std::string_view path) { return path.ends_with(".gif"); };
  EXPECT_FALSE(items->UploadItemPictures(Props(), reason, 403));
  EXPECT_NE(reason, "");
  EXPECT_TRUE(Query(kPicture)["FFileKey"].IsNull());

  files.disk_full = nullptr;
  EXPECT_TRUE(items->UploadItemPictures(Props(), reason, 403));
  EXPECT_EQ(files.ReadFile(Query(kPicture)["FSrc"].ToText()), bytes);
  EXPECT_EQ(files.ListFiles(UploadFolder()).size(), 1);
  EXPECT_THAT(Rows("SELECT FItemID FROM t_UploadPictures WHERE FFileKey <> ''"),
              ElementsAre("403"));
}

}  // namespace
}  // namespace tav::host
