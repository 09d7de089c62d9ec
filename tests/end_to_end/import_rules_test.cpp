// The rules of the import, each met as a user meets it: export the sample, change cells, import.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/platform/excel.h"
#include "common/text.h"
#include "support/left_out_field.h"
#include "support/suite_fixture.h"
#include "wizard/wizard.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

struct SheetClass {
  std::string name;
  DataType type;
  std::int32_t id;
  std::string table;  // With every column that the sheet can change.
  std::string number_caption = "代码";
  std::string name_caption = "名称";
};

const SheetClass kAccounts{"科目", DataType::kBaseData, 105, "t_Account", "科目代码", "科目名称"};
const SheetClass kUnits{"计量单位",      DataType::kBaseData, 100,
                        "t_MeasureUnit", "单位代码",          "单位名称"};
const SheetClass kCustomers{"客户", DataType::kItem, 1, "t_Organization"};
const SheetClass kEmployees{"职员", DataType::kItem, 3, "t_Emp"};
const SheetClass kMaterials{"物料", DataType::kItem, 4, "t_ICItem"};
const SheetClass kProjects{"项目", DataType::kItem, 3001, "t_Item_3001"};
const SheetClass kAuxProps{"商品辅助属性", DataType::kAuxProp, 3333,
                           "t_AuxItem",    "属性值代码",       "属性值名称"};

using Cells = BasicDictionary<std::string>;  // By caption.

// The last column under that header; 0 when there is none.
std::int32_t ColumnOf(const Worksheet& sheet, std::string_view header) {
  std::int32_t column = sheet.UsedColumns();
  while (column > 0 && sheet.Text(1, column) != header) --column;
  return column;
}

class ImportRulesTest : public SuiteFixture {
 protected:
  // Of the one record of that number, or of all.
  void Export(const SheetClass& exported, const std::string& number = "") {
    class_ = &exported;
    book_ = CurrentPlatform().excel.Add();
    const ExportResult result = Wizard().ExportAcct(
        {.sDsn = Props(),
         .lSrcClassTypeID = exported.id,
         .lTrgClassTypeID = exported.id,
         .lSrcDataType = exported.type,
         .sWizardName = exported.name,
         .isMoblieCust = &exported == &kCustomers,
         .TargetInfo = path_,
         .sFilter = number.empty() ? ""
                                   : Concat(exported.type == DataType::kItem ? "t1." : "",
                                            "FNumber='", number, "'"),
         .bProhibit = true},
        *book_);
    ASSERT_TRUE(result.outcome) << result.outcome.reason;
  }

  void Edit(std::int32_t row, const Cells& cells) {
    for (const auto& [caption, text] : cells) {
      const std::int32_t column = ColumnOf(Sheet(), caption);
      ASSERT_GT(column, 0) << caption;
      Sheet().SetText(row, column, text);
    }
  }

  // A new last row, like the first record's but for those cells.
  void AddRow(const Cells& cells) {
    const std::int32_t row = Sheet().UsedRows() + 1;
    for (std::int32_t column = 1; column <= Sheet().UsedColumns(); ++column) {
      Sheet().SetText(row, column, std::string(Sheet().Text(2, column)));
    }
    Edit(row, cells);
  }

  // Edits the row of the record of that number.
  void EditRecord(const std::string& number, const Cells& cells) {
    const std::int32_t number_column = ColumnOf(Sheet(), class_->number_caption);
    std::int32_t row = Sheet().UsedRows();
    while (row > 1 && Sheet().Text(row, number_column) != number) --row;
    ASSERT_GT(row, 1) << number;
    Edit(row, cells);
  }

  void LeaveOut(std::string_view key, const std::vector<std::string_view>& captions) {
    LeaveOutField(*book_, class_->name, key, captions);
  }

  // The lines that the import logs. The class must end as done.
  std::vector<std::string> Import(bool overwrite = true) {
    book_->SaveAs(path_, std::nullopt);
    desktop.import_log.Clear();
    ErrorList faults;
    const Outcome outcome =
        Wizard().ImportFromData({.sDsn = Props(),
                                 .SourceInfo = path_,
                                 .importType = ImportType::kImport,
                                 .options = {.sWizardSheetName = class_->name,
                                             .bOverride = overwrite,
                                             .bShowError = true,
                                             .isMoblieCust = class_ == &kCustomers},
                                 .chosen = SecuredClass::Of(class_->type, class_->id),
                                 .importAuthNum = ImportAccessCode(class_->name)},
                                faults);
    EXPECT_TRUE(outcome) << outcome.reason << desktop.import_log.text;
    return desktop.import_log.Lines();
  }

  // All that is stored of a record but its row version.
  std::vector<std::string> Stored(const std::string& number) {
    std::vector<std::string> values;
    for (const Record& record :
         Query(Concat("SELECT * FROM ", class_->table, " WHERE FNumber = '", number, "'"))) {
      for (const auto& [name, type] : record.Fields()) {
        if (name != "FModifyTime") values.push_back(name + '=' + record[name].ToText());
      }
    }
    return values;
  }

 private:
  Worksheet& Sheet() { return book_->Sheet(class_->name); }

  std::string path_ = folder.Path("book.xlsx");
  const SheetClass* class_ = nullptr;
  std::unique_ptr<Workbook> book_;
};

struct Refusal {
  std::string test_name;
  const SheetClass* of;
  std::string number;
  Cells cells;
  std::string line;
  std::string setup;  // SQL that runs before the export.
};

Refusal Account(std::string test_name, const std::string& number, Cells cells,
                std::string_view reason) {
  return {std::move(test_name), &kAccounts, number, std::move(cells),
          Concat("第 2 行数据无法进行引入：科目(", number, ')', reason)};
}

Refusal Item(std::string test_name, const SheetClass& of, const std::string& number, Cells cells,
             std::string_view reason) {
  std::string line = Concat("【", of.name, "】编码:", cells.GetValue("代码", number),
                            " 名称:", cells.GetValue("名称", "改名"), " 引入失败！(", reason, ')');
  return {std::move(test_name), &of, number, std::move(cells), std::move(line)};
}

Refusal Material(std::string test_name, const std::string& number, Cells cells,
                 std::string_view reason) {
  return Item(std::move(test_name), kMaterials, number, std::move(cells), reason);
}

Refusal After(std::string setup, Refusal refusal) {
  refusal.setup = std::move(setup);
  return refusal;
}

std::vector<Refusal> AccountRefusals() {
  const auto items = [](const char* number, const char* name) -> Cells {
    return {{"(1)核算项目代码", number}, {"(1)核算项目名称", name}};
  };
  const auto counted = [](const char* group, const char* unit) -> Cells {
    return {{"数量金额辅助核算", "是"}, {"计量单位组", group}, {"默认计量单位", unit}};
  };
  return {
      Account("LeavesProfitAndLoss", "6001", {{"科目类别", "成本"}},
              "已存在损益余额，不能更改为非损益类科目"),
      Account("JoinsProfitAndLoss", "1001", {{"科目类别", "其他损益"}},
              "已存在科目余额，不能更改为损益类科目"),
      Account("DropsItsItems", "1122", items("", ""),
              "携带核算项目并已经使用，不能取消携带核算项目"),
      Account("GainsItems", "1001", items("001", "客户"),
              "不携带核算项目并已经使用，不能添加携带核算项目"),
      Account("ChangesItsItems", "1122", items("001,002", "客户,部门"),
              "携带核算项目并已经使用，不能更改核算项目的组合类别"),
      Account("StartsCounting", "1001", counted("数量组", "件"),
              "未启用数量金额辅助核算并已经使用，不能启用数量金额辅助核算"),
      Account("StopsCounting", "1403", {{"数量金额辅助核算", "否"}},
              "启用了数量金额辅助核算并已经使用，不能取消数量金额辅助核算"),
      Account("ChangesUnitGroup", "1403", counted("数量组", "件"),
              "启用了数量金额辅助核算并已经使用，不能更改计量单位组设置"),
      Account("ChangesUnit", "1403", counted("重量组", "吨"),
              "启用了数量金额辅助核算并已经使用，不能更改默认计量单位设置"),
      // The check of the sheet lets a placeholder group pass, and a group without a default unit.
      After("INSERT t_UnitGroup (FUnitGroupID, FName) VALUES (0, '*')",
            Account("CountsWithoutGroup", "1405", counted("*", ""),
                    "启用了数量金额辅助核算，但缺少计量单位组设置")),
      After("INSERT t_UnitGroup (FUnitGroupID, FName) VALUES (9, N'空组')",
            Account("CountsWithoutUnit", "1405", counted("空组", ""),
                    "启用了数量金额辅助核算，但缺少默认计量单位设置")),
  };
}

std::vector<Refusal> ItemRefusals() {
  return {
      Item("MissingParent", kCustomers, "01.002", {{"代码", "77.001"}}, "上级代码77不存在。"),
      Item("SiblingsName", kCustomers, "01.002", {{"名称", "天津海河批发部"}},
           "不允许相同父级的核算项目名称重名。"),
      Material("Locked", "01.003", {}, "项目已锁定，不允许修改。"),
      {"TakenMobileNumber",
       &kEmployees,
       "003",
       {{"手机号码", "13800138001"}},
       "职员：第2行 职员手机号码【13800138001】值已存在，手机号码不允许重复，此条数据引入失败！"},
      {"UnknownUnitGroup",
       &kMaterials,
       "01.002",
       {{"计量单位组", "无此组"}},
       "物料：第2行 【计量单位类别名称】不存在，此条数据引入失败！"},
      {"UnknownRequiredReference",
       &kMaterials,
       "01.002",
       {{"采购计量单位", "吨"}},
       "物料：第2行 【采购计量单位】值不正确，此条数据引入失败！"},
  };
}

std::vector<Refusal> MaterialRefusals() {
  const Cells purchased = {{"物料属性代码", "WG"}, {"物料属性名称", "外购"}};
  const Cells stocked = {{"物料属性代码", "WG"},   {"物料属性名称", "外购"},
                         {"计价方法代码", "JQPJ"}, {"计价方法名称", "加权平均法"},
                         {"存货科目代码", "1405"}, {"销售成本科目代码", "6401"}};
  const Cells weighed = {{"计量单位组", "重量组"},
                         {"基本计量单位", "千克"},
                         {"采购计量单位", "千克"},
                         {"销售计量单位", "千克"},
                         {"库存计量单位", "千克"}};
  return {
      Material("NoLongerMade", "02.02", purchased,
               "物料已经在BOM中使用，不允许修改为自制和组装件以外的物料属性。"),
      After("INSERT ICInventory (FItemID) VALUES (410)",
            Material("NoLongerAService", "03", stocked,
                     "服务商品已经使用，不允许修改为非服务商品。")),
      Material("BecomesAService", "01.001", {{"物料属性名称", "服务"}},
               "非服务商品已经使用，不允许修改为服务商品。"),
      Material("ChangesPricing", "01.001",
               {{"计价方法代码", "XJXC"}, {"计价方法名称", "先进先出法"}},
               "物料已被使用，不允许修改计价方法。"),
      After("UPDATE t_ICItem SET FBatchManager = 1 WHERE FItemID = 402",
            Material("DropsBatches", "01.001", {{"是否采用批次管理", "否"}},
                     "物料分批管理并已被使用，不允许取消分批管理设置。")),
      Material("GainsBatches", "01.001", {{"是否采用批次管理", "是"}},
               "物料未分批管理并已被使用，不允许设置为分批管理。"),
      Material("ChangesBatchNumbering", "02.01.001", {{"是否自动产生批号", "否"}},
               "物料分批管理并已被使用，不允许修改自动生成批号属性。"),
      Material("DropsShelfLife", "02.01.001", {{"是否进行保质期管理", "否"}, {"保质期天数", "0"}},
               "物料进行保质期管理并已被使用，不允许取消保质期管理设置。"),
      Material("GainsShelfLife", "01.001", {{"是否进行保质期管理", "是"}},
               "物料无保质期管理并已被使用，不允许设置为保质期管理。"),
      Material("ChangesShelfLife", "02.01.001", {{"保质期天数", "541"}},
               "物料进行保质期管理并已被使用，不允许修改保质期。"),
      Material("ChangesUnitGroup", "02.02", weighed, "物料已被使用，不允许修改计量单位组。"),
      Material("ChangesBaseUnit", "01.001", {{"基本计量单位", "打"}},
               "物料已被使用，不允许修改基本单位。"),
  };
}

class RefusalTest : public ImportRulesTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, IsLoggedKeepsTheRecordAndLetsTheNextRowIn) {
  const auto& [test_name, of, number, cells, line, setup] = GetParam();
  if (!setup.empty()) Run(setup);
  Export(*of, number);
  AddRow({{of->number_caption, number + "9"}, {of->name_caption, "下一行"}});
  Edit(2, {{of->name_caption, "改名"}});
  Edit(2, cells);
  const auto before = Stored(number);
  ASSERT_FALSE(before.empty());

  EXPECT_THAT(Import(), ElementsAre(line));
  EXPECT_EQ(Stored(number), before);
  EXPECT_THAT(Stored(number + "9"), testing::Contains("FName=下一行"));
}

std::string NameOf(const testing::TestParamInfo<Refusal>& info) { return info.param.test_name; }

INSTANTIATE_TEST_SUITE_P(Accounts, RefusalTest, testing::ValuesIn(AccountRefusals()), NameOf);
INSTANTIATE_TEST_SUITE_P(Items, RefusalTest, testing::ValuesIn(ItemRefusals()), NameOf);
INSTANTIATE_TEST_SUITE_P(Materials, RefusalTest, testing::ValuesIn(MaterialRefusals()), NameOf);

TEST_F(ImportRulesTest, ARecordInUseTakesEveryOtherChangeAsTyped) {
  const std::string name = "=O'N <&> '); DROP TABLE t_Item --";
  const std::pair<const SheetClass*, std::string> records[] = {
      {&kAccounts, "1122"}, {&kAccounts, "1403"}, {&kMaterials, "02.01.001"}, {&kEmployees, "001"}};
  for (const auto& [of, number] : records) {
    Export(*of, number);
    Edit(2, {{of->name_caption, name}});
    EXPECT_THAT(Import(), IsEmpty());
    EXPECT_THAT(Stored(number), testing::Contains("FName=" + name));
  }
}

TEST_F(ImportRulesTest, AFieldThatTheWorkbookLacksKeepsItsStoredValues) {
  const std::string kept = "SELECT FNumber, FSalePrice, FStockTime FROM t_ICItem ORDER BY FNumber";
  const auto before = Rows(kept);
  ASSERT_THAT(before, testing::Contains("02.01.001|1880|True"));
  Export(kMaterials);
  LeaveOut("FSalePrice", {"销售单价"});
  LeaveOut("FStockTime", {"是否需要库龄管理"});
  Edit(2, {{"名称", "改名"}});

  EXPECT_THAT(
      Import(),
      ElementsAre("【物料】编码:01.003 名称:旧款衬衫 引入失败！(项目已锁定，不允许修改。)"));
  EXPECT_EQ(Rows(kept), before);
  EXPECT_THAT(Rows("SELECT FName FROM t_Item WHERE FName = N'改名'"), ElementsAre("改名"));
}

struct LeftOut {
  std::string_view key;
  std::vector<std::string_view> captions;
};

struct Lacking {
  std::string test_name;
  const SheetClass* of;
  std::vector<LeftOut> left_out;
  std::vector<std::pair<std::string, Cells>> edits;  // By the record's number.
  std::vector<std::string> lines;                    // That the import logs.
  std::string query;
  std::vector<std::string> rows;  // That the query gives after the import.
  std::string setup = "";         // SQL that runs before the export.
  std::string number = "";        // Of the one record exported; "" for all.
};

std::vector<Lacking> LackingCases() {
  const std::string counted =
      "SELECT FNumber, FName, FQuantities, FUnitGroupID, FMeasureUnitID FROM t_Account"
      " WHERE FNumber IN ('1001', '1403', '1411') ORDER BY FNumber";
  const std::vector<std::string> counted_rows = {"1001|改名|False|0|0", "1403|原材料|True|2|4",
                                                 "1411|周转材料|True|1|2"};
  const std::string values =
      "SELECT v.FNumber, v.FName, IsNull(b.F_101, c.F_101), c.F_102 FROM t_AuxItem v"
      " LEFT JOIN (SELECT FItemID, F_101 FROM t_Item_3002 UNION SELECT FItemID, F_101"
      " FROM t_Item_3003) b ON b.FItemID = v.FItemID"
      " LEFT JOIN t_Item_3004 c ON c.FItemID = v.FItemID ORDER BY v.FNumber";
  // Those of the sample, with the rows of some numbers replaced.
  const auto values_with = [](const std::vector<std::string>& replaced) {
    std::vector<std::string> rows = {
        "C01|M|M|NULL",      "C02|L|L|NULL",      "Y01|红色|红色|NULL", "Y02|蓝色|蓝色|NULL",
        "Z01|红色/M|红色|M", "Z02|红色/L|红色|L", "Z03|蓝色/L|蓝色|L"};
    for (const std::string& row : replaced) {
      for (std::string& kept : rows) {
        if (kept.substr(0, kept.find('|')) == row.substr(0, row.find('|'))) kept = row;
      }
    }
    return rows;
  };
  const auto mismatch = [](std::int32_t row, std::string_view name, std::string_view value,
                           std::string_view of) {
    return Concat("辅助属性第 ", row, " 行，辅助属性名称 [", name, "] 与", of, " [", value,
                  "] 不一致，此条数据引入失败");
  };
  return {
      {"AccountsWithoutQuantityAccounting",
       &kAccounts,
       {{"FQuantities", {"数量金额辅助核算"}}},
       {{"1001", {{"科目名称", "改名"}}}},
       {},
       counted,
       counted_rows},
      {"AccountsWithoutUnitGroups",
       &kAccounts,
       {{"FUnitGroupID", {"计量单位组"}}},
       {{"1001", {{"科目名称", "改名"}}}},
       {},
       counted,
       counted_rows},
      {"AccountsWithoutAccountGroups",
       &kAccounts,
       {{"FGroupID", {"科目类别"}}},
       {{"6001", {{"科目名称", "改名"}}}},
       {},
       "SELECT FNumber, FName, FGroupID FROM t_Account WHERE FNumber IN ('1001', '6001')"
       " ORDER BY FNumber",
       {"1001|库存现金|101", "6001|改名|501"}},
      {"AccountsWithoutDetailItems",
       &kAccounts,
       {{"FItemClassNumber", {"(1)核算项目代码"}}, {"FItemClassName", {"(1)核算项目名称"}}},
       {{"1122", {{"科目名称", "改名"}}}},
       {},
       "SELECT FNumber, FName, FDetailID FROM t_Account WHERE FDetailID <> 0 ORDER BY FNumber",
       {"1122|改名|1", "1221|其他应收款|3", "2202|应付账款|2"}},
      {"UnitsWithoutTheirGroups",
       &kUnits,
       {{"FUnitGroupID", {"计量单位组", "计量单位组内码"}}},
       {{"JIAN", {{"单位名称", "改名"}}}},
       {},
       "SELECT FNumber, FName, FUnitGroupID FROM t_MeasureUnit"
       " WHERE FNumber IN ('JIAN', 'KG', 'CI') ORDER BY FMeasureUnitID",
       {"JIAN|改名|1", "KG|千克|2", "CI|次|3"}},
      {"AGroupWithoutItsDetailFlag",
       &kCustomers,
       {{"FDetail", {"明细"}}},
       {{"01", {{"名称", "改名"}}}},
       {},
       "SELECT FNumber, FName, FDetail FROM t_Item WHERE FItemClassID = 1 AND FNumber = '01'",
       {"01|改名|False"},
       "",
       "01"},
      {"ContactsWithoutTheirMobilePhonesAndMainFlags",
       &kCustomers,
       {{"FMobilePhone", {"(2)移动电话"}}, {"FIsFirst", {"(2)主联系人"}}},
       {{"01.001", {{"(2)部门", "采购部,财务科"}}}},
       {},
       "SELECT FContact, FDeptName, FMobilePhone, FIsFirst FROM t_Contact ORDER BY FID",
       {"刘洋|采购部|13900139001|False", "孙丽|财务科|13900139002|True", "Sean O'Neil|||True"},
       "UPDATE t_Contact SET FIsFirst = 1 - FIsFirst WHERE FItemID = 102"},
      {"AuxiliaryPropertiesWithoutTheirNames",
       &kAuxProps,
       {{"FName", {"属性值名称"}}},
       {{"C01", {{"属性值", "XL"}}}},
       {mismatch(1, "M", "XL", "属性值")},
       values,
       values_with({})},
      {"AuxiliaryPropertiesWithoutTheirValues",
       &kAuxProps,
       {{"F_101", {"属性值"}}},
       {{"C01", {{"属性值名称", "改名"}}}, {"Z01", {{"属性值名称", "改名"}}}},
       {mismatch(1, "改名", "M", "属性值"), mismatch(5, "改名", "红色/M", "各属性组合出来的名称")},
       values,
       values_with({}),
       "UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = 'AuxNameIsSameWithItemCombin'"},
      {"AuxiliaryPropertiesWithoutTheirClassTypes",
       &kAuxProps,
       {{"FClassType", {"类别类型"}}},
       {{"C01", {{"属性值名称", "XL"}, {"属性值", "XL"}}}, {"Z03", {{"属性值名称", "改名"}}}},
       {},
       values,
       values_with({"C01|XL|XL|NULL", "Z03|改名|蓝色|L"})},
      {"CombinationsWithoutTheirPartClasses",
       &kAuxProps,
       {{"FSubClass", {"子类"}}},
       {{"Z03", {{"属性值名称", "改名"}, {"属性值", "蓝色/M"}}}},
       {},
       values,
       values_with({"Z03|改名|蓝色|M"})},
      {"CombinationsWithoutTheirPropertyNames",
       &kAuxProps,
       {{"FPropName", {"属性名"}}},
       {{"Z03", {{"属性值名称", "改名"}, {"属性值", "蓝色/M"}}}},
       {},
       values,
       values_with({"Z03|改名|蓝色|M"})},
  };
}

class LackingTest : public ImportRulesTest, public testing::WithParamInterface<Lacking> {};

// The record keeps what the workbook lacks, and takes the rest of its row.
TEST_P(LackingTest, LeavesTheRecordsAsStoredThere) {
  const Lacking& lacking = GetParam();
  if (!lacking.setup.empty()) Run(lacking.setup);
  Export(*lacking.of, lacking.number);
  for (const auto& [key, captions] : lacking.left_out) LeaveOut(key, captions);
  for (const auto& [number, cells] : lacking.edits) EditRecord(number, cells);
  EXPECT_EQ(Import(), lacking.lines);
  EXPECT_EQ(Rows(lacking.query), lacking.rows);
}

std::string LackingName(const testing::TestParamInfo<Lacking>& info) {
  return info.param.test_name;
}

INSTANTIATE_TEST_SUITE_P(Workbooks, LackingTest, testing::ValuesIn(LackingCases()), LackingName);

TEST_F(ImportRulesTest, ARequiredNumberFlagOrDateThatTheWorkbookLacksRefusesNoItem) {
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 4 AND FSQLColumnName IN ('FSalePrice', 'FStockTime')"
      " OR FItemClassID = 3001 AND FSQLColumnName IN ('F_103', 'F_104')");
  Export(kMaterials, "02.01.001");
  AddRow({{"代码", "02.01.009"}, {"名称", "新物料"}});
  LeaveOut("FSalePrice", {"销售单价"});
  LeaveOut("FStockTime", {"是否需要库龄管理"});
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_THAT(Rows("SELECT FNumber, FSalePrice, FStockTime FROM t_ICItem"
                   " WHERE FNumber IN ('02.01.001', '02.01.009') ORDER BY FNumber"),
              ElementsAre("02.01.001|1880|True", "02.01.009|0|False"));

  Export(kProjects, "01.01");
  LeaveOut("F_103", {"开工日期"});
  LeaveOut("F_104", {"预算"});
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_THAT(Rows("SELECT F_103, F_104 FROM t_Item_3001 WHERE FItemID = 902"),
              ElementsAre("2024-03-01|260000.5"));

  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 4 AND FSQLColumnName = 'FNote'");
  Export(kMaterials, "02.01.001");
  LeaveOut("FNote", {"备注"});
  EXPECT_THAT(Import(), ElementsAre("物料：第2行 【FNote】值不正确，此条数据引入失败！"));
}

TEST_F(ImportRulesTest, ARequiredEmployeeDateIsMissingInAnEmptyCellAndWhereTheWorkbookLacksIt) {
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 3 AND FSQLColumnName = 'FHireDate'");
  const std::string employees = "SELECT FNumber, FName, FHireDate FROM t_Emp ORDER BY FNumber";
  const auto before = Rows(employees);
  Export(kEmployees, "001");
  AddRow({{"代码", "009"}, {"名称", "新职员"}, {"手机号码", ""}});
  Edit(2, {{"名称", "改名"}, {"入职日期", ""}});
  EXPECT_THAT(Import(), ElementsAre("职员：第2行 【入职日期】值不正确，此条数据引入失败！"));
  EXPECT_THAT(Rows(employees), testing::Contains("009|新职员|2015-06-01"));
  EXPECT_EQ(Rows(employees).front(), before.front());

  const auto imported = Rows(employees);
  Export(kEmployees, "001");
  AddRow({{"代码", "010"}, {"名称", "又一个"}, {"手机号码", ""}});
  Edit(2, {{"名称", "改名"}});
  LeaveOut("FHireDate", {"入职日期"});
  EXPECT_THAT(Import(), ElementsAre("职员：第2行 【FHireDate】值不正确，此条数据引入失败！",
                                    "职员：第3行 【FHireDate】值不正确，此条数据引入失败！"));
  EXPECT_EQ(Rows(employees), imported);
}

TEST_F(ImportRulesTest, AppendModeAddsRecordsAndBarcodesButChangesNone) {
  Export(kAccounts, "1405");
  AddRow({{"科目代码", "1406"}, {"科目名称", "新科目"}});
  Edit(2, {{"科目名称", "改名"}});
  EXPECT_THAT(Import(false), ElementsAre("第 2 行数据无法进行引入：1405已经存在"));
  EXPECT_THAT(
      Rows("SELECT FName FROM t_Account WHERE FNumber IN ('1405', '1406') ORDER BY FNumber"),
      ElementsAre("库存商品", "新科目"));

  Export(kCustomers, "01.001");
  AddRow({{"代码", "01.009"}, {"名称", "新客户"}, {"(1)条形码", ""}});
  Edit(2, {{"简称", "改名"}, {"(1)条形码", "VIP0001,VIP0002"}, {"(1)条形码备注", "改了,新卡"}});
  const auto before = Stored("01.001");
  EXPECT_THAT(Import(false), ElementsAre("第2行，[01.001] 已经存在，放弃引入"));
  EXPECT_EQ(Stored("01.001"), before);
  EXPECT_THAT(Rows("SELECT FBarCode, FRemark FROM t_BarCode WHERE FTypeID = 1 ORDER BY FBarCode"),
              ElementsAre("VIP0001|会员卡", "VIP0002|新卡"));
  EXPECT_THAT(Rows("SELECT FContact FROM t_Contact c JOIN t_Item i ON i.FItemID = c.FItemID"
                   " WHERE i.FNumber = '01.009' ORDER BY FID"),
              ElementsAre("刘洋", "孙丽"));
}

TEST_F(ImportRulesTest, AMaterialComesWithItsPicturesAndLinks) {
  Export(kMaterials, "01.001");
  AddRow({{"代码", "01.009"}, {"(2)属性代码", "Z03,Z01"}, {"(2)属性名称", "蓝色/L,红色/M"}});
  const auto pictures = [&](std::string_view number) {
    std::vector<Value> bytes;
    for (const Record& picture :
         Query(Concat("SELECT FFileStreamData FROM t_UploadPictures p JOIN t_ICItem m"
                      " ON m.FItemID = p.FItemID WHERE FNumber = '",
                      number, "' ORDER BY FID"))) {
      bytes.push_back(picture[0]);
    }
    return bytes;
  };
  const auto original = pictures("01.001");
  ASSERT_EQ(original.size(), 2U);

  for (int round = 0; round < 2; ++round) {
    EXPECT_THAT(Import(), IsEmpty());
    EXPECT_THAT(pictures("01.001"), ElementsAreArray(original));
    EXPECT_THAT(pictures("01.009"), ElementsAreArray(original));
    EXPECT_THAT(
        Rows("SELECT FAuxPropID FROM ICItemAuxProp WHERE FItemID > 900 ORDER BY FAuxPropID"),
        ElementsAre("5", "7"));
  }
}

TEST_F(ImportRulesTest, GoodsAuxiliaryPropertiesBringTheirClassesAlong) {
  const std::string values =
      "SELECT c.FNumber, c.FName, c.FType, v.FNumber, v.FName FROM t_AuxItem v"
      " JOIN t_ItemClass c ON c.FItemClassID = v.FItemClassID ORDER BY v.FNumber";
  const auto sample = Rows(values);
  Export(kAuxProps);
  SwitchTo(Books::kBlank);
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_EQ(Rows(values), sample);

  Edit(2, {{"属性值名称", "改名"}, {"属性值", "改名"}});
  EXPECT_THAT(Import(false), testing::SizeIs(sample.size()));
  EXPECT_EQ(Rows(values), sample);
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_THAT(Rows(values), testing::Contains("CM|尺码|3|C01|改名"));
}

}  // namespace
}  // namespace tav::test
