#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "dataservice/new_property.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

// A line of page 1 of a schema sheet, as an export writes it. `table` makes it a reference.
Dictionary SheetLine(std::string_view caption, std::string_view type, std::string_view table = "") {
  return {{"FCaption", caption},   {"FValueType", type}, {"FTrueType", "200"},
          {"FSearch", "0"},        {"FViewMask", "0"},   {"FIsShownList", "False"},
          {"FSrcTableName", table}};
}

class CustomProperties : public SuiteFixture {
 protected:
  Dictionary Add(std::int32_t class_id, const WorkbookPage& fields) {
    WorkbookSchema sheet = {.pages = {{"Page1", fields}}};
    return clsDataSrv().CreateCustItemProp(Props(), class_id, sheet);
  }
  // As it was declared, such as "varchar(20)"; empty when the table lacks the column.
  std::string DeclaredType(std::string_view table, const Value& column) {
    const Recordset found = Query(Concat("Select xtype, prec From syscolumns Where id=object_id('",
                                         table, "') And name='", column.ToText(), '\''));
    if (found.Eof()) return "";
    constexpr std::int32_t kVarChar = 167;
    constexpr std::int32_t kInt = 56;
    const std::int32_t xtype = found["xtype"].ToInt();
    if (xtype == kVarChar) return Concat("varchar(", found["prec"].ToInt(), ')');
    return xtype == kInt ? "int" : Concat("xtype ", xtype);
  }
};

TEST_F(CustomProperties, AReferenceGetsAnIntColumnAndAPlainFieldTextOfItsPrecision) {
  Dictionary on_a_page = SheetLine("保管要求", "Varchar(20)");
  on_a_page.Set("FItemPageName", "2.资料");
  const struct {
    const char* key;
    Dictionary line;
    const char* column_type;
    std::string described;
    const char* page = "9.自定义";
  } cases[] = {
      {"F_201", SheetLine("简称", " Varchar(50) "), "varchar(50)", Described(200, 50, 0)},
      {"F_202", SheetLine("英文名", "nvarchar(80)"), "varchar(80)", Described(200, 80, 0)},
      {"F_203", SheetLine("面积", " Decimal(28,10) "), "varchar(28)", Described(5, 28, 10)},
      {"F_204", SheetLine("启用日期", " DateTime"), "varchar(20)", Described(7, 20, 0)},
      {"F_205", SheetLine("恒温", "bit"), "varchar(1)", Described(11, 1, 0)},
      {"F_206", SheetLine("货位数", "Integer"), "varchar(10)", Described(3, 10, 0)},
      {"F_207", SheetLine("说明", "Varchar(max)"), "varchar(255)", Described(200, 255, 0)},
      {"F_208", SheetLine("保管员", "nvarchar(255)", "t_Item"), "int",
       DescribedReference("t_Item", "FItemID", "FName")},
      {"F_209", SheetLine("结算币别", " Varchar(50) ", "t_Currency"), "int",
       DescribedReference("t_Currency", "FCurrencyID", "FName")},
      {"F_210", SheetLine("规格", "nvarchar(255)", "t_ICItem"), "int",
       DescribedReference("t_ICItem", "FItemID", "FModel")},
      {"F_211", SheetLine("默认仓位", "nvarchar(255)", "t_StockPlace"), "int",
       DescribedReference("t_StockPlace", "FSPID", "FName")},
      {"F_212", SheetLine("科目", "nvarchar(255)", "t_Account"), "int",
       DescribedReference("t_Account", "FAccountID", "FNumber")},
      {"F_213", on_a_page, "varchar(20)", Described(200, 20, 0), "2.资料"},
      {"F_214", SheetLine("工艺路线", "nvarchar(255)", "t_Routing"), "int",
       DescribedReference("t_Routing", "FInterID", "FRoutingName")},
      {"F_215", SheetLine("工种", "nvarchar(255)", "t_WorkType"), "int",
       DescribedReference("t_WorkType", "FInterID", "FName")},
      {"F_216", SheetLine("检验方案", "nvarchar(255)", "ICQCScheme"), "int",
       DescribedReference("ICQCScheme", "FInterID", "FSchemeName")},
  };
  // Tables of other parts of the suite, which this account set lacks.
  Run("Create Table t_Routing(FInterID int, FRoutingName varchar(80))\r\n"
      "Create Table t_WorkType(FInterID int, FName varchar(80))\r\n"
      "Create Table ICQCScheme(FInterID int, FSchemeName varchar(80))");
  WorkbookPage fields;
  for (const auto& c : cases) fields.Set(c.key, c.line);
  const AccountSetDump before = Dump();
  const Dictionary columns = Add(item_class::kWarehouse, fields);

  std::vector<std::string> rows;
  std::int32_t id = 100;  // The warehouses' highest is 6.
  for (const auto& c : cases) {
    EXPECT_EQ(DeclaredType("t_Stock", columns[c.key]), c.column_type) << c.key;
    rows.push_back(NewProperty(item_class::kWarehouse, ++id, c.line["FCaption"].ToText(),
                               c.described, c.page));
  }
  EXPECT_THAT(Changes(before, Dump(), {"t_Stock.*"}), ElementsAreArray(rows));
}

TEST_F(CustomProperties, TheNewKeyFollowsTheHighestPropertyOfTheClass) {
  WorkbookSchema six_plain_fields = {.attributes = {{"ClassNumber", "HT"}, {"ClassName", "合同"}},
                                     .pages = {{"Page1",
                                                {{"FNumber", SheetLine("代码", "Varchar(80)")},
                                                 {"FName", SheetLine("名称", "Varchar(80)")},
                                                 {"FDetail", SheetLine("明细", "bit")},
                                                 {"FShortName", SheetLine("简称", "Varchar(80)")},
                                                 {"FAddress", SheetLine("地址", "Varchar(80)")},
                                                 {"FPhone", SheetLine("电话", "Varchar(80)")}}}}};
  std::int32_t without_properties = 3777;
  clsDataSrv().CreateCustItem(Props(), without_properties, six_plain_fields);
  Run("Insert t_ItemPropDesc(FItemClassID,FPropID,FSQLColumnName,FName) "
      "Values (8,130,'F_130','信用等级')");
  Run("Alter Table t_Supplier Add F_130 varchar(20)");

  const struct {
    std::int32_t class_id;
    std::string table;
    std::int32_t id;
  } cases[] = {
      {without_properties, Concat("t_Item_", without_properties), 102},
      {item_class::kWarehouse, "t_Stock", 101},  // Its highest is 6.
      {item_class::kCustomer, "t_Organization", 102},
      {item_class::kSupplier, "t_Supplier", 131},
  };
  for (const auto& [class_id, table, id] : cases) {
    const AccountSetDump before = Dump();
    const Value column = Add(class_id, {{"F_7", SheetLine("新属性", "Varchar(20)")}})["F_7"];
    EXPECT_EQ(column, Concat("F_", id)) << class_id;
    EXPECT_EQ(DeclaredType(table, column), "varchar(20)") << class_id;
    const std::string all_of_table = table + ".*";  // Its column is shown by its type.
    EXPECT_THAT(Changes(before, Dump(), {all_of_table}),
                ElementsAre(NewProperty(class_id, id, "新属性", Described(200, 20, 0))))
        << class_id;
  }
}

TEST_F(CustomProperties, BothProceduresRunAfterEachNewColumnOfAnyClass) {
  Add(item_class::kWarehouse,
      {{"F_1", SheetLine("温度", "Varchar(20)")},
       {"F_2", SheetLine("仓库地址", "Varchar(80)")},  // Known to the class.
       {"F_3", SheetLine("湿度", "Varchar(30)")}});
  std::vector<std::string> steps;
  for (const std::string& batch : batches) {
    if (ContainsNoCase(batch, "Alter Table") || ContainsNoCase(batch, "SP_CREATE")) {
      steps.push_back(batch);
    }
  }
  EXPECT_THAT(
      steps,
      ElementsAre(AllOf(HasSubstr("t_Stock"), HasSubstr("F_101 varchar(20)")),
                  HasSubstr("SP_CREATE_ICItem_VIEW"), HasSubstr("SP_CREATE_ICItem_TRIGGER"),
                  AllOf(HasSubstr("t_Stock"), HasSubstr("F_102 varchar(30)")),
                  HasSubstr("SP_CREATE_ICItem_VIEW"), HasSubstr("SP_CREATE_ICItem_TRIGGER")));
}

}  // namespace
}  // namespace tav::test
