#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class CellCheck : public ClassWorkbook {
 protected:
  std::string ByCaption(std::int32_t row, std::string_view caption, std::string_view ending) {
    return Concat("第", row, "行", LettersOf(caption), "列【", caption, "】", ending);
  }
  std::string ByColumn(std::int32_t row, std::string_view caption, std::string_view ending) {
    return Concat("第", row, "行，第", LettersOf(caption), "列", ending);
  }
  std::string Missing(std::int32_t row, std::string_view caption) {
    return ByColumn(row, caption, "为必填字段，不允许为空！");
  }
  std::string WrongType(std::int32_t row, std::string_view caption) {
    return ByColumn(row, caption, "的数据类型错误，无法进行类型转换！");
  }
  std::string Uneven(std::int32_t row, std::string_view caption, std::string_view other) {
    return ByColumn(row, caption, Concat("与第", LettersOf(other), "列数据个数不同，数据错误！"));
  }
};

TEST_F(CellCheck, StoresEachCellAsItsFieldsType) {
  Export(kEmployees);
  Edit("001", {{"名称", " O'Neil 公司\n"}, {"助记码", ""}, {"明细", " TRUE "}, {"职务", " null "}});
  Edit("002", {{"名称", "abcdefghijklmnopqrs（"}, {"助记码", ""}, {"出生日期", "1990-2-3"}});
  Edit("003", {{"明细", ""}, {"是否禁用", "-1"}});
  Edit("004", {{"是否禁用", ""}});
  const PageData pages = Read().value();
  EXPECT_THAT(
      Values(pages[0], {"FName", "FHelpCode", "FDetail", "FDuty", "FBirthday", "FDeleted"}),
      ElementsAre("O'Neil 公司|O'Neil GS|True||1978-03-12|False",
                  "abcdefghijklmnopqrs（|abcdefghijklmnopqrs|True|销售经理|1990-02-03|False",
                  "王强|WQ|False|采购员|NULL|True", "赵敏|ZM|True|业务员|1993-07-30|NULL"));
  EXPECT_EQ(pages[0]["FBirthday"].GetType(), Value::Type::kDate);
  EXPECT_EQ(desktop.progress.caption, "正在读入数据：5/5");
  EXPECT_EQ(desktop.progress.value, desktop.progress.max);
}

TEST_F(CellCheck, ReportsEveryFaultOfEveryRow) {
  Export(kMaterials);
  Edit("01.001", {{"名称", " "},
                  {"助记码", std::string(39, 'a') + "长"},
                  {"采购计量单位", ""},
                  {"采购单价", "12元"},
                  {"是否需要库龄管理", "也许"},
                  {"存货科目代码", "9999"},
                  {"销售收入科目代码", "1002"}});
  // Within the width; and the base unit may be left out.
  Edit("01.002", {{"助记码", std::string(38, 'a') + "长"}, {"基本计量单位", ""}});
  // A row that is not known to be a detail row needs no more than its number and name.
  Edit("02.02", {{"明细", "Y"}, {"采购计量单位", ""}, {"代码", ""}});
  EXPECT_THAT(Faults(), ElementsAre(ByCaption(3, "名称", "为必填字段，不允许为空！"),
                                    ByCaption(3, "助记码", "超长,只允许40个字符！"),
                                    Missing(3, "采购计量单位"), WrongType(3, "采购单价"),
                                    WrongType(3, "是否需要库龄管理"),
                                    ByCaption(3, "存货科目代码", "不存在！"),
                                    ByCaption(3, "销售收入科目代码", "不是最明细科目！"),
                                    ByCaption(10, "代码", "为必填字段，不允许为空！"),
                                    ByCaption(10, "明细", "为非法数值，请填[是]或[否]！")));
}

TEST_F(CellCheck, RequiredCellsOfSheetsWithoutDetailColumnAreAlwaysChecked) {
  // Voucher groups and settlement types require only their number and name, which have a check of
  // their own.
  const std::pair<DataClassInfo, std::string_view> kCases[] = {
      {kCurrencies, "记账汇率"},                                   // FExchangeRate
      {kUnits, "换算率"},                                          // FCoefficient
      {kAccounts, "余额方向"},                                     // FDC
      {DataClassInfo{"辅助资料", kBaseDataType, 20}, "类别名称"},  // FTypeID_FName
      {DataClassInfo{"辅助资料", kBaseDataType, 20}, "代码"},      // FID, a key: FMustSelect 100
      {kAuxProps, "属性名"},                                       // FPropName
  };
  for (const auto& [of_class, caption] : kCases) {
    SCOPED_TRACE(of_class.name);
    Export(of_class);
    Sheet().SetText(2, ColumnOf(caption), "");
    EXPECT_THAT(Faults(), ElementsAre(Missing(2, caption)));
  }
}

TEST_F(CellCheck, RequiredCellsLeftOfTheDetailColumnAreChecked) {
  Run("UPDATE t_ExpImpWizardInfo SET FMustSelect = 1 "
      "WHERE FItemClassID = 3 AND FFieldName IN ('FDuty', 'FDeleted')");
  Export(kEmployees);
  // A row tells its group from its detail records only from the detail column on.
  const std::int32_t detail = ColumnOf("明细");
  const std::int32_t birthday = ColumnOf("出生日期");
  for (std::int32_t row = 1; row <= Sheet().UsedRows(); ++row) {
    const std::string text(Sheet().Text(row, detail));
    Sheet().SetText(row, detail, std::string(Sheet().Text(row, birthday)));
    Sheet().SetText(row, birthday, text);
  }
  ASSERT_LT(ColumnOf("职务"), ColumnOf("明细"));
  ASSERT_GT(ColumnOf("是否禁用"), ColumnOf("明细"));
  Edit("003", {{"明细", "否"}, {"职务", ""}, {"是否禁用", ""}});
  EXPECT_THAT(Faults(), ElementsAre(Missing(4, "职务")));
}

TEST_F(CellCheck, BaseDataHasNoGroupRowsAndStatesNoWidth) {
  Export(kSettleTypes);
  Edit("JF01", {{"名称", std::string(81, 'a')}, {"科目代码", "6602"}});
  EXPECT_THAT(Faults(), ElementsAre(ByCaption(2, "名称", "超长"),
                                    ByCaption(2, "科目代码", "不是最明细科目！")));

  Export(kUnits);
  Edit("JIAN", {{"计量单位组内码", "007"}});
  EXPECT_THAT(Values(Read().value()[0],
                     {"FNumber", "FUnitGroupID_FUnitGroupID", "FConversation", "FPrecision"}),
              Contains("JIAN|7|1|0"));
  Edit("JIAN", {{"计量单位组内码", "x"}, {"换算率", " "}});
  EXPECT_THAT(Faults(), ElementsAre(WrongType(2, "计量单位组内码"), WrongType(2, "换算率")));
}

TEST_F(CellCheck, ErrorValuesAreConversionFaults) {
  Export(kMaterials);
  SaveWithErrorValues("物料", {"B3", LettersOf("保质期天数") + "3", LettersOf("(1)条形码") + "4"});
  ReadSaved();
  EXPECT_THAT(faults, ElementsAre(WrongType(3, "名称"), WrongType(3, "保质期天数"),
                                  WrongType(4, "(1)条形码")));
}

TEST_F(CellCheck, UnreadableListsEndTheReading) {
  Export(kMaterials);
  for (const char* text : {"From t_Account", "From t_UnitGroup", "FBWB"}) {
    FailBatchesWith(text);
    EXPECT_THAT([&] { Read(); }, ThrowsMessage<Error>(HasSubstr(kFault))) << text;
  }
}

TEST_F(CellCheck, SubPagesGiveARecordPerElement) {
  Export(kCustomers);
  Edit("01.001", {{"(1)条形码", "A,B,C"}, {"(1)条形码备注", "x"}, {"(2)主联系人", "否, y"}});
  Edit("01.002", {{"(1)条形码", "D"}, {"(1)条形码备注", "x,y"}, {"(3)图片文件", " a,b\n"}});
  Edit("01.003", {{"(1)条形码备注", "alone"}, {"(2)部门", "without a contact"}});
  const PageData pages = Read().value();
  EXPECT_THAT(Values(pages[1], {"FNumber", "FBarCode", "FRemark"}),
              ElementsAre("01.001|A|x", "01.001|B|", "01.001|C|", "01.002|D|x"));
  EXPECT_THAT(Values(pages[2], {"FNumber", "FContact", "FDeptName", "FIsFirst"}),
              ElementsAre("01.001|刘洋|采购部|False", "01.001|孙丽|财务部|True",
                          "02.001|Sean O'Neil||True"));
  EXPECT_THAT(Values(pages[3], {"FImageFile", "FName"}),
              ElementsAre(".\\图片\\客户\\01.001|北京华联商贸有限公司", "a,b|上海锦绣百货"));

  Export(kAccounts);
  EXPECT_THAT(Values(Read().value()[1], {"FAccountFNumber", "FAccountFName", "FItemClassName"}),
              Contains("1221|其他应收款|职员"));
}

TEST_F(CellCheck, PicturePageIsStoredAsItsFieldsType) {
  Export(kCustomers);
  SetValueType("客户", "FImageFile", "decimal(28,10)");
  Edit("01.001", {{"(3)图片文件", " 1,250.5\n"}});
  EXPECT_THAT(Values(Read().value()[3], {"FImageFile", "FNumber"}), Contains("1250.5|01.001"));
}

TEST_F(CellCheck, ElementCountsMustAgree) {
  Export(kCustomers);
  Edit("01.001", {{"(2)部门", ""}, {"(2)传真", "1,2,3"}});
  EXPECT_THAT(Faults(),
              ElementsAre(Uneven(3, "(2)部门", "(2)联系人"), Uneven(3, "(2)传真", "(2)联系人")));

  Export(kMaterials);
  Edit("01.002", {{"(2)属性代码", ""}});
  EXPECT_THAT(Faults(), ElementsAre(Uneven(4, "(2)属性代码", "(2)属性名称")));

  Export(kAccounts);
  Edit("1001", {{"(1)核算项目代码", "001,002"}, {"(1)核算项目名称", "客户"}});
  EXPECT_THAT(Faults(), ElementsAre(Uneven(2, "(1)核算项目代码", "(1)核算项目名称")));
}

}  // namespace
}  // namespace tav::test
