/*
 * Exports a class, damages the header, the schema sheet or the account set, and checks what
 * reading the sheet back reports. Faults gives the messages of a refused sheet, while Read and
 * ReadPages give the pages of an accepted one. Since the sheet is compared with the account set as
 * it is at reading time, changing either of them after the export produces a mismatch.
 */
#include "support/errors.h"
#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

constexpr const char* kWrongCount = "模板列数不正，与模板不一致！";

using HeaderCheck = ClassWorkbook;

TEST_F(HeaderCheck, SheetWithoutRowsIsOnlyLogged) {
  ExportTemplate(kCurrencies);
  EXPECT_FALSE(Read());
  EXPECT_THAT(faults, IsEmpty());
  EXPECT_THAT(desktop.import_log.Lines(),
              ElementsAre("基础资料【币别】没有任何数据可以进行导入，导入失败！"));
}

TEST_F(HeaderCheck, OnlyStandardItemClassesNeedWizardRows) {
  Export(kSettleTypes);
  const AccountSetDump with_wizard_rows = ReadPages();
  Export(kDepartments);
  Run("DELETE t_ExpImpWizardInfo");
  EXPECT_THAT(Faults(), ElementsAre("系统内相关基础数据丢失，无法进行导入！"));
  // Exported again with the wizard table empty, this class must still read back the same values as
  // before.
  Export(kSettleTypes);
  EXPECT_THAT(Changes(with_wizard_rows, ReadPages()), IsEmpty());
}

TEST_F(HeaderCheck, ReportsEveryFaultInOnePassAndReadsNoRow) {
  Export(kCurrencies);
  // Leaves a row without its name. No message about it may appear below, since rows are not looked
  // at once the header is wrong.
  Edit("USD", {{"币别名称", ""}});
  Sheet().SetColorIndex(1, 2, 3);
  Sheet().SetColorIndex(1, 7, 35);
  Sheet().SetText(1, 3, "汇率");
  // Repeats the caption of another column but for a trailing blank, which must not hide the
  // repetition. The emptied caption of column E is reported as repeated too.
  Sheet().SetText(1, 4, "币别代码 ");
  Sheet().SetText(1, 5, "");
  EXPECT_THAT(
      Faults(),
      ElementsAre("第B列标题与模板不一致！", "第G列为冗余列或被改变过，无法识别！",
                  "模板列顺序有误，请确认与模板一致！", kWrongCount,
                  "第 C 列标题不正确，与模板不一致！", "第D列名与其它列有重名，与模板不一致！",
                  "第E列名与其它列有重名，与模板不一致！"));
}

TEST_F(HeaderCheck, ColumnsOfAPageMayStandInAnyOrder) {
  // Swaps, on every row, column A with the `other`.
  const auto swap_with_a = [&](std::int32_t other) {
    // Includes row 1, so that each caption moves together with its values.
    for (std::int32_t row = 1; row <= Sheet().UsedRows(); ++row) {
      const std::string number(Sheet().Text(row, 1));
      Sheet().SetText(row, 1, std::string(Sheet().Text(row, other)));
      Sheet().SetText(row, other, number);
    }
  };
  Export(kSettleTypes);
  const PageData as_exported = Read().value();
  swap_with_a(2);
  // Each field keeps its values, wherever its column stands.
  const PageData swapped = Read().value();
  std::vector<std::string_view> fields;
  for (const Column& field : as_exported[0].Fields()) fields.push_back(field.name);
  // Compares by field name, because the order of the fields may follow that of the columns.
  EXPECT_EQ(swapped[0].Fields().size(), fields.size());
  EXPECT_EQ(Values(swapped[0], fields), Values(as_exported[0], fields));

  // A rule reads its field in the first column too.
  Export(kMaterials);
  // Makes the auxiliary unit equal to the sales unit, which a rule forbids, before that column is
  // moved to A.
  Edit("01.002", {{"辅助计量单位", "打"}, {"销售计量单位", "打"}});
  swap_with_a(ColumnOf("辅助计量单位"));
  EXPECT_THAT(Faults(), ElementsAre("第4行【辅助计量单位】不能与任一常用计量单位相同,请修改."
                                    "(注:常用计量单位包括基本、采购、销售、库存计量单位)！"));
}

TEST_F(HeaderCheck, CaptionsWithoutWizardRows) {
  // The property names now contain an underscore themselves, so a caption such as 项目经理_一期_名称 has
  // two, and just the part after the last one names the field of the property.
  Run("UPDATE t_ItemPropDesc SET FName = FName + '_一期' WHERE FItemClassID = 3001");
  Export(kProjects);
  const AccountSetDump as_exported = ReadPages();
  // The page marker is accepted behind the caption as well as before it.
  Sheet().SetText(1, ColumnOf("(1)条形码"), "条形码(1)");
  EXPECT_THAT(Changes(as_exported, ReadPages()), IsEmpty());
  EXPECT_EQ(WholeRecord(as_exported, "01.01"),
            "FNumber=01.01|FName=西湖店装修|FDetail=True|F_101_FName=张伟|F_101_FNumber=001|"
            "F_102_FID=01|F_102_FName=进行中|F_103=2024-03-01|F_104=260000.5");

  Sheet().SetText(1, 4, "项目经理_一期_简称");
  Sheet().SetText(1, 10, "(1)代码");
  EXPECT_THAT(Faults(),
              ElementsAre("第D 列标题不正确，与模板不一致！", "第J 列标题不正确，与模板不一致！"));
}

TEST_F(HeaderCheck, PagesMustBeThoseOfTheClass) {
  // Exports without contacts and reads with them, so columns are missing; further down it is the
  // reverse, and the contact columns are the surplus ones.
  with_contacts = false;
  Export(kCustomers);
  with_contacts = true;
  EXPECT_THAT(Faults(), ElementsAre(kWrongCount));

  Export(kCustomers);
  with_contacts = false;
  EXPECT_THAT(Faults(),
              Contains(Concat("第", LettersOf("(2)联系人"), "列为冗余列或被改变过，无法识别！")));

  Export(kAuxProps);  // An item class, but of one page.
  Sheet().SetText(1, 10, "(1)条形码");
  Sheet().SetColorIndex(1, 10, 35);
  EXPECT_THAT(Faults(), ElementsAre("第J列为冗余列或被改变过，无法识别！"));

  // Pages that the schema sheet names besides the class's own are not read.
  Export(kCustomers);
  const AccountSetDump read = ReadPages();
  Worksheet& schema = book->Sheet(Concat(kCustomers.name, kSchemaSheetSuffix));
  for (const char* page : {"Page0", "Page5"}) {
    const std::int32_t row = schema.UsedRows() + 1;
    schema.SetText(row, 1, "PageInfo");
    schema.SetText(row, 2, page);
    schema.SetText(row, 4, page);
  }
  EXPECT_THAT(Changes(read, ReadPages()), IsEmpty());
}

TEST_F(HeaderCheck, FieldTypesOfTheSchemaSheetMustBeUsable) {
  Export(kCurrencies);
  SetValueType("币别", "FScale", "int");
  EXPECT_THAT(Faults(), ElementsAre("第 F 列标题不正确，与模板不一致！"));
  for (const char* type : {"Varchar(many)", "Varchar(-1)"}) {
    // Unlike the type int, which is reported as a fault of the column, a length that is no usable
    // number makes the reading throw.
    SetValueType("币别", "FScale", type);
    EXPECT_THAT([&] { Read(); }, ThrowsError(errors::kTypeMismatch, "ImportDataFromExcel",
                                             "导入文件中字段 FScale 的长度不是数字"))
        << type;
  }
}

TEST_F(HeaderCheck, CustomPropertiesAreMatchedByCaption) {
  // The list that F_102 refers to has the same name as the property F_104.
  Run("UPDATE t_SubMesType SET FName = N'预算' WHERE FTypeID = 10001");
  Export(kProjects);
  Run("UPDATE t_ItemPropDesc SET FSQLColumnName = 'F_204' WHERE FName = N'预算' "
      "UPDATE t_ItemPropDesc SET FName = N'竣工日期' WHERE FName = N'开工日期'");
  ASSERT_TRUE(Read());
  const BasicDictionary<Field>& fields = target_schema.GetPage(1).fields;
  // The budget has moved from F_104 to F_204 but kept its caption, so the new field takes its
  // values from the old one. The renamed date finds no partner and stays unmatched, and a standard
  // field is matched to itself.
  EXPECT_EQ(fields["F_204"].FFieldName, "F_104");
  EXPECT_EQ(fields["F_103"].FFieldName, "");
  EXPECT_EQ(fields["FName"].FFieldName, "FName");
}

}  // namespace
}  // namespace tav::test
