#include "exchange/aux_data.h"
#include "exchange/base_data.h"
#include "exchange/base_item.h"
#include "exchange/exchange_fixture.h"
#include "support/errors.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using testing::StartsWith;

struct Export {
  std::int32_t page = 1;
  std::string column = "FNumber";
  std::string filter;
  bool with_disabled = false;
  bool contacts = false;
  const List* changes = nullptr;
};

class ExportTest : public ExchangeFixture {
 protected:
  // The texts of one column, joined by blanks.
  template <class Exchange>
  std::string Exported(std::int32_t class_id, const Export& request = {}) {
    const auto exchange = Open<Exchange>(class_id);
    exchange->GetSchema(request.contacts);
    const std::string ids =
        exchange->GetExportID(request.filter, "", request.with_disabled, timestamp_);
    const auto rows = exchange->GetPageData(request.page, ids, request.changes, request.contacts);
    std::vector<std::string> texts;
    for (const Record& row : rows.value()) texts.push_back(row[request.column].ToText());
    return Join(texts, " ");
  }

  std::string timestamp_;
};

TEST_F(ExportTest, BaseDataComesWithoutPlaceholdersInTheOrderThatAnImportNeeds) {
  Run("INSERT t_Currency (FCurrencyID, FNumber, FName) VALUES (0, '*', '*')\n"
      "INSERT t_Settle (FItemID, FNumber, FName) VALUES (0, '*', '*')\n"
      "INSERT t_MeasureUnit (FMeasureUnitID, FUnitGroupID, FNumber, FName) VALUES (0, 0, '*', "
      "'*')\n"
      "UPDATE t_MeasureUnit SET FConversation = 9 - FMeasureUnitID");
  EXPECT_EQ(Exported<clsBaseData>(base_class::kCurrency, {.filter = " "}), "RMB USD JPY");
  EXPECT_EQ(Exported<clsBaseData>(base_class::kSettleType, {.with_disabled = true}),
            "JF01 JF02 JF03 JF04");
  EXPECT_EQ(Exported<clsBaseData>(base_class::kMeasureUnit), "JIAN XIANG DA KG T G CI");
  EXPECT_EQ(Exported<clsBaseData>(base_class::kMeasureUnit, {.with_disabled = true}),
            "JIAN XIANG DA KG DAN T G CI");
  EXPECT_THAT(Exported<clsBaseData>(base_class::kAccount),
              testing::EndsWith("6602 1002.01 1002.02 6602.01 6602.02 6602.02.01"));
  EXPECT_EQ(Exported<clsBaseData>(base_class::kAccount, {.page = 2, .column = "FAccountFNumber"}),
            "1122 1221 1221 2202");
}

TEST_F(ExportTest, EachBaseDataClassAddsItsOwnConditionsAndOrderToTheIDQuery) {
  using namespace base_class;
  const std::string changed = "FModifyTime>0x01 And FModifyTime<=0x02";
  const std::string units_in_order =
      " Order By  t_MeasureUnit.FUnitGroupID,t_MeasureUnit.FStandard desc,"
      " t_MeasureUnit.FConversation Asc";
  const struct {
    std::int32_t class_id;
    std::string filter;
    bool with_disabled;
    std::string query;
  } cases[] = {
      {kAuxData, changed, true,
       "Select a.FInterID As FTypeID from t_SubMessage a inner join t_SubMesType b On a.FTypeID = "
       "b.FTypeID  Where a.FModifyTime>0x01 And a.FModifyTime<=0x02 Order By  a.FTypeID"},
      {kAuxData, "", false,
       "Select a.FInterID As FTypeID from t_SubMessage a inner join t_SubMesType b On a.FTypeID = "
       "b.FTypeID  Where FDeleted = 0 Order By  a.FTypeID"},
      {kAccount, changed, true,
       "Select FAccountID from t_Account Where " + changed +
           " Order By  t_Account.FLevel, t_Account.FNumber"},
      {kCurrency, " ", true,
       "Select FCurrencyID from t_Currency Where t_Currency.FCurrencyID > 0 "},
      {kCurrency, changed, false,
       "Select FCurrencyID from t_Currency Where FDeleted = 0 And " + changed +
           " and t_Currency.FCurrencyID > 0 "},
      {kVoucherGroup, changed, false,
       "Select FGroupID from t_VoucherGroup Where FDeleted = 0 And " + changed},
      {kMeasureUnit, "", false,
       "Select FMeasureUnitID from t_MeasureUnit Where FDeleted = 0 And  "
       "t_MeasureUnit.FUnitGroupID <> 0  and t_MeasureUnit.FDeleted <> 1" +
           units_in_order},
      {kMeasureUnit, changed, true,
       "Select FMeasureUnitID from t_MeasureUnit Where " + changed +
           " and t_MeasureUnit.FUnitGroupID > 0 " + units_in_order},
      {kSettleType, "", true, "Select FItemID from t_Settle Where  FItemID > 0"},
      {kSettleType, changed, false,
       "Select FItemID from t_Settle Where FDeleted = 0 And " + changed + " And FItemID > 0"},
  };
  for (const auto& [class_id, filter, with_disabled, query] : cases) {
    const auto exchange = Open<clsBaseData>(class_id);
    exchange->GetSchema(false);
    EXPECT_EQ(exchange->GetExportID(filter, "", with_disabled, timestamp_), query);
  }
}

TEST_F(ExportTest, TheTimestampSelectsWhatChangedSince) {
  const struct {
    std::int32_t class_id;
    std::string table, name;
  } cases[] = {
      {base_class::kCurrency, "t_Currency", "美元"},
      {base_class::kAuxData, "t_SubMessage", "华东"},
      {base_class::kMeasureUnit, "t_MeasureUnit", "吨"},
      {base_class::kAccount, "t_Account", "原材料"},
      {base_class::kSettleType, "t_Settle", "电汇"},
      {base_class::kVoucherGroup, "t_VoucherGroup", "收"},
  };
  for (const auto& [class_id, table, name] : cases) {
    Exported<clsBaseData>(class_id, {.column = "FName"});
    EXPECT_THAT(timestamp_, MatchesRegex("0x[0-9A-F]{16}"));
    Run(Concat("UPDATE ", table, " SET FName = FName WHERE FName = '", name, "'"));
    EXPECT_EQ(Exported<clsBaseData>(
                  class_id, {.column = "FName", .filter = "(FModifyTime>" + timestamp_ + ")"}),
              name);
  }

  Exported<clsbaseItem>(item_class::kEmployee);
  Run("UPDATE t_Item SET FName = FName WHERE FItemID IN (303, 304)");
  const std::string since = "T_ITEM.FModifyTime>" + timestamp_;
  EXPECT_EQ(Exported<clsbaseItem>(item_class::kEmployee, {.filter = since}), "003");
  EXPECT_EQ(Exported<clsbaseItem>(item_class::kEmployee, {.filter = since, .with_disabled = true}),
            "003 004");
}

TEST_F(ExportTest, TheTimestampIsZeroWhenThereIsNoneToTell) {
  Run("UPDATE t_Item SET FName = FName WHERE FItemID = 304");  // A disabled one.
  EXPECT_LT(clsAux().GetMaxTimeStamp(Props(), "item", 3),
            clsAux().GetMaxTimeStamp(Props(), "item", 3, true));
  // Voucher groups cannot be disabled.
  const std::string groups = clsAux().GetMaxTimeStamp(Props(), "DATA", base_class::kVoucherGroup);
  EXPECT_NE(groups, kZeroTimeStamp);
  EXPECT_EQ(clsAux().GetMaxTimeStamp(Props(), "DATA", base_class::kVoucherGroup, true), groups);

  Run("DELETE t_Settle");
  EXPECT_EQ(clsAux().GetMaxTimeStamp(Props(), "DATA", base_class::kSettleType), kZeroTimeStamp);
  EXPECT_EQ(clsAux().GetMaxTimeStamp(Props(), "ITEM", 777), kZeroTimeStamp);
  EXPECT_EQ(clsAux().GetMaxTimeStamp(Props(), "AUXL", base_class::kCurrency), kZeroTimeStamp);
  FailBatchesWith("FModifyTime");
  EXPECT_EQ(clsAux().GetMaxTimeStamp(Props(), "DATA", base_class::kCurrency), kZeroTimeStamp);
}

TEST_F(ExportTest, EachLaterPageOfAnItemClassListsItsOwnKind) {
  using namespace item_class;
  EXPECT_EQ(Exported<clsbaseItem>(kCustomer, {.page = 2, .column = "FBarCode"}), "VIP0001");
  EXPECT_EQ(Exported<clsbaseItem>(kCustomer, {.page = 3, .contacts = true}),
            "01.001 01.001 02.001");
  EXPECT_EQ(Exported<clsbaseItem>(kCustomer, {.page = 4, .column = "FImageFile", .contacts = true}),
            "logo.bmp");
  EXPECT_EQ(Exported<clsbaseItem>(kMaterial, {.page = 3, .column = "FAuxPropNumber"}),
            "Z01 Z02 Z03 Y01");
  EXPECT_EQ(Exported<clsbaseItem>(kMaterial, {.page = 4}), "01.001 01.001");
}

TEST_F(ExportTest, AModifyListChangesTheItemsOfItsNumberAndName) {
  const List changes = {{{"FNumber", "01"}, {"FName", "别的仓"}, {"FGrControl", 5}},
                        {{"FNumber", "02"}, {"FName", "原料仓"}, {"FGrControl", 7}}};
  const Export request{.column = "FGrControl", .changes = &changes};
  EXPECT_THAT([&] { Exported<clsbaseItem>(item_class::kWarehouse, request); },
              ThrowsError(errors::kNoSuchField));
  EXPECT_THAT(desktop.messages, ElementsAre(StartsWith("Error in clsBaseItem::ConvertRSByVector")));

  Run("ALTER TABLE t_Stock ADD FGrControl int NOT NULL DEFAULT 0");
  Run("INSERT t_ItemPropDesc (FItemClassID, FPropID, FSQLColumnName, FName, FDataType)"
      " VALUES (5, 20, 'FGrControl', N'集团控制', 3)");
  EXPECT_EQ(Exported<clsbaseItem>(item_class::kWarehouse, request), "0 7");
}

}  // namespace
}  // namespace tav::test
