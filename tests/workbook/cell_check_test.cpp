#include "workbook/class_workbook.h"

namespace tav::test {
namespace {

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
      Records(Pages(pages), "Page1"),
      ElementsAre(
          "FNumber=001|FName=O'Neil 公司|FDetail=True|FHelpCode=O'Neil GS|"
          "FDepartmentID_FName=管理部|FDepartmentID_FNumber=01|FGender_FID=M|FGender_FName=男|"
          "FDuty=|FBirthday=1978-03-12|FHireDate=2015-06-01|FLeaveDate=NULL|"
          "FSMSPhoneNumber=13800138001|FEmail=zhangwei@example.com|FNote=|FDeleted=False",
          "FNumber=002|FName=abcdefghijklmnopqrs（|FDetail=True|FHelpCode=abcdefghijklmnopqrs|"
          "FDepartmentID_FName=销售部|FDepartmentID_FNumber=02.01|FGender_FID=F|FGender_FName=女|"
          "FDuty=销售经理|FBirthday=1990-02-03|FHireDate=2017-09-18|FLeaveDate=NULL|"
          "FSMSPhoneNumber=13800138002|FEmail=|FNote=|FDeleted=False",
          "FNumber=003|FName=王强|FDetail=False|FHelpCode=WQ|FDepartmentID_FName=采购部|"
          "FDepartmentID_FNumber=02.02|FGender_FID=M|FGender_FName=男|FDuty=采购员|"
          "FBirthday=NULL|FHireDate=2021-04-06|FLeaveDate=NULL|FSMSPhoneNumber=|FEmail=|FNote=|"
          "FDeleted=True",
          "FNumber=004|FName=赵敏|FDetail=True|FHelpCode=ZM|FDepartmentID_FName=销售部|"
          "FDepartmentID_FNumber=02.01|FGender_FID=F|FGender_FName=女|FDuty=业务员|"
          "FBirthday=1993-07-30|FHireDate=2019-02-25|FLeaveDate=2023-12-31|FSMSPhoneNumber=|"
          "FEmail=|FNote=|FDeleted=NULL"));
  EXPECT_EQ(pages[0]["FBirthday"].GetType(), Value::Type::kDate);
  EXPECT_EQ(desktop.progress.caption, "正在读入数据：5/5");
  EXPECT_EQ(desktop.progress.value, desktop.progress.max);
}

TEST_F(CellCheck, EachSpellingThatACellTakesIsStoredAsItsValue) {
  // Each case edits a copy of 001, the detail record of the 总经理 张伟 (ZW), born on 1978-03-12
  // and not disabled, and names all that its record then stores otherwise.
  const std::pair<Edits, std::string_view> kCases[] = {
      {{{"明细", " 是 "}}, ""},
      {{{"明细", "1"}}, ""},
      {{{"明细", "TRUE"}}, ""},
      {{{"明细", ""}}, "FDetail True → False"},
      {{{"明细", "FALSE"}}, "FDetail True → False"},
      {{{"明细", "否"}}, "FDetail True → False"},
      {{{"明细", "0"}}, "FDetail True → False"},
      {{{"是否禁用", "是"}}, "FDeleted False → True"},
      {{{"是否禁用", "1"}}, "FDeleted False → True"},
      {{{"是否禁用", " 2.5 "}}, "FDeleted False → True"},
      {{{"是否禁用", "true"}}, "FDeleted False → True"},
      {{{"是否禁用", "否"}}, ""},
      {{{"是否禁用", "FALSE"}}, ""},
      {{{"是否禁用", "0"}}, ""},
      {{{"是否禁用", ""}}, "FDeleted False → NULL"},
      {{{"出生日期", "1990/2/3 7:08"}}, "FBirthday 1978-03-12 → 1990-02-03 07:08:00"},
      {{{"出生日期", "NULL"}}, "FBirthday 1978-03-12 → NULL"},
      {{{"职务", "Null"}}, "FDuty 总经理 → "},
      // A help code that the sheet gives is stored as it is, longer than one made from the name.
      {{{"助记码", "abcdefghijklmnopqrstuvwxyz"}}, "FHelpCode ZW → abcdefghijklmnopqrstuvwxyz"},
      {{{"名称", "北京公司"}, {"助记码", ""}}, "FName 张伟 → 北京公司; FHelpCode ZW → BJGS"},
  };
  Export(kEmployees);
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    AddCopy("001", Concat("C", i), kCases[i].first);
  }
  const AccountSetDump pages = ReadPages();
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const std::string_view changes = kCases[i].second;
    EXPECT_EQ(ChangesOfCopy(pages, "001", Concat("C", i)),
              changes.empty() ? Texts{} : Texts{Concat("Page1 FNumber=001: ", changes)})
        << kCases[i].first.front().second;
  }

  // A flag takes its words alone, and a date must be one.
  Texts expected;
  for (const auto& [caption, text] : Edits{{"是否禁用", " 是 "}, {"出生日期", "1990-2-30"}}) {
    const std::int32_t row = Sheet().UsedRows() + 1;
    AddCopy("001", Concat("F", row), {{caption, text}});
    expected.push_back(WrongType(row, caption));
  }
  EXPECT_EQ(Faults(), expected);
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
  Edit("01.002", {{"助记码", std::string(38, 'a') + "长"},
                  {"基本计量单位", ""},
                  {"销售成本科目代码", "6602"}});
  // A row that is not known to be a detail row needs no more than its number and name.
  Edit("02.02", {{"明细", "Y"}, {"采购计量单位", ""}, {"代码", ""}});
  EXPECT_THAT(Faults(), ElementsAre(ByCaption(3, "名称", "为必填字段，不允许为空！"),
                                    ByCaption(3, "助记码", "超长,只允许40个字符！"),
                                    Missing(3, "采购计量单位"), WrongType(3, "采购单价"),
                                    WrongType(3, "是否需要库龄管理"),
                                    ByCaption(3, "存货科目代码", "不存在！"),
                                    ByCaption(3, "销售收入科目代码", "不是最明细科目！"),
                                    ByCaption(4, "销售成本科目代码", "不是最明细科目！"),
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
  const AccountSetDump as_exported = ReadPages();
  EXPECT_EQ(WholeRecord(as_exported, "JIAN"),
            "FNumber=JIAN|FName=件|FUnitGroupID_FName=数量组|FUnitGroupID_FUnitGroupID=1|"
            "FCoefficient=1|FStandard=True|FDeleted=False|FConversation=1|FPrecision=0");
  Edit("JIAN", {{"计量单位组内码", "007"}});
  EXPECT_THAT(Changes(as_exported, ReadPages()),
              ElementsAre("Page1 FNumber=JIAN: FUnitGroupID_FUnitGroupID 1 → 7"));
  Edit("JIAN", {{"计量单位组内码", "x"}, {"换算率", " "}});
  EXPECT_THAT(Faults(), ElementsAre(WrongType(2, "计量单位组内码"), WrongType(2, "换算率")));
}

TEST_F(CellCheck, ErrorValuesAreConversionFaults) {
  Export(kMaterials);
  SaveWithErrorValues("物料", {"B3", LettersOf("保质期天数") + "3", LettersOf("(1)条形码") + "4"});
  ReadSaved();
  EXPECT_THAT(faults, ElementsAre(WrongType(3, "名称"), WrongType(3, "保质期天数"),
                                  WrongType(4, "(1)条形码")));

  // The rest of a sub-page's row, here the two contacts of 01.001, is not read.
  Export(kCustomers);
  const std::int32_t row = RowOf("01.001");
  SaveWithErrorValues("客户", {Concat(LettersOf("(2)部门"), row)});
  ReadSaved();
  EXPECT_THAT(faults, ElementsAre(WrongType(row, "(2)部门")));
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
  const AccountSetDump as_exported = ReadPages();
  Edit("01.001", {{"(1)条形码", "A,B,C"}, {"(1)条形码备注", "x"}, {"(2)主联系人", "否, y"}});
  Edit("01.002", {{"(1)条形码", "D"}, {"(1)条形码备注", "x,y"}, {"(3)图片文件", " a,b\n"}});
  Edit("01.003", {{"(1)条形码备注", "alone"}, {"(2)部门", "without a contact"}});
  EXPECT_THAT(Changes(as_exported, ReadPages()),
              ElementsAre("- Page2 FBarCode=VIP0001|FRemark=会员卡|FNumber=01.001|"
                          "FName=北京华联商贸有限公司",
                          "+ Page2 FBarCode=A|FRemark=x|FNumber=01.001|FName=北京华联商贸有限公司",
                          "+ Page2 FBarCode=B|FRemark=|FNumber=01.001|FName=北京华联商贸有限公司",
                          "+ Page2 FBarCode=C|FRemark=|FNumber=01.001|FName=北京华联商贸有限公司",
                          "+ Page2 FBarCode=D|FRemark=x|FNumber=01.002|FName=上海锦绣百货",
                          "Page3 FContact=刘洋: FIsFirst True → False",
                          "Page3 FContact=孙丽: FIsFirst False → True",
                          "+ Page4 FImageFile=a,b|FNumber=01.002|FName=上海锦绣百货"));

  Export(kAccounts);
  EXPECT_THAT(Records(ReadPages(), "Page2"),
              ElementsAre("FItemClassNumber=001|FItemClassName=客户|FAccountFNumber=1122|"
                          "FAccountFName=应收账款",
                          "FItemClassNumber=002|FItemClassName=部门|FAccountFNumber=1221|"
                          "FAccountFName=其他应收款",
                          "FItemClassNumber=003|FItemClassName=职员|FAccountFNumber=1221|"
                          "FAccountFName=其他应收款",
                          "FItemClassNumber=008|FItemClassName=供应商|FAccountFNumber=2202|"
                          "FAccountFName=应付账款"));
}

TEST_F(CellCheck, PicturePageIsStoredAsItsFieldsType) {
  Export(kCustomers);
  const AccountSetDump as_exported = ReadPages();
  SetValueType("客户", "FImageFile", "decimal(28,10)");
  Edit("01.001", {{"(3)图片文件", " 1,250.5\n"}});
  EXPECT_THAT(Changes(as_exported, ReadPages()),
              ElementsAre("- Page4 FImageFile=.\\图片\\客户\\01.001|FNumber=01.001|"
                          "FName=北京华联商贸有限公司",
                          "+ Page4 FImageFile=1250.5|FNumber=01.001|FName=北京华联商贸有限公司"));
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
