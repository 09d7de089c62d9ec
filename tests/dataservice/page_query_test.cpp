/*
 * Reads the chosen records of a page or list from a test account set and compares the rows with
 * the expected ones. Tests describe a page or pick a kind of list, pass the choice as a SQL query
 * that yields ids, and turn the recordset into strings with TextsOf or WholeRecordsOf. Where a
 * test changes stored data through Run, it does so before the read that should see it. The export
 * log belongs to the desktop and gathers the messages of all reads in a test until it is cleared.
 */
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

class PageQuery : public SuiteFixture {
 protected:
  // A list is known by its kind, so the page description that ReadPage needs stays empty here.
  Recordset ReadList(PageKind kind, std::string_view ids) {
    return clsDataSrv().GetSelPageData(Props(), {}, ids, {.kind = kind});
  }
  // TableName may be a whole join, so `master` names separately the table whose records are
  // chosen.
  Recordset ReadPage(const Page& page, std::string key, std::string master, std::string_view ids) {
    return clsDataSrv().GetSelPageData(Props(), page, ids, {page.TableName, key, master});
  }
};

TEST_F(PageQuery, ItemsComeByNumberWithTheirReferencesSpelledOut) {
  Page page =
      PageOf("t_Item left join t_ICItem on t_Item.FitemID=t_ICItem.FItemID",
             {Plain("FModel"), Reference("FUnitID", "T_MEASUREUNIT.FMeasureUnitID", "FName"),
              Reference("FSPID", "t_StockPlace.FSPID", "FName+FGroupName"),
              Reference("FSource", "t_Item.FItemID", "FName+FNumber")});
  for (auto& [key, field] : page.fields) field.FTableAs = "t_ICItem";
  // Added after the loop, which would otherwise move FNumber to t_ICItem as well.
  page.fields.Set("FNumber", Plain("FNumber", "", "t_Item"));

  // The ids arrive as 407, 402, 401, but the rows are expected by number. Item 401 has only NULL
  // in the other three columns and must still get its row.
  const Recordset rows =
      ReadPage(page, "fitemid", "t_Item",
               "Select FItemID From t_Item Where FItemID In (401,402,407) Order By FItemID Desc");
  EXPECT_THAT(
      TextsOf(rows, "FNumber,FModel,FUnitID_FName,FUnitID_FGroupName"),
      ElementsAre("01|NULL|NULL|NULL", "01.001|圆领|件|数量组", "02.01.001|特级|千克|重量组"));
  // Index 1 is the row of 01.001. Each part of a reference becomes a column named by key and part,
  // so FName+FNumber of FSource gives FSource_FName and FSource_FNumber.
  EXPECT_EQ(TextsOf(rows, "FSPID_FName,FSPID_FGroupName,FSource_FName,FSource_FNumber")[1],
            "默认仓位|默认仓位组|宁波恒丰针织|01.002");
}

TEST_F(PageQuery, BaseDataKeepsTheOrderOfTheIDsOfThisCall) {
  const Page page = PageOf("t_Currency", {Plain("FNumber")});
  const auto numbers = [&](std::string_view ids) {
    return TextsOf(ReadPage(page, "FCurrencyID", "t_Currency", ids), "FNumber");
  };
  EXPECT_THAT(numbers("Select FCurrencyID From t_Currency Order By FExchangeRate Desc"),
              ElementsAre("JPY", "USD", "DEM", "RMB"));
  // An empty choice gives no rows, not those of the four ids that the call before it chose.
  EXPECT_THAT(numbers(""), IsEmpty());
}

TEST_F(PageQuery, AuxiliaryDataComesByType) {
  Page page =
      PageOf("t_SubMessage inner join t_SubMesType on t_SubMesType.FTypeID=t_SubMessage.FTypeID",
             {Plain("FID"), Reference("FTypeID", "t_SubMesType.FTypeID", "FTypeID+FName")});
  for (auto& [key, field] : page.fields) field.FTableAs = "t_SubMessage";
  // The choice lists values of FInterID, but the key passed is FTypeID, by which the rows are to
  // come.
  const Recordset rows = ReadPage(
      page, "FTypeID", "t_SubMessage",
      "Select FInterID From t_SubMessage Where FInterID In (21,1001,1007) Order By FInterID Desc");
  EXPECT_THAT(TextsOf(rows, "FID,FTypeID_FName"), ElementsAre("M|性别", "HB|区域", "01|项目状态"));
}

TEST_F(PageQuery, EachListHoldsTheRowsOfTheChosenRecordsOnly) {
  using enum PageKind;
  // Contacts come in the order of their ids, which is not the order in which they were stored.
  Run("Update t_Contact Set FID=9 Where FID=1");
  const auto picture = [&](std::string_view item, std::string_view file) {
    // The bytes are read from the stored row, and ToHex gives them the form in which
    // WholeRecordsOf writes bytes.
    const Value image = Scalar(
        Concat("Select FFileStreamSmallData From t_UploadPictures Where FFileName='", file, '\''));
    return Concat(item, "|FImageFile=", file, "|FImage=", ToHex(image.AsBytes()));
  };
  // Customer 102 and material 402 share the number 01.001, so a list matched by number instead of
  // id would mix them up.
  const std::string customer = "FItemID=102|FNumber=01.001|FName=北京华联商贸有限公司";
  const std::string material = "FItemID=402|FNumber=01.001|FName=纯棉T恤";
  // The last two kinds get the ids of both the customer and the material, and each may return the
  // pictures of its own class only.
  const struct {
    PageKind kind;
    const char* ids;
    std::vector<std::string> rows;
  } cases[] = {
      {kGetRelateItem,
       "Select 6",
       {"FAccountFNumber=1221|FAccountFName=其他应收款|FItemClassName=部门|FItemClassNumber=002",
        "FAccountFNumber=1221|FAccountFName=其他应收款|FItemClassName=职员|FItemClassNumber=003"}},
      {kGetBarCode,
       "Select 402",
       {"FBarCode=6901234000016|FRemark=单件|FNumber=01.001|FName=纯棉T恤|FItemClassID=4",
        "FBarCode=6901234000023|FRemark=整箱|FNumber=01.001|FName=纯棉T恤|FItemClassID=4"}},
      {kGetContact,
       "Select 102",
       {"FItemID=102|FContact=孙丽|FDeptName=财务部|FPosition=会计|FPhone=NULL|"
        "FMobilePhone=13900139002|FFax=NULL|FEmail=|FQQNum=NULL|FPhoto=NULL|FIsFirst=False|"
        "FAddress=NULL|FNumber=01.001|FName=北京华联商贸有限公司",
        "FItemID=102|FContact=刘洋|FDeptName=采购部|FPosition=经理|FPhone=NULL|"
        "FMobilePhone=13900139001|FFax=NULL|FEmail=liuyang@example.com|FQQNum=NULL|FPhoto=NULL|"
        "FIsFirst=True|FAddress=NULL|FNumber=01.001|FName=北京华联商贸有限公司"}},
      {kGetAuxPropItem,
       "Select 403",
       {"FNumber=01.002|FName=帆布袋|FAuxPropNumber=Y01|FAuxPropName=红色"}},
      {kGetPicture, "Select 402", {picture(material, "red.bmp"), picture(material, "blue.bmp")}},
      {kGetCustPicture, "Select 102 Union Select 402", {picture(customer, "logo.bmp")}},
      {kGetMaterialPicture,
       "Select 102 Union Select 402",
       {picture(material, "red.bmp"), picture(material, "blue.bmp")}},
  };
  for (const auto& [kind, ids, rows] : cases) {
    EXPECT_EQ(WholeRecordsOf(ReadList(kind, ids)), rows) << ids;
  }
  EXPECT_EQ(desktop.export_log.text, "");
}

TEST_F(PageQuery, ALinkThatDoesNotFitFailsItsPageButNotTheNextCall) {
  // Auxiliary item 1 is linked to item 403, and its number of 81 characters no longer fits the
  // list.
  Run(Concat("Update t_AuxItem Set FNumber='", std::string(81, 'x'), "' Where FItemID=1"));
  EXPECT_THAT([&] { ReadList(PageKind::kGetAuxPropItem, "Select 403"); },
              ThrowsError(errors::kValueTooLong));
  // Reading another item right after the failure shows that nothing left behind by it gets in the
  // way.
  EXPECT_EQ(ReadList(PageKind::kGetAuxPropItem, "Select 402").RecordCount(), 3);
}

TEST_F(PageQuery, TheExportLogSaysWhenLinksWereCut) {
  // Five digits, the highest below 5, count k from 0 to 49999 and give 50000 items with the ids
  // 100 to 50099. With the link that item 403 already has, this makes 50001, one more than the
  // limit.
  Run("Create Table #Digit(n int) Insert #Digit Values (0),(1),(2),(3),(4),(5),(6),(7),(8),(9) "
      "Insert t_AuxItem(FItemID,FItemClassID,FNumber,FName) "
      "Select 100+k, 3002, Cast(k As varchar(9)), 'x' From "
      "(Select a.n+10*b.n+100*c.n+1000*d.n+10000*e.n As k From #Digit a Cross Join #Digit b "
      "Cross Join #Digit c Cross Join #Digit d Cross Join #Digit e Where e.n<5) t "
      "Insert ICItemAuxProp Select 403, FItemID From t_AuxItem Where FItemID>=100");
  EXPECT_EQ(ReadList(PageKind::kGetAuxPropItem, "Select 403").RecordCount(), 50000);
  EXPECT_THAT(desktop.export_log.Lines(),
              ElementsAre("物料的辅助属性共有 50001 条，超过上限，只引出了前 50000 条。"));

  // Without this, the message of the first read would still be there at the last check.
  desktop.export_log.text.clear();
  // One link less leaves exactly 50000, which is the limit itself and not beyond it.
  Run("Delete ICItemAuxProp Where FItemID=403 And FAuxPropID=100");
  EXPECT_EQ(ReadList(PageKind::kGetAuxPropItem, "Select 403").RecordCount(), 50000);
  EXPECT_EQ(desktop.export_log.text, "");  // All of them fit.
}

TEST_F(PageQuery, ANameInTheMetadataStaysAName) {
  // Reference splits the target at the dot, so everything up to the two dashes becomes the table
  // name. Pasted into the query as it stands, it would end the join and start a Delete.
  const Page page =
      PageOf("t_Settle",
             {Reference("FAcctID", "t_Account a on 1=1 Delete t_Settle --.FAccountID", "FNumber")});
  EXPECT_THAT([&] { ReadPage(page, "FItemID", "t_Settle", "Select 1"); },
              ThrowsError(errors::kNoSuchTable));
  // All four rows are still there, so the Delete inside the name did not run.
  EXPECT_EQ(Scalar("Select Count(*) From t_Settle"), 4);
}

}  // namespace
}  // namespace tav::test
