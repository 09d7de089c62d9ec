#include <gmock/gmock.h>

#include "dataservice/data_srv.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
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
  const struct {
    const char* key;
    Dictionary line;
    const char* column_type;
  } cases[] = {
      {"F_201", SheetLine("简称", " Varchar(50) "), "varchar(50)"},
      {"F_202", SheetLine("英文名", "nvarchar(80)"), "varchar(80)"},
      {"F_203", SheetLine("面积", " Decimal(28,10) "), "varchar(28)"},
      {"F_204", SheetLine("启用日期", " DateTime"), "varchar(20)"},
      {"F_205", SheetLine("恒温", "bit"), "varchar(1)"},
      {"F_206", SheetLine("货位数", "Integer"), "varchar(10)"},
      {"F_207", SheetLine("说明", "Varchar(max)"), "varchar(255)"},
      {"F_208", SheetLine("保管员", "nvarchar(255)", "t_Item"), "int"},
      {"F_209", SheetLine("结算币别", " Varchar(50) ", "t_Currency"), "int"},
  };
  WorkbookPage fields;
  for (const auto& [key, line, column_type] : cases) fields.Set(key, line);
  const Dictionary columns = Add(item_class::kWarehouse, fields);
  for (const auto& [key, line, column_type] : cases) {
    EXPECT_EQ(DeclaredType("t_Stock", columns[key]), column_type) << key;
  }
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
    const char* key;
  } cases[] = {
      {without_properties, Concat("t_Item_", without_properties), "F_102"},
      {item_class::kWarehouse, "t_Stock", "F_101"},  // Its highest is 6.
      {item_class::kCustomer, "t_Organization", "F_102"},
      {item_class::kSupplier, "t_Supplier", "F_131"},
  };
  for (const auto& [class_id, table, key] : cases) {
    const Value column = Add(class_id, {{"F_7", SheetLine("新属性", "Varchar(20)")}})["F_7"];
    EXPECT_EQ(column, key) << class_id;
    EXPECT_EQ(DeclaredType(table, key), "varchar(20)") << class_id;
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
