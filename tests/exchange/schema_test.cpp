/*
 * Checks what the exchange classes report as the schema of a class and how staged rows are matched
 * with it. A schema is an ordered list of pages, each with its table text and its fields, and both
 * depend on the class id, on the contacts flag and on description tables that the tests edit with
 * SQL. Most tests edit the books, open a new exchange and compare the schema flattened to text.
 * The rest stage rows or import empty pages, and look at FExists, the log, the message boxes and
 * the dump of the books.
 */
#include <limits>

#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "dataservice/data_srv.h"
#include "dataservice/pages.h"
#include "exchange/aux_prop.h"
#include "exchange/base_data.h"
#include "exchange/base_item.h"
#include "exchange/exchange_fixture.h"
#include "support/errors.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps the order of the pages, which the tests compare as strictly as the names, since GetPage
// numbers the pages from 1 in this order.
std::vector<std::string> Tables(const Schema& schema) {
  std::vector<std::string> tables;
  for (const Page& page : schema.pages) tables.push_back(page.TableName);
  return tables;
}

// The first `count` fields of the page, each as "FColIndex|FKey|FCaption|FTrueType|precision|
// FValueType|FTableAs|FViewMask"; base-data fields have no FTrueType or precision of their own.
std::vector<std::string> FieldsOf(const Page& page,
                                  std::size_t count = std::numeric_limits<std::size_t>::max()) {
  // An absent number becomes empty text, so a field without FTrueType and precision shows three
  // bars in a row, as in "科目代码||| Varchar(128) ", while a stored 0 would show as 0.
  const auto text = [](const std::optional<std::int32_t>& number) {
    return number ? Concat(*number) : "";
  };
  std::vector<std::string> fields;
  for (const auto& [key, field] : page.fields) {
    // Tested before the push, so a count of 0 gives an empty list; the default count is the
    // largest size_t, which no page reaches.
    if (fields.size() == count) break;
    fields.push_back(Concat(field.FColIndex, '|', field.FKey, '|', field.FCaption, '|',
                            text(field.FTrueType), '|', text(field.FValuePrecision), '|',
                            field.FValueType, '|', field.FTableAs, '|', field.FViewMask));
  }
  return fields;
}

// Fetches schemas through a newly opened exchange on each call, so that a change made with Run
// just before shows in the next schema. A test that needs two calls on one exchange has to open
// and keep it itself.
class SchemaTest : public ExchangeFixture {
 protected:
  template <class Exchange>
  Schema SchemaOf(std::int32_t class_id, bool contacts = false) {
    // The exchange is a temporary that ends with this statement, so the schema is returned by
    // value and not as a reference into it.
    return Open<Exchange>(class_id)->GetSchema(contacts);
  }
};

TEST_F(SchemaTest, PagesFollowTheClass) {
  EXPECT_THAT(Tables(SchemaOf<clsBaseData>(base_class::kCurrency)), ElementsAre("t_Currency"));
  EXPECT_THAT(Tables(SchemaOf<clsBaseData>(base_class::kAccount)),
              ElementsAre("t_Account", "t_ItemDetailV"));

  // TableName can be a whole join and not just a name. The text is compared exactly, down to the
  // odd case of FitemID on its left side.
  const std::string customers =
      "t_Item left join t_Organization on t_Item.FitemID=t_Organization.FItemID";
  EXPECT_THAT(Tables(SchemaOf<clsbaseItem>(item_class::kCustomer)),
              ElementsAre(customers, "t_BarCode"));
  // For customers the contacts flag adds two pages, the contacts and the pictures. A supplier,
  // below, keeps its two pages even with the flag set.
  EXPECT_THAT(Tables(SchemaOf<clsbaseItem>(item_class::kCustomer, true)),
              ElementsAre(customers, "t_BarCode", "t_Contact", "CustPicture"));
  EXPECT_THAT(Tables(SchemaOf<clsbaseItem>(item_class::kMaterial, true)),
              ElementsAre(HasSubstr("t_ICItem"), "t_BarCode", "ICItemAuxProp", "ItemPicture"));
  EXPECT_EQ(SchemaOf<clsbaseItem>(item_class::kSupplier, true).PageCount(), 2);

  // A class without a table of its own falls back to t_Item, both as the table of its first page
  // and as FTableAs of its own property F_101.
  Run("UPDATE t_ItemClass SET FSQLTableName = NULL WHERE FItemClassID = 3001");
  const Schema without_table = SchemaOf<clsbaseItem>(3001);
  EXPECT_THAT(Tables(without_table), ElementsAre("t_Item", "t_BarCode"));
  EXPECT_EQ(without_table.GetPage(1).fields["F_101"].FTableAs, "t_Item");
}

// A reference is exported and imported as parts joined by "+", chosen by the source table and, for
// some tables, by the display field. Each expected text is the export parts, a space, then the
// import parts. For t_SubMessage base data gives "FInterID+FName" twice and items give "FID+FName"
// twice. For t_UnitGroup a display field of fname or FNumber changes the result, so both are
// listed.
TEST_F(SchemaTest, ReferencesGetThePartsOfTheirTable) {
  const struct {
    std::string table, display, of_base_data, of_items;
  } cases[] = {
      {"com_SysType", "FName", "FName+FNumber FNumber+FName", "FName+FNumber FNumber+FName"},
      {"t_SubMessage", "FName", "FInterID+FName FInterID+FName", "FID+FName FID+FName"},
      {"t_SubMesType", "FName", "FTypeID+FName FTypeID+FName", "FName+FNumber FNumber"},
      {"t_UnitGroup", "fname", "FName+FUnitGroupID FName+FUnitGroupID", "fname+FNumber FNumber"},
      {"t_UnitGroup", "FNumber", "FNumber+FName FName+FUnitGroupID", "FNumber FNumber"},
      {"t_AcctGroup", "fname", "fname FName", "fname+FNumber FNumber"},
      {"t_SetDL", "FNUMBER", "FNUMBER FNumber", "FName+FID FID"},
      {"t_StockPlace", "FNumber", "FName+FGroupName FName+FGroupName",
       "FName+FGroupName FName+FGroupName"},
  };
  // Reads FNote, a field that both classes used below have on their first page. Its value type is
  // checked on each call, because redirecting the reference must not change how the column is
  // stored.
  const auto parts = [](const Schema& schema) {
    const Field& field = schema.GetPage(1).fields["FNote"];
    EXPECT_EQ(field.FValueType, "nvarchar(255)");
    return field.FExpFieldName + ' ' + field.FImpFieldName;
  };
  for (const auto& [table, display, of_base_data, of_items] : cases) {
    SCOPED_TRACE(table + ' ' + display);
    // Both description tables get the same reference, the first read for base data and the second
    // for items, so a difference between the two results comes from the exchange class alone. Each
    // case overwrites the one before it.
    for (const char* descriptions : {"t_BaseDataItemPropDesc", "t_ItemPropDesc"}) {
      Run(Concat("UPDATE ", descriptions, " SET FSrcTable = '", table, "', FDisplayField = '",
                 display, "' WHERE FSQLColumnName = 'FNote'"));
    }
    EXPECT_EQ(parts(SchemaOf<clsBaseData>(base_class::kVoucherGroup)), of_base_data);
    EXPECT_EQ(parts(SchemaOf<clsbaseItem>(item_class::kDepartment)), of_items);
  }
}

// FSearch holds the id of the class referred to, and FSearchName its name only when the class is
// one that users define. F_101 refers to the built-in employees and has an empty name, F_102 names
// its auxiliary data type, and F_103 is a plain date with no FSearch at all.
TEST_F(SchemaTest, OnlyReferencesToCustomClassesCarryAName) {
  const Page page = SchemaOf<clsbaseItem>(3001).GetPage(1);
  EXPECT_EQ(page.fields["F_101"].FSearch, item_class::kEmployee);
  EXPECT_EQ(page.fields["F_101"].FSearchName, "");
  EXPECT_EQ(page.fields["F_102"].FSearchName, "项目状态");
  EXPECT_EQ(page.fields["F_103"].FSearch, std::nullopt);
  EXPECT_EQ(page.fields["F_103"].FValueType, " DateTime");

  // The class now refers to itself, and since 3001 is a custom class its own name appears.
  Run("UPDATE t_ItemPropDesc SET FSearch = 3001 WHERE FItemClassID = 3001 AND FPropID = 101");
  EXPECT_EQ(SchemaOf<clsbaseItem>(3001).GetPage(1).fields["F_101"].FSearchName, "项目");

  // Without the name another account set would take the id for one of its own classes.
  FailBatchesWith("from t_SubMesType");
  // A failed lookup of the name has to fail the whole schema; an empty name would look just like a
  // reference to a built-in class.
  EXPECT_THAT([&] { SchemaOf<clsbaseItem>(3001); }, ThrowsError(errors::kStatementFailed));
}

// The bounds are exclusive and belong to the table: ids above 3000 for t_Item, ids above 10000 for
// t_SubMessage, and no name at all for t_SubMesType. So 3000 in t_Item gives no name and 3001
// gives 项目, while 3001 in t_SubMessage gives none although a type with that id exists. The T_ITEM
// case shows that the table name is compared without regard to case.
TEST_F(SchemaTest, AReferenceCarriesANameOnlyAboveTheBoundOfItsTable) {
  // The ids at the bounds, and a type id that only the bound of the items would take, name real
  // records: a wrong bound would find a name for them.
  Run("SET IDENTITY_INSERT t_ItemClass ON\n"
      "INSERT t_ItemClass (FItemClassID, FNumber, FName) VALUES (3000, 'SQ', N'三千')\n"
      "SET IDENTITY_INSERT t_ItemClass OFF\n"
      "INSERT t_SubMesType (FTypeID, FName) VALUES (10000, N'一万'), (3001, N'类三千零一')");
  const struct {
    std::string table;
    std::int32_t search;
    std::string name;
  } cases[] = {
      {"t_Item", 3000, ""},
      {"t_Item", 3001, "项目"},
      {"T_ITEM", 3002, "颜色"},
      {"t_SubMessage", 10000, ""},
      {"t_SubMessage", 10001, "项目状态"},
      {"t_SubMessage", 3001, ""},
      {"t_SubMesType", 10001, ""},
  };
  for (const auto& [table, search, name] : cases) {
    SCOPED_TRACE(Concat(table, ' ', search));
    // Sets both columns each time, so no case depends on what an earlier one left in the property.
    Run(Concat("UPDATE t_ItemPropDesc SET FSrcTable = '", table, "', FSearch = ", search,
               " WHERE FItemClassID = 3001 AND FPropID = 101"));
    const Field field = SchemaOf<clsbaseItem>(3001).GetPage(1).fields["F_101"];
    EXPECT_EQ(field.FSearch, search);
    EXPECT_EQ(field.FSearchName, name);
  }
}

// These texts pin the order, captions and widths of the fields that do not come from the
// properties of a class. A change to one of them changes the sheets that users exchange.
TEST_F(SchemaTest, TheFixedFieldsHaveTheirOwnCaptionsTypesAndPrecisions) {
  const Schema customers = SchemaOf<clsbaseItem>(item_class::kCustomer, true);
  // Only the first three fields are compared, as the columns after them come from the class's own
  // properties.
  EXPECT_THAT(FieldsOf(customers.GetPage(1), 3),
              ElementsAre("1|FNumber|代码|200|255| Varchar(255) |t_Item|2",
                          "2|FName|名称|200|255| Varchar(255) |t_Item|2",
                          "3|FDetail|明细|200|3| Varchar(10) |t_Item|2"));
  EXPECT_THAT(FieldsOf(customers.GetPage(2)),
              ElementsAre("1|FBarCode|条形码|200|128| Varchar(128) |t_BarCode|0",
                          "2|FRemark|备注|200|100| Varchar(100) |t_BarCode|0",
                          "3|FNumber|代码|200|128| Varchar(128) |t_Item|0",
                          "4|FName|名称|200|128| Varchar(128) |t_Item|0"));
  EXPECT_THAT(FieldsOf(customers.GetPage(3)),
              ElementsAre("1|FNumber|代码|200|128| Varchar(128) |t_Contact|0",
                          "2|FName|名称|200|100| Varchar(100) |t_Contact|0",
                          "3|FContact|联系人|200|50| Varchar(50) |t_Contact|0",
                          "4|FDeptName|部门|200|40| Varchar(40) |t_Contact|0",
                          "5|FPosition|职务|200|40| Varchar(40) |t_Contact|0",
                          "6|FPhone|公司电话|200|40| Varchar(40) |t_Contact|0",
                          "7|FMobilePhone|移动电话|200|15| Varchar(15) |t_Contact|0",
                          "8|FFax|传真|200|40| Varchar(40) |t_Contact|0",
                          "9|FEmail|电子邮箱|200|40| Varchar(40) |t_Contact|0",
                          "10|FQQNum|QQ号码|200|40| Varchar(40) |t_Contact|0",
                          "11|FPhoto|头像|200|255| Varchar(255) |t_Contact|0",
                          "12|FIsFirst|主联系人|11|1| bit |t_Contact|0",
                          "13|FAddress|地址|200|255| Varchar(255) |t_Contact|0"));
  // The page is called CustPicture but its fields name ICItemPicture, just as the pictures of
  // materials do. The two pages differ in the caption of FImageFile, 图片文件 here and 文件 there.
  EXPECT_THAT(FieldsOf(customers.GetPage(4)),
              ElementsAre("1|FNumber|代码|200|128| Varchar(128) |ICItemPicture|0",
                          "2|FName|名称|200|100| Varchar(100) |ICItemPicture|0",
                          "3|FImageFile|图片文件|200|255| Varchar(255) |ICItemPicture|0"));

  // Fetched without the contacts flag, and pages 3 and 4 are there all the same: for materials
  // they do not depend on it.
  const Schema materials = SchemaOf<clsbaseItem>(item_class::kMaterial);
  EXPECT_THAT(FieldsOf(materials.GetPage(3)),
              ElementsAre("1|FNumber|代码|200|128| Varchar(128) |ICItemAuxProp|0",
                          "2|FName|名称|200|100| Varchar(100) |ICItemAuxProp|0",
                          "3|FAuxPropNumber|属性代码|200|128| Varchar(128) |ICItemAuxProp|0",
                          "4|FAuxPropName|属性名称|200|128| Varchar(128) |ICItemAuxProp|0"));
  EXPECT_THAT(FieldsOf(materials.GetPage(4)),
              ElementsAre("1|FNumber|代码|200|128| Varchar(128) |ICItemPicture|0",
                          "2|FName|名称|200|100| Varchar(100) |ICItemPicture|0",
                          "3|FImageFile|文件|200|255| Varchar(255) |ICItemPicture|0"));

  EXPECT_THAT(FieldsOf(SchemaOf<clsBaseData>(base_class::kAccount).GetPage(2)),
              ElementsAre("1|FAccountFNumber|科目代码||| Varchar(128) |t_Account|2",
                          "2|FAccountFName|科目名称||| Varchar(128) |t_Account|2",
                          "3|FItemClassNumber|核算项目代码||| Varchar(255) |t_ItemClass|0",
                          "4|FItemClassName|核算项目名称||| Varchar(255) |t_ItemClass|0"));
}

// FExists receives the id of the record that a row matches, or 0 when it matches none. The
// currency row USD with the name 日元 finds record 2 by its number, and EUR with the name 美元 finds
// nothing although that name exists. Auxiliary data needs type and FID together: HD is 1101 under
// type 5 and 1002 under type 4. Voucher groups have no number here and are matched by FName.
TEST_F(SchemaTest, AStagedRowFindsItsRecordByTheKeyOfItsClassAlone) {
  // Besides the key, each row shares a column with another record, which a wrong key would find.
  Run("INSERT t_SubMessage (FInterID, FTypeID, FID, FName) VALUES (1101, 5, 'HD', N'华东')");
  const struct {
    std::int32_t class_id;
    std::string columns;
    std::vector<std::vector<Value>> rows;
    std::vector<std::string> found;  // FExists of each row, in sheet order.
  } cases[] = {
      {base_class::kAccount,
       "FNumber,FName",
       {{"1002.02", "人民币户"}, {"1002.03", "美元户"}},
       {"4", "0"}},
      {base_class::kCurrency, "FNumber,FName", {{"USD", "日元"}, {"EUR", "美元"}}, {"2", "0"}},
      {base_class::kAuxData,
       "FTypeID_FTypeID,FID,FName",
       {{5, "HD", "华北"}, {4, "HD", "华东"}, {4, "CY", "茶叶"}, {5, "XX", "华东"}},
       {"1101", "1002", "0", "0"}},
      {base_class::kVoucherGroup,
       "FName,FNote",
       {{"收", "付款凭证"}, {"汇", "记账凭证"}},
       {"2", "0"}},
      {base_class::kSettleType, "FNumber,FName", {{"JF02", "现金"}, {"JF09", "电汇"}}, {"2", "0"}},
      {base_class::kMeasureUnit, "FNumber,FName", {{"G", "千克"}, {"GE", "克"}}, {"5", "0"}},
  };
  for (const auto& [class_id, columns, rows, found] : cases) {
    SCOPED_TRACE(class_id);
    PageData pages;
    pages.push_back(RecordsOf(columns, rows));
    pages =
        clsDataSrv().ConvertCodeFromRs(Props(), SchemaOf<clsBaseData>(class_id), std::move(pages));
    std::vector<std::string> exists(rows.size());
    // Results are put back by FRowIndex, which counts from 1, so the test does not rely on the
    // order in which the rows come out. A row that got lost would leave an empty text and fail the
    // comparison.
    for (const Record& row : pages[0]) {
      exists[row["FRowIndex"].ToInt() - 1] = row["FExists"].ToText();
    }
    EXPECT_EQ(exists, found);
  }
}

TEST_F(SchemaTest, AClassThatCannotBeDescribedLeavesNoSchema) {
  EXPECT_THAT([&] { SchemaOf<clsbaseItem>(777); }, ThrowsError(errors::kRecordNotFound));

  const auto exchange = Open<clsbaseItem>(item_class::kCustomer);
  // The first call succeeds, so the exchange holds a schema when the second one fails. GetPageData
  // must then report that there is none, and not go on with the schema of the earlier call.
  exchange->GetSchema(false);
  // A factory that gives a null object stands for a component that cannot be created.
  objects.Override(ItemClassInfo::kProgID, [] { return nullptr; });
  EXPECT_THAT([&] { exchange->GetSchema(false); }, ThrowsError(errors::kCannotCreateObject));
  EXPECT_THAT(desktop.messages, ElementsAre(HasSubstr("GetItemSchema.Err_Ctrl\r\nErrDesc:")));
  EXPECT_THAT([&] { exchange->GetPageData(1, "", nullptr, false); },
              ThrowsError(errors::kObjectNotSet, "IExchange", "尚未取得该类别的结构"));
}

// Base data and items end an empty import differently. Base data logs the bare reason and hands it
// back as the message without a box; items and auxiliary properties log that the import broke off
// and show the reason in a box.
TEST_F(SchemaTest, AnImportWithNothingStagedFailsAndChangesNothing) {
  const AccountSetDump before = Dump();
  EXPECT_FALSE(ImportPages<clsBaseData>(base_class::kCurrency, {}));
  EXPECT_THAT(Log(), ElementsAre("(没有可引入的数据)"));
  EXPECT_EQ(last_message, "(没有可引入的数据)");
  EXPECT_THAT(desktop.messages, testing::IsEmpty());

  // An item sheet ends as one whose import broke off, and says why in a box.
  const auto ended = ElementsAre("【表】引入中止，其余数据未引入！(没有可引入的数据)");
  EXPECT_FALSE(ImportPages<clsbaseItem>(item_class::kCustomer, {}));
  EXPECT_THAT(Log(), ended);
  EXPECT_FALSE(ImportPages<clsAuxProp>(item_class::kAuxProp, {}));
  EXPECT_THAT(Log(), ended);
  // The messages add up over the test, one box from each of the two item imports and none from the
  // currencies.
  EXPECT_THAT(desktop.messages, ElementsAre("没有可引入的数据", "没有可引入的数据"));
  EXPECT_THAT(ChangesSince(before), testing::IsEmpty());
}

// This class puts the columns of three tables on one page, and FTableAs tells which table a field
// belongs to. The caption 代码 occurs twice, for FNumber and FNumber0, so the key and not the
// caption tells fields apart. F_101 has its key as its caption.
TEST_F(SchemaTest, GoodsAuxiliaryPropertiesAreOnePageOfPlainFields) {
  SwitchTo(Books::kBlank);
  const Schema schema = SchemaOf<clsAuxProp>(item_class::kAuxProp);
  EXPECT_THAT(Tables(schema), ElementsAre("t_AuxItem"));
  EXPECT_THAT(FieldsOf(schema.GetPage(1)),
              ElementsAre("1|FPropName|属性名||| Varchar(128) |t_AuxItem|0",
                          "2|FNumber|代码||| Varchar(255) |t_AuxItem|0",
                          "3|FName|名称||| Varchar(255) |t_AuxItem|0",
                          "4|F_101|F_101||| Varchar(255) |t_AuxItem|0",
                          "5|FNumber0|代码||| Varchar(255) |t_ItemPropDesc|0",
                          "6|FName0|名称||| Varchar(255) |t_ItemPropDesc|0",
                          "7|FClassType|类别||| Decimal(28,10) |t_ItemPropDesc|0",
                          "8|FLength|长度||| Varchar(255) |t_ItemPropDesc|0",
                          "9|FSubClass|子类||| Varchar(255) |t_ItemClass|0"));
  // FClassType is a plain number that is exported under its own name, without the joined parts
  // that a reference would have.
  const Field& type = schema.GetPage(1).fields["FClassType"];
  EXPECT_EQ(type.FColIndex, 7);
  EXPECT_EQ(type.FValueType, " Decimal(28,10) ");
  EXPECT_EQ(type.FExpFieldName, "FClassType");
  EXPECT_FALSE(type.IsReference());
}

}  // namespace
}  // namespace tav::test
