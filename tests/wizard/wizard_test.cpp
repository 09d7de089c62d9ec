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
  ExportRequest Currencies() {
    return {.sDsn = Props(),
            .lSrcClassTypeID = base_class::kCurrency,
            .lTrgClassTypeID = base_class::kCurrency,
            .lSrcDataType = DataType::kBaseData,
            .sWizardName = "币别",
            .TargetInfo = book};
  }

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
  folder.Write("Advance/TavDebug.log", "");
  FailBatchesWith("t_BaseDataItem");
  Write(Currencies());
  EXPECT_THAT(
      folder.Read("Advance/TavDebug.log"),
      AllOf(StartsWith("TAVWizardExpAndImp.Wizard.Export.0\r\n"), HasSubstr(".Wizard.Export.4\r\n"),
            Not(HasSubstr(".Wizard.Export.5")),
            HasSubstr(".Wizard.Export.Err_Ctrl Erl=0 ErrDesc=" + code_page.Encode(kFault))));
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
