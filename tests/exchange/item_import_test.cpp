#include "common/platform/host_updates.h"
#include "exchange/base_item.h"
#include "exchange/exchange_fixture.h"
#include "exchange/item_pictures.h"

namespace tav::test {
namespace {

using namespace item_class;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

Dictionary Item(std::string_view number, std::string_view name, Dictionary more = {}) {
  more.Set("FNumber", number);
  more.Set("FName", name);
  if (!more.Lookup("FDetail")) more.Set("FDetail", "True");
  return more;
}

// An item component whose writes end with an error.
class FailingItemUpdate : public ItemUpdate {
 public:
  explicit FailingItemUpdate(std::string description) : description_(std::move(description)) {}

  std::int32_t Create(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }
  void Update(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }
  void SetItemPicture(std::string_view, std::string_view, std::int32_t) override { Fail(); }
  bool UploadItemPictures(std::string_view, std::string&, std::int32_t) override { Fail(); }
  std::int32_t CreateSubMesType(std::string_view, std::string_view) override { Fail(); }
  void CreateSubMes(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }
  void UpdateSubMes(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }

 private:
  [[noreturn]] void Fail() const { throw Error(errors::kInvalidCall, "test", description_); }

  std::string description_;
};

class ItemImportTest : public ExchangeFixture {
 protected:
  bool Import(std::int32_t class_id, const List& items) {
    return ImportPages<clsbaseItem>(class_id, {items});
  }

  // The item's pictures after it has been imported with that folder beside the workbook.
  std::string PicturesAfter(std::int32_t class_id, std::int32_t id, const std::string& name) {
    const Recordset item = Query(Concat("SELECT FNumber, FName FROM t_Item WHERE FItemID = ", id));
    const std::string number = item["FNumber"].ToText();
    ImportPages<clsbaseItem>(class_id,
                             {{Item(number, item["FName"].ToText(),
                                    {{"FExists", id}, {"FUnitGroupID", 1}, {"FTrack", 11}})},
                              {},
                              {},
                              {{{"FNumber", number}, {"FImageFile", ".\\图片\\" + name}}}});
    return Join(Rows(Concat("SELECT FFileName FROM t_UploadPictures WHERE FItemID = ", id,
                            " ORDER BY FID")),
                " ");
  }
};

TEST_F(ItemImportTest, AMaterialIsCountedInItsGroupsStandardUnitAndAServiceKeepsNoStock) {
  const Dictionary goods = {{"FErpClsID", 1},      {"FUnitGroupID", 2}, {"FUnitID", 5},
                            {"FProductUnitID", 6}, {"FTrack", 13},      {"FHighLimit", 9}};
  Dictionary service = goods;
  service.Set("FErpClsID", 4);
  Import(kMaterial, {Item("91", "货", goods), Item("92", "服务", service),
                     Item("93", "组", {{"FDetail", "False"}})});
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(Rows("SELECT i.FDetail, FUnitID, FProductUnitID, FTrack, FHighLimit FROM t_Item i"
                   " LEFT JOIN t_ICItem m ON m.FItemID = i.FItemID WHERE i.FNumber LIKE '9_'"
                   " ORDER BY i.FNumber"),
              ElementsAre("True|4|4|13|9", "True|4|4|0|0", "False|NULL|NULL|NULL|NULL"));
}

TEST_F(ItemImportTest, AMaterialWithoutAPricingMethodIsBoughtInUnlessItsRowSaysOtherwise) {
  const struct {
    Dictionary given;
    std::string stored;  // FErpClsID|FTrack
  } cases[] = {
      {{}, "1|0"},
      {{{"FTrack", 12}}, "0|12"},
      {{{"FErpClsID", 2}}, "2|0"},
  };
  std::int32_t number = 94;
  for (const auto& [given, stored] : cases) {
    // Each sheet lacks the columns that its row does not give.
    Dictionary row = given;
    row.Set("FUnitGroupID", 1);
    row.Set("FUnitID", 1);
    Import(kMaterial, {Item(Concat(++number), "新品", row)});
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_THAT(
        Rows(Concat("SELECT FErpClsID, FTrack FROM t_ICItem WHERE FNumber = '", number, "'")),
        ElementsAre(stored));
  }
}

TEST_F(ItemImportTest, AMaterialThatExistsKeepsWhatTheWorkbookLacks) {
  const struct {
    std::vector<std::string> lacking;
    Dictionary given;
    std::string stored;  // FNumber|FErpClsID|FTrack|FUnitGroupID|FUnitID|FHighLimit
  } cases[] = {
      // 02.02 is made, and a bill of materials holds it.
      {{"FErpClsID", "FTrack"},
       {{"FExists", 409}, {"FUnitGroupID", 1}, {"FUnitID", 1}},
       "02.02|2|11|1|1|0"},
      // A service keeps no stock.
      {{"FErpClsID"},
       {{"FExists", 410}, {"FUnitGroupID", 3}, {"FUnitID", 8}, {"FHighLimit", 9}},
       "03|4|0|3|8|0"},
      // 01.002 counts in 数量组, whose standard unit is 件.
      {{"FUnitGroupID"}, {{"FExists", 403}, {"FUnitID", 2}, {"FTrack", 13}}, "01.002|1|13|1|1|0"},
  };
  for (const auto& [keys, given, stored] : cases) {
    lacking = keys;
    const std::string number = stored.substr(0, stored.find('|'));
    const std::string where = Concat(" FROM t_ICItem WHERE FNumber = '", number, "'");
    Import(kMaterial, {Item(number, Scalar("SELECT FName" + where).ToText(), given)});
    EXPECT_THAT(Log(), IsEmpty()) << number;
    EXPECT_THAT(
        Rows("SELECT FNumber, FErpClsID, FTrack, FUnitGroupID, FUnitID, FHighLimit" + where),
        ElementsAre(stored));
  }
}

TEST_F(ItemImportTest, OnlyAnEmptyDateSatisfiesARequiredField) {
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 3 AND FSQLColumnName IN ('FDuty', 'FHireDate')");
  options.bShowError = false;
  Import(kEmployee, {Item("005", "甲", {{"FDuty", "1900-01-01"}, {"FHireDate", kEmptyDate}}),
                     Item("006", "乙", {{"FDuty", "司机"}, {"FHireDate", kEmptyDate}})});
  EXPECT_THAT(Log(),
              ElementsAre("正在引入第 2 行", "表：第2行 【职务】值不正确，此条数据引入失败！",
                          "正在引入第 3 行"));
  EXPECT_THAT(Rows("SELECT FName, FHireDate FROM t_Emp WHERE FNumber > '004'"),
              ElementsAre("乙|NULL"));
  EXPECT_EQ(desktop.progress.caption, "表引入：2/2");
}

TEST_F(ItemImportTest, SiblingsMayShareANameWhereTheClassOrTheAccountSetAllows) {
  Import(kEmployee, {Item("005", "张伟"), Item("006", "停用", {{"FDeleted", true}})});
  EXPECT_THAT(Log(), IsEmpty());
  Import(kDepartment, {Item("04", "销售部"), Item("05", "管理部")});
  EXPECT_THAT(
      Log(),
      ElementsAre("【表】编码:05 名称:管理部 引入失败！(不允许相同父级的核算项目名称重名。)"));

  Run("UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = 'AllowSameNameBellowOneParent'");
  options.bProhibit = false;
  Import(kDepartment, {Item("05", "管理部"), Item("06", "停用", {{"FDeleted", true}})});
  EXPECT_THAT(Rows("SELECT FNumber FROM t_Department WHERE FNumber > '03' ORDER BY FNumber"),
              ElementsAre("04", "05"));
}

TEST_F(ItemImportTest, AMaterialInUseCannotLoseItsPricingMethodToAnUnknownOne) {
  Run("UPDATE t_ItemPropDesc SET FViewMask = 0 WHERE FItemClassID = 4");
  const Dictionary row = {{"FExists", 402}, {"FUnitGroupID", 1}, {"FUnitID", Value::Null()}};
  Dictionary priced = row;
  priced.Set("FTrack", 11);
  Import(kMaterial, {Item("01.001", "甲", priced), Item("01.001", "乙", row)});
  EXPECT_THAT(
      Log(),
      ElementsAre("【表】编码:01.001 名称:乙 引入失败！(物料已被使用，不允许修改计价方法。)"));
  EXPECT_THAT(Rows("SELECT FName, FTrack FROM t_ICItem WHERE FItemID = 402"), ElementsAre("甲|11"));
}

TEST_F(ItemImportTest, AMaterialWhoseGuardCannotBeReadIsRefused) {
  for (const char* guard : {"FLocked=1", "From t_ICItem Where FItemID=409", "from ICBOM where",
                            "sp_ObjectInUsed", "FStandard=1", "And FNumber='02'"}) {
    SCOPED_TRACE(guard);
    Run("UPDATE t_ICItem SET FErpClsID = 2 WHERE FItemID = 409");
    const std::int32_t attribute = Contains(guard, "ICBOM") ? 1 : 2;
    FailBatchesWith(guard);
    EXPECT_TRUE(Import(kMaterial, {Item("02.02", "改",
                                        {{"FExists", 409},
                                         {"FErpClsID", attribute},
                                         {"FUnitGroupID", 1},
                                         {"FUnitID", 1},
                                         {"FTrack", 11}})}));
    EXPECT_THAT(Log(), ElementsAre(Concat("【表】编码:02.02 名称:改 引入失败！(", kFault, ')')));
    EXPECT_EQ(Scalar("SELECT FName FROM t_Item WHERE FItemID = 409"), "龙井礼盒");
  }
}

TEST_F(ItemImportTest, AConflictOverwritesItsOwnRowOnly) {
  Run("DELETE t_ConflictConfig\n"
      "INSERT t_ConflictConfig (FObjType, FSubClass, FConflictType) VALUES ('ITEM', 2, 2)");
  options.bNameConflict = true;
  options.bOverride = false;
  // The second row collides with nothing, so what staging found decides about it.
  Import(kDepartment, {Item("07", "管理部"), Item("08", "改", {{"FExists", 205}})});
  EXPECT_THAT(Log(), ElementsAre("第3行，[08] 已经存在，放弃引入"));
  EXPECT_THAT(Rows("SELECT FNumber FROM t_Item WHERE FItemID IN (201, 205) ORDER BY FItemID"),
              ElementsAre("07", "03"));
}

// A new item whose id the host does not tell gets no pictures.
TEST_F(ItemImportTest, TheHostsFailuresAreTranslatedAndOneCountsAsWritten) {
  folder.Write("图片/new/a.gif", "x");
  const auto fail_with = [&](const char* description) {
    objects.Override(ItemUpdate::kProgID,
                     [=] { return std::make_unique<FailingItemUpdate>(description); });
    EXPECT_TRUE(ImportPages<clsbaseItem>(
        kCustomer,
        {{Item("09", "甲")}, {}, {}, {{{"FNumber", "09"}, {"FImageFile", ".\\图片\\new"}}}}));
  };
  fail_with("Parent = 7");
  EXPECT_EQ(last_message, "【表】编码:09 名称:甲 引入失败！(缺少上级类 7)\r\n");
  fail_with("Invalid procedure call or argument");
  EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(ItemImportTest, AFailureOutsideTheRowsFailsTheSheet) {
  FailBatchesWith("AllowSameNameBellowOneParent");
  EXPECT_FALSE(Import(kWarehouse, {Item("03", "甲")}));
  EXPECT_THAT(Log(), ElementsAre(Concat("【表】引入中止，其余数据未引入！(", kFault, ')')));
  EXPECT_THAT(desktop.messages, ElementsAre(kFault));
}

TEST_F(ItemImportTest, BarcodesAndLinksAreAddedOnceAndEachFailureIsLogged) {
  // A customer with a material's number and name, and an earlier value like one of its class.
  Run("UPDATE t_Item SET FName = N'帆布袋' WHERE FItemID = 103\n"
      "INSERT t_AuxItem (FItemID, FItemClassID, FNumber, FName) VALUES (0, 3001, 'Y02', N'蓝色')");
  const auto code = [](const char* number, const char* text, const char* remark) {
    return Item(number, "帆布袋", {{"FBarCode", text}, {"FRemark", remark}});
  };
  const auto link = [](const char* number, const char* name) {
    return Item("01.002", "帆布袋", {{"FAuxPropNumber", number}, {"FAuxPropName", name}});
  };
  FailBatchesWith("'BAD','' )");
  EXPECT_TRUE(ImportPages<clsbaseItem>(
      kMaterial, {{},
                  {code("01.002", "BAD", ""), code("01.002", "A'1", "先"),
                   code("01.002", "A'1", "后"), code("77", "B", "")},
                  {link("Y09", "金色"), link("Y01", "红色"), link("Y02", "蓝色")}}));
  EXPECT_THAT(
      Log(),
      ElementsAre(Concat("【表】编码:01.002 名称:帆布袋 条形码:BAD 引入失败！(", kFault, ')'),
                  "【表】编码:01.002 名称:帆布袋 辅助属性:Y09 引入失败！(辅助属性不存在)"));
  EXPECT_THAT(Rows("SELECT * FROM t_BarCode WHERE FItemID NOT IN (102, 402, 409)"),
              ElementsAre("4|403|A'1|先"));
  EXPECT_THAT(Rows("SELECT * FROM ICItemAuxProp WHERE FItemID <> 402 ORDER BY FAuxPropID"),
              ElementsAre("403|1", "403|2"));
}

TEST(PicturePathTest, OnlyThePictureFolderIsFoundBesideTheWorkbook) {
  for (const char* text : {"图片\\a", "\\图片\\a", ".\\图片\\a", "$\\图片\\a"}) {
    EXPECT_EQ(ResolvePicturePath("D:\\books\\x.xls", text), "D:\\books\\图片\\a");
  }
  EXPECT_EQ(ResolvePicturePath("D:\\books\\x.xls", "E:\\图片\\a"), "E:\\图片\\a");
}

TEST_F(ItemImportTest, AFolderThatExistsReplacesThePicturesAsAWhole) {
  const std::string largest(0x200000, 'x');
  folder.Write("图片/other/a.png", "x");
  folder.Write("图片/other/b.bmp", largest + 'x');
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "missing"), "red.bmp blue.bmp");
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "other"), "");

  for (const char* name : {"c.JPEG", "d.jepg", "e.gif"})
    folder.Write(Concat("图片/other/", name), "x");
  folder.Write("图片/other/f.jpg", largest);
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "other"), "c.JPEG d.jepg e.gif f.jpg");
  EXPECT_EQ(PicturesAfter(kCustomer, 102, "other"), "c.JPEG");

  for (int i = 1; i <= 12; ++i) folder.Write(Concat("图片/many/", i, ".gif"), "x");
  EXPECT_THAT(PicturesAfter(kMaterial, 402, "many"), testing::EndsWith(" 9.gif 10.gif"));
  files.CreateFolder(folder.Path("图片/empty"));
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "empty"), "");
  EXPECT_THAT(Log(), IsEmpty());
}

TEST_F(ItemImportTest, AnUnreadablePictureLeavesTheOldOnesInPlace) {
  folder.Write("图片/new/a.gif", "x");
  folder.Write("图片/new/b.gif", "x");
  files.unreadable = [](std::string_view path) { return path.ends_with("b.gif"); };
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "new"), "red.bmp blue.bmp");
  EXPECT_THAT(Log(), ElementsAre("【表】编码:01.001 名称:纯棉T恤 图片引入失败！(拒绝访问)"));
}

TEST_F(ItemImportTest, APictureThatFailsIsLogged) {
  folder.Write("图片/new/a.gif", "x");
  FailBatchesWith("Delete From t_UploadPictures");
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "new"), "red.bmp blue.bmp");
  EXPECT_THAT(Log(),
              ElementsAre(Concat("【表】编码:01.001 名称:纯棉T恤 图片引入失败！(", kFault, ')')));
  FailBatchesWith("INSERT t_UploadPictures");
  PicturesAfter(kMaterial, 402, "new");
  EXPECT_THAT(Log(), SizeIs(1));
}

TEST_F(ItemImportTest, AFailedDeleteOfWaitingPicturesIsShownWithItsStatementAndKeepsThem) {
  folder.Write("图片/new/a.gif", "x");
  FailBatchesWith("Delete From t_UploadPictures Where FItemID=402");
  const Dictionary material = {{"FUnitGroupID", 1}, {"FUnitID", 1}, {"FTrack", 11}};
  Dictionary old_material = material;
  old_material.Set("FExists", 402);
  const auto pictures_of = [](const char* number) -> Dictionary {
    return {{"FNumber", number}, {"FImageFile", ".\\图片\\new"}};
  };
  EXPECT_TRUE(ImportPages<clsbaseItem>(
      kMaterial, {{Item("01.001", "改名", old_material), Item("01.009", "新品", material)},
                  {},
                  {},
                  {pictures_of("01.001"), pictures_of("01.009")}}));

  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat(kFault, kCrLf, "Delete From t_UploadPictures Where FItemID=402")));
  EXPECT_EQ(desktop.last_icon, Icon::kExclamation);
  EXPECT_EQ(desktop.last_title, "澜桥提示");
  EXPECT_THAT(Log(),
              ElementsAre(Concat("【表】编码:01.001 名称:改名 图片引入失败！(", kFault, ')')));
  EXPECT_THAT(
      Rows("SELECT i.FNumber, i.FName, p.FFileName FROM t_UploadPictures p"
           " JOIN t_Item i ON i.FItemID = p.FItemID WHERE i.FItemClassID = 4 ORDER BY p.FID"),
      ElementsAre("01.001|改名|red.bmp", "01.001|改名|blue.bmp", "01.009|新品|a.gif"));
}

}  // namespace
}  // namespace tav::test
