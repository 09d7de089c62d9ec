#include "common/platform/host_services.h"
#include "common/platform/host_updates.h"
#include "exchange/aux_prop.h"
#include "exchange/base_data.h"
#include "exchange/base_item.h"
#include "exchange/exchange_fixture.h"
#include "support/errors.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> Tables(const Schema& schema) {
  std::vector<std::string> tables;
  for (const Page& page : schema.pages) tables.push_back(page.TableName);
  return tables;
}

class SchemaTest : public ExchangeFixture {
 protected:
  template <class Exchange>
  Schema SchemaOf(std::int32_t class_id, bool contacts = false) {
    return Open<Exchange>(class_id)->GetSchema(contacts);
  }
};

TEST_F(SchemaTest, PagesFollowTheClass) {
  EXPECT_THAT(Tables(SchemaOf<clsBaseData>(base_class::kCurrency)), ElementsAre("t_Currency"));
  EXPECT_THAT(Tables(SchemaOf<clsBaseData>(base_class::kAccount)),
              ElementsAre("t_Account", "t_ItemDetailV"));

  const std::string customers =
      "t_Item left join t_Organization on t_Item.FitemID=t_Organization.FItemID";
  EXPECT_THAT(Tables(SchemaOf<clsbaseItem>(item_class::kCustomer)),
              ElementsAre(customers, "t_BarCode"));
  EXPECT_THAT(Tables(SchemaOf<clsbaseItem>(item_class::kCustomer, true)),
              ElementsAre(customers, "t_BarCode", "t_Contact", "CustPicture"));
  EXPECT_THAT(Tables(SchemaOf<clsbaseItem>(item_class::kMaterial, true)),
              ElementsAre(HasSubstr("t_ICItem"), "t_BarCode", "ICItemAuxProp", "ItemPicture"));
  EXPECT_EQ(SchemaOf<clsbaseItem>(item_class::kSupplier, true).PageCount(), 2);

  Run("UPDATE t_ItemClass SET FSQLTableName = NULL WHERE FItemClassID = 3001");
  const Schema without_table = SchemaOf<clsbaseItem>(3001);
  EXPECT_THAT(Tables(without_table), ElementsAre("t_Item", "t_BarCode"));
  EXPECT_EQ(without_table.GetPage(1).fields["F_101"].FTableAs, "t_Item");
}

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
  const auto parts = [](const Schema& schema) {
    const Field& field = schema.GetPage(1).fields["FNote"];
    EXPECT_EQ(field.FValueType, "nvarchar(255)");
    return field.FExpFieldName + ' ' + field.FImpFieldName;
  };
  for (const auto& [table, display, of_base_data, of_items] : cases) {
    SCOPED_TRACE(table + ' ' + display);
    for (const char* descriptions : {"t_BaseDataItemPropDesc", "t_ItemPropDesc"}) {
      Run(Concat("UPDATE ", descriptions, " SET FSrcTable = '", table, "', FDisplayField = '",
                 display, "' WHERE FSQLColumnName = 'FNote'"));
    }
    EXPECT_EQ(parts(SchemaOf<clsBaseData>(base_class::kVoucherGroup)), of_base_data);
    EXPECT_EQ(parts(SchemaOf<clsbaseItem>(item_class::kDepartment)), of_items);
  }
}

TEST_F(SchemaTest, OnlyReferencesToCustomClassesCarryAName) {
  const Page page = SchemaOf<clsbaseItem>(3001).GetPage(1);
  EXPECT_EQ(page.fields["F_101"].FSearch, item_class::kEmployee);
  EXPECT_EQ(page.fields["F_101"].FSearchName, "");
  EXPECT_EQ(page.fields["F_102"].FSearchName, "项目状态");
  EXPECT_EQ(page.fields["F_103"].FSearch, std::nullopt);
  EXPECT_EQ(page.fields["F_103"].FValueType, " DateTime");

  Run("UPDATE t_ItemPropDesc SET FSearch = 3001 WHERE FItemClassID = 3001 AND FPropID = 101");
  EXPECT_EQ(SchemaOf<clsbaseItem>(3001).GetPage(1).fields["F_101"].FSearchName, "项目");

  // Without the name another account set would take the id for one of its own classes.
  FailBatchesWith("from t_SubMesType");
  EXPECT_THAT([&] { SchemaOf<clsbaseItem>(3001); }, ThrowsError(errors::kStatementFailed));
}

TEST_F(SchemaTest, AClassThatCannotBeDescribedLeavesNoSchema) {
  EXPECT_THAT([&] { SchemaOf<clsbaseItem>(777); }, ThrowsError(errors::kRecordNotFound));

  const auto exchange = Open<clsbaseItem>(item_class::kCustomer);
  exchange->GetSchema(false);
  objects.Override(ItemClassInfo::kProgID, [] { return nullptr; });
  EXPECT_THAT([&] { exchange->GetSchema(false); }, ThrowsError(errors::kCannotCreateObject));
  EXPECT_THAT(desktop.messages, ElementsAre(HasSubstr("GetItemSchema.Err_Ctrl\r\nErrDesc:")));
  EXPECT_THAT([&] { exchange->GetPageData(1, "", nullptr, false); },
              ThrowsError(errors::kObjectNotSet));
}

TEST_F(SchemaTest, GoodsAuxiliaryPropertiesAreOnePageOfPlainFields) {
  SwitchTo(Books::kBlank);
  const Schema schema = SchemaOf<clsAuxProp>(item_class::kAuxProp);
  EXPECT_THAT(Tables(schema), ElementsAre("t_AuxItem"));
  const Field& type = schema.GetPage(1).fields["FClassType"];
  EXPECT_EQ(type.FColIndex, 7);
  EXPECT_EQ(type.FValueType, " Decimal(28,10) ");
  EXPECT_EQ(type.FExpFieldName, "FClassType");
  EXPECT_FALSE(type.IsReference());
}

}  // namespace
}  // namespace tav::test
