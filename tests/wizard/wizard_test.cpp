#include "wizard/wizard.h"

#include "common/text.h"
#include "exchange/base_data.h"
#include "wizard/wizard_fixture.h"

namespace tav::test {
namespace {

using namespace testing;

// What the wizard class offers beyond the window's use of it.
class WizardTest : public WizardFixture {
 protected:
  // An export of the whole class to the book.
  ExportRequest OfClass(std::int32_t id, DataType type, std::string_view name) {
    return {.sDsn = Props(),
            .lSrcClassTypeID = id,
            .lTrgClassTypeID = id,
            .lSrcDataType = type,
            .sWizardName = std::string(name),
            .TargetInfo = book};
  }
  ExportRequest Currencies() { return OfClass(base_class::kCurrency, DataType::kBaseData, "币别"); }

  static ExportResult Write(const ExportRequest& request) {
    return Wizard().Export(request, *CurrentPlatform().excel.Add());
  }
};

TEST_F(WizardTest, ATimeStampSelectsTheChangedRecordsInPlaceOfTheFilter) {
  ExportRequest request = Currencies();
  request.sFilter = "FNumber<>'USD'";
  EXPECT_EQ(Write(request).lTotalRecords, 2);

  const Value before = Scalar("SELECT FModifyTime FROM t_Currency ORDER BY FModifyTime DESC");
  Run("UPDATE t_Currency SET FScale = 4 WHERE FNumber = 'USD'");
  request.strTimeStamp = "0x" + ToHex(before.AsBytes());
  EXPECT_EQ(Write(request).lTotalRecords, 1);

  // The suite's item query names t_Item as t1 for every class but 9, and the filter that it is
  // handed names the column so.
  Run("SET IDENTITY_INSERT t_ItemClass ON"
      " INSERT t_ItemClass (FItemClassID, FNumber, FName, FName_cht, FName_en) VALUES"
      " (9, '009', N'九', N'九', 'Nine') SET IDENTITY_INSERT t_ItemClass OFF"
      " INSERT t_ObjectType (FObjectType, FObjectID, FName) VALUES (3, 9, N'九')"
      " INSERT t_Item (FItemID, FItemClassID, FNumber, FName) VALUES (9001, 9, '01', N'甲'),"
      " (9002, 9, '02', N'乙')");
  const std::string stamp = "0x" + ToHex(Scalar("SELECT MAX(FModifyTime) FROM t_Item").AsBytes());
  Run("UPDATE t_Item SET FName = FName + 'x' WHERE FNumber = '01' AND FItemClassID IN (8, 9)");
  for (const auto& [id, name, column] :
       {std::tuple(item_class::kSupplier, "供应商", "t1.FModifyTime"),
        std::tuple(9, "九", "FModifyTime")}) {
    SCOPED_TRACE(id);
    batches.clear();
    ExportRequest of_class = OfClass(id, DataType::kItem, name);
    of_class.sFilter = "FNumber<>'01'";
    of_class.strTimeStamp = stamp;
    const ExportResult result = Write(of_class);
    EXPECT_EQ(result.lTotalRecords, 1) << result.outcome.reason;
    EXPECT_THAT(batches,
                testing::Contains(Concat(
                    "SELECT t1.FItemID FROM t_Item t1 WHERE t1.FItemClassID = ", id,
                    " AND t1.FDeleted = 0 AND ((", column, '>', stamp, ")) ORDER BY t1.FNumber")));
  }
}

TEST_F(WizardTest, AnUnknownDataTypeNeedsTheProgIDOfItsExchangeObject) {
  ExportRequest request = Currencies();
  request.lSrcDataType = DataType::kUnknown;
  EXPECT_EQ(Write(request).outcome.kind, Outcome::Kind::kFailed);

  objects.Override("Own.Exchange", [] { return std::make_unique<clsBaseData>(); });
  request.sProgID = "Own.Exchange";
  EXPECT_EQ(Write(request).lTotalRecords, 3);
}

TEST_F(WizardTest, AValueThatIsTooLongHasAReasonOfItsOwn) {
  objects.Override("Own.Exchange", []() -> std::unique_ptr<HostComponent> {
    throw Error(errors::kValueTooLong, "test", "将截断字符串");
  });
  EXPECT_EQ(Write({.sProgID = "Own.Exchange"}).outcome.reason, "凭证信息超过了系统允许的最大长度.");
}

TEST_F(WizardTest, TheDebugLogShowsHowFarAnExportGot) {
  // The wizard's own steps; the workbook engine's come between them.
  const auto steps_of = [&](const ExportRequest& request) {
    return TracedSteps("TAVWizardExpAndImp.Wizard.", [&] { Write(request); });
  };
  FailBatchesWith("t_BaseDataItem");
  EXPECT_THAT(steps_of(Currencies()),
              ElementsAre("Export.0", "Export.1", "Export.2", "Export.3", "Export.4",
                          "Export.Err_Ctrl Erl=0 ErrDesc=" + code_page.Encode(kFault)));

  StopFailing();
  EXPECT_THAT(steps_of(OfClass(item_class::kWarehouse, DataType::kItem, "仓库")),
              ElementsAre("Export.0", "Export.1", "Export.2", "Export.3", "Export.4", "Export.5",
                          "Export.5.2", "Export.6", "ExportToFile.1", "ExportToFile.2",
                          "ExportToFile.3", "Export.7"));
  // The goods auxiliary properties have no id query.
  EXPECT_THAT(steps_of(OfClass(item_class::kAuxProp, DataType::kAuxProp, "商品辅助属性")),
              ElementsAre("Export.0", "Export.1", "Export.2", "Export.3", "Export.4", "Export.5",
                          "Export.5.1", "ExportToFile.1", "ExportToFile.2", "ExportToFile.3"));
}

TEST_F(WizardTest, AWorkbookUnderAnotherExtensionIsReadFromAConversion) {
  ASSERT_TRUE(Export({"币别"}));
  ErrorList faults;
  const ImportRequest request{.sDsn = Props(),
                              .SourceInfo = folder.Write("book.xlsm", folder.Read("book.xlsx")),
                              .options = {.sWizardSheetName = "币别"}};
  const Outcome outcome = Wizard().ImportFromData(request, faults);
  EXPECT_TRUE(outcome) << outcome.reason;
  EXPECT_THAT(files.temp.List(), IsEmpty());
}

}  // namespace
}  // namespace tav::test
