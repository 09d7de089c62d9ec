// The rules of the import, each met as a user meets it: export the sample, change cells, import.

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"
#include "end_to_end/sheet_import.h"
#include "support/aux_prop_rows.h"
#include "support/left_out_field.h"
#include "support/sheet_cells.h"
#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using Cells = BasicDictionary<std::string>;  // By caption.

// Helpers share one workbook and one sheet class, both set by Export, so a test exports first,
// then edits cells or leaves fields out, then imports, and only then asks what changed. A further
// Export in the same test starts a new workbook on the same path.
class ImportRulesTest : public SuiteFixture {
 protected:
  // Of the one record of that number, or of all.
  void Export(const SheetClass& exported, const std::string& number = "") {
    // Keeps the address only, so the class has to outlive the test; the callers pass long-lived
    // ones such as kMaterials.
    class_ = &exported;
    book_ = CurrentPlatform().excel.Add();
    const ExportResult result = ExportSheet(Props(), exported, path_, *book_, number);
    // A failed ASSERT returns from this helper alone. The test that called it runs on, here as in
    // Edit and EditRecord.
    ASSERT_TRUE(result.outcome) << result.outcome.reason;
  }

  // Cells are found by their caption, so the order of the sheet's columns doesn't matter. Row 2
  // holds the first record.
  void Edit(std::int32_t row, const Cells& cells) {
    for (const auto& [caption, text] : cells) {
      const std::int32_t column = LastColumnOf(Sheet(), caption);
      // A caption that isn't on the sheet fails the test by name, instead of leaving a cell
      // silently unedited.
      ASSERT_GT(column, 0) << caption;
      Sheet().SetText(row, column, text);
    }
  }

  // A new last row, like the first record's but for those cells.
  void AddRow(const Cells& cells) {
    // Taken once before the loop, since the first cell written would itself extend the used rows.
    const std::int32_t row = Sheet().UsedRows() + 1;
    for (std::int32_t column = 1; column <= Sheet().UsedColumns(); ++column) {
      // Copies row 2 as it stands at this moment. Tests that also change row 2 therefore add the
      // row first, so that the copy carries the record's exported cells.
      Sheet().SetText(row, column, std::string(Sheet().Text(2, column)));
    }
    Edit(row, cells);
  }

  // Edits the row of the record of that number.
  void EditRecord(const std::string& number, const Cells& cells) {
    const std::int32_t row = LastRowOf(Sheet(), class_->number_caption, number);
    // Row 1 holds the captions, so a result of 1 or less means that no record has this number.
    ASSERT_GT(row, 1) << number;
    Edit(row, cells);
  }

  // The key names the field and the captions name its columns on the sheet. A unit's group, for
  // one, goes with two columns, 计量单位组 and 计量单位组内码.
  void LeaveOut(std::string_view key, const std::vector<std::string_view>& captions) {
    LeaveOutField(*book_, class_->name, key, captions);
  }

  // The lines that the import logs. The class must end as done.
  std::vector<std::string> Import(bool overwrite = true) {
    // The import is given the path, not the open workbook, so the edits have to be saved before it
    // runs.
    book_->SaveAs(path_, std::nullopt);
    // Dumped after the setup and the export and right before the import, so that Changed() reports
    // the import's own writes. Each further import replaces the dump, and with it what Changed()
    // compares against.
    before_ = Dump();
    // Without this, a second import in the same test would return the lines of the first one too.
    desktop.import_log.Clear();
    const Outcome outcome = ImportSheet(Props(), *class_, path_, overwrite);
    EXPECT_TRUE(outcome) << outcome.reason << desktop.import_log.text;
    return desktop.import_log.Lines();
  }

  // All that the last import changed in the account set. A picture's id counts the pictures
  // written so far.
  std::vector<std::string> Changed() {
    // Dumps the account set afresh on each call, so SQL that a test runs between the import and
    // this call would show up as well.
    return Changes(before_, Dump(), {"FModifyTime", "t_UploadPictures.FID"});
  }

 private:
  // Looked up by the class's name at each call, so it follows the last Export. It must not be
  // called before one, as both pointers are null until then.
  Worksheet& Sheet() { return book_->Sheet(class_->name); }

  // The base class is built before this member, so its folder is there to give the path.
  std::string path_ = folder.Path("book.xlsx");
  AccountSetDump before_;  // Of the last import.
  const SheetClass* class_ = nullptr;
  std::unique_ptr<Workbook> book_;
};

// Filled by position, both in the braces of the case lists and in the binding of the test, so a
// new or moved field has to be followed in both. The last two fields may be left off.
struct Refusal {
  std::string test_name;
  // Compared by address with kAccounts in the test, so it has to point to the shared object and
  // not to a copy.
  const SheetClass* of;
  // Names the one record exported, and with a 9 appended gives the number of the row that must
  // still come in.
  std::string number;
  Cells cells;
  // The whole log of the import: one line, compared in full.
  std::string line;
  std::string setup;                   // SQL that runs before the export.
  std::vector<std::string> left = {};  // What the refusal leaves changed.
};

// A picture of item `id` added or removed under that name: its bytes as the test of each class
// through tavhost holds them.
auto Picture(char change, std::int32_t id, std::string_view name) {
  // The bar after the name closes the match, so a longer file name with the same beginning doesn't
  // pass. Picture('+', 904, "01.001_1.bmp") matches what starts with "+ t_UploadPictures
  // FItemID=904|FFileName=01.001_1.bmp|".
  return StartsWith(Concat(change, " t_UploadPictures FItemID=", id, "|FFileName=", name, '|'));
}

// The row in the line is always 2, where the exported record stands, and the number is the
// exported one. A case that edits 科目代码 would need its line built otherwise.
Refusal Account(std::string test_name, const std::string& number, Cells cells,
                std::string_view reason) {
  return {std::move(test_name), &kAccounts, number, std::move(cells),
          Concat("第 2 行数据无法进行引入：科目(", number, ')', reason)};
}

Refusal Item(std::string test_name, const SheetClass& of, const std::string& number, Cells cells,
             std::string_view reason) {
  // Built before the cells are moved away below. The line shows what the row holds: a case's own
  // number or name if it types one, else the exported number and 改名, which the test types first.
  // MissingParent thus expects 编码:77.001 名称:改名, and SiblingsName 编码:01.002 名称:天津海河批发部.
  std::string line = Concat("【", of.name, "】编码:", cells.GetValue("代码", number),
                            " 名称:", cells.GetValue("名称", "改名"), " 引入失败！(", reason, ')');
  return {std::move(test_name), &of, number, std::move(cells), std::move(line)};
}

Refusal Material(std::string test_name, const std::string& number, Cells cells,
                 std::string_view reason) {
  return Item(std::move(test_name), kMaterials, number, std::move(cells), reason);
}

// Wraps a finished case, so that the SQL stands in front of it in the lists. The test runs that
// SQL twice, once in each copy of the books.
Refusal After(std::string setup, Refusal refusal) {
  refusal.setup = std::move(setup);
  return refusal;
}

// For a refusal that comes after part of the work is written. These lines must be found among the
// changes, and are then set aside before the rest is compared.
Refusal Leaving(std::vector<std::string> left, Refusal refusal) {
  refusal.left = std::move(left);
  return refusal;
}

std::vector<Refusal> AccountRefusals() {
  // Several items are typed as lists with commas, numbers and names in the same order; two empty
  // texts take the items away. The return type is spelled out because a braced list alone can't be
  // deduced.
  const auto items = [](const char* number, const char* name) -> Cells {
    return {{"(1)核算项目代码", number}, {"(1)核算项目名称", name}};
  };
  // Types the flag together with the group and the unit, so that one row can move any of the
  // three.
  const auto counted = [](const char* group, const char* unit) -> Cells {
    return {{"数量金额辅助核算", "是"}, {"计量单位组", group}, {"默认计量单位", unit}};
  };
  // The cases lean on what the sample has stored for each account. 1403 already counts in 重量组, so
  // 吨 changes its unit alone, while 数量组 with 件 changes both group and unit and is reported as the
  // group. 1405 doesn't count yet and has not been used in a way that bars it, so it gets as far
  // as the missing group or unit.
  return {
      Account("LeavesProfitAndLoss", "6001", {{"科目类别", "成本"}},
              "已存在损益余额，不能更改为非损益类科目"),
      Account("JoinsProfitAndLoss", "1001", {{"科目类别", "其他损益"}},
              "已存在科目余额，不能更改为损益类科目"),
      Account("DropsItsItems", "1122", items("", ""),
              "携带核算项目并已经使用，不能取消携带核算项目"),
      Account("GainsItems", "1001", items("001", "客户"),
              "不携带核算项目并已经使用，不能添加携带核算项目"),
      // The combination is made before it is compared.
      Leaving({"+ t_ItemDetail FDetailID=4|FDetailCount=2|F1=-1|F2=-1|F3=0|F4=0|F5=0|F8=0|F3001=0",
               "+ t_ItemDetailV FDetailID=4|FItemClassID=1",
               "+ t_ItemDetailV FDetailID=4|FItemClassID=2"},
              Account("ChangesItsItems", "1122", items("001,002", "客户,部门"),
                      "携带核算项目并已经使用，不能更改核算项目的组合类别")),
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
  // The first cases share the form that Item builds; the last three are written out, since those
  // lines give the row and the field and not the record. Locked edits nothing itself: the renaming
  // that the test does for each case is what gets refused. UnknownUnitGroup is reported under
  // 计量单位类别名称, which differs from the caption 计量单位组.
  return {
      Item("MissingParent", kCustomers, "01.002", {{"代码", "77.001"}}, "上级代码77不存在。"),
      Item("SiblingsName", kCustomers, "01.002", {{"名称", "天津海河批发部"}},
           "不允许相同父级的核算项目名称重名。"),
      Item("MalformedNumber", kCustomers, "01.002", {{"代码", ".01"}}, "代码 .01 的格式不正确"),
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
  // Gives a service the pricing method and the stock and cost accounts along with its new kind,
  // all in one row.
  const Cells stocked = {{"物料属性代码", "WG"},   {"物料属性名称", "外购"},
                         {"计价方法代码", "JQPJ"}, {"计价方法名称", "加权平均法"},
                         {"存货科目代码", "1405"}, {"销售成本科目代码", "6401"}};
  // Moves the four units into 重量组 together with the group, so that no unit of the old group stays
  // in the row.
  const Cells weighed = {{"计量单位组", "重量组"},
                         {"基本计量单位", "千克"},
                         {"采购计量单位", "千克"},
                         {"销售计量单位", "千克"},
                         {"库存计量单位", "千克"}};
  // Two cases prepare the sample by SQL: a stock row makes service 410 a used one, and item 402 is
  // given batches so that it can be shown losing them, while the untouched sample shows it gaining
  // them. ChangesShelfLife types 541 where 540 is stored, so a difference of one day is already
  // enough.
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

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Refusal. Without
// it a failure would print the parameter as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* stream) { *stream << refusal.test_name; }

// Adds only the parameter interface, because the fixture already brings in testing::Test and
// TestWithParam would bring it in a second time.
class RefusalTest : public ImportRulesTest, public testing::WithParamInterface<Refusal> {};

// The refused record stays as it is in every table, and the next row writes what it writes alone.
TEST_P(RefusalTest, IsLoggedKeepsTheRecordAndLetsTheNextRowIn) {
  const auto& [test_name, of, number, cells, line, setup, left] = GetParam();
  // A digit more and no further dot keeps an item under the same parent: 01.002 becomes 01.0029,
  // still in 01.
  const Cells next_row = {{of->number_caption, number + "9"}, {of->name_caption, "下一行"}};
  const auto export_record = [&] {
    if (!setup.empty()) Run(setup);
    Export(*of, number);
  };
  // First round: row 2 itself becomes the new record, with no refused row beside it. What this
  // import writes is the measure for the second round.
  export_record();
  Edit(2, next_row);
  EXPECT_THAT(Import(), IsEmpty());
  // All that it writes is its record's.
  const std::vector<std::string> alone = Changed();
  // The id that the new record gets in a fresh sample. The closing bar keeps a longer id such as
  // 9041 from matching.
  const std::string next = of == &kAccounts ? "FAccountID=20|" : "FItemID=904|";
  // Guards the measure itself: it has to contain the new record, consist of additions only, and
  // touch no other id.
  ASSERT_THAT(alone, AllOf(Contains(HasSubstr("|FName=下一行|")),
                           Each(AllOf(StartsWith("+ "), HasSubstr(next)))));

  // A fresh sample gives the second round the same free ids. As the results are compared in full,
  // a refused record that used up an id would show too.
  SwitchTo(Books::kSample);
  export_record();
  // Added before row 2 is edited, so that the next row copies valid cells and not the ones to be
  // refused.
  AddRow(next_row);
  // Each case renames the record, so a refusal that lets part of the row through would show. The
  // case's own cells come afterwards and win, as the name in SiblingsName does.
  Edit(2, {{of->name_caption, "改名"}});
  Edit(2, cells);
  EXPECT_THAT(Import(), ElementsAre(line));
  std::vector<std::string> changed = Changed();
  // Checked before the removal below, which would pass over a missing line without a word.
  EXPECT_THAT(changed, testing::IsSupersetOf(left));
  std::erase_if(changed,
                [&](const std::string& change) { return std::ranges::count(left, change); });
  EXPECT_EQ(changed, alone);
}

// Names have to be unique only within one instantiation: ChangesUnitGroup occurs among both the
// accounts and the materials.
std::string NameOf(const testing::TestParamInfo<Refusal>& info) { return info.param.test_name; }

INSTANTIATE_TEST_SUITE_P(Accounts, RefusalTest, testing::ValuesIn(AccountRefusals()), NameOf);
INSTANTIATE_TEST_SUITE_P(Items, RefusalTest, testing::ValuesIn(ItemRefusals()), NameOf);
INSTANTIATE_TEST_SUITE_P(Materials, RefusalTest, testing::ValuesIn(MaterialRefusals()), NameOf);

TEST_F(ImportRulesTest, ARecordInUseTakesEveryOtherChangeAsTyped) {
  // Begins like a formula and holds a quote, markup signs and the text of an SQL statement. Each
  // character has to arrive in the tables as typed.
  const std::string name = "=O'N <&> '); DROP TABLE t_Item --";
  const auto renamed = [&](std::string_view row, std::string_view old_name) {
    return Concat(row, ": FName ", old_name, " → ", name);
  };
  // The path of the parents is the same on both sides; only the last part changes. For 西湖龙井 the
  // text runs from 茶叶_散茶_西湖龙井 to 茶叶_散茶_ followed by the new name.
  const auto fully = [&](std::string_view path, std::string_view old_name) {
    return Concat("; FFullName ", path, old_name, " → ", path, name);
  };
  const struct {
    const SheetClass* of;
    std::string number;
    std::vector<std::string> changes;
  } records[] = {
      {&kAccounts, "1122", {renamed("t_Account FAccountID=5", "应收账款") + fully("", "应收账款")}},
      {&kAccounts, "1403", {renamed("t_Account FAccountID=7", "原材料") + fully("", "原材料")}},
      {&kMaterials,
       "02.01.001",
       {renamed("t_ICItem FItemID=407", "西湖龙井"),
        renamed("t_Item FItemID=407", "西湖龙井") + fully("茶叶_散茶_", "西湖龙井")}},
      {&kEmployees,
       "001",
       {renamed("t_Emp FItemID=301", "张伟"),
        renamed("t_Item FItemID=301", "张伟") + fully("", "张伟")}},
  };
  // The records share one set of books without a switch in between. That works because each import
  // takes its own dump, so earlier renamings don't count as changes.
  for (const auto& [of, number, changes] : records) {
    Export(*of, number);
    Edit(2, {{of->name_caption, name}});
    EXPECT_THAT(Import(), IsEmpty());
    EXPECT_EQ(Changed(), changes);
  }
}

TEST_F(ImportRulesTest, AFieldThatTheWorkbookLacksKeepsItsStoredValues) {
  // Makes sure that the sample stores a price and a set flag. With 0 and False there, a kept value
  // couldn't be told from a default.
  ASSERT_THAT(Rows("SELECT FSalePrice, FStockTime FROM t_ICItem WHERE FItemID = 407"),
              ElementsAre("1880|True"));
  Export(kMaterials);
  LeaveOut("FSalePrice", {"销售单价"});
  LeaveOut("FStockTime", {"是否需要库龄管理"});
  // Row 2 is the group 服装, so its new name has to run through the full names of the items below
  // it.
  Edit(2, {{"名称", "改名"}});

  EXPECT_THAT(
      Import(),
      ElementsAre("【物料】编码:01.003 名称:旧款衬衫 引入失败！(项目已锁定，不允许修改。)"));
  // No line mentions FSalePrice or FStockTime, which is the proof that they were kept. The locked
  // shirt 404 is refused as a row, yet its full name still follows its group.
  EXPECT_THAT(Changed(),
              ElementsAre("t_Item FItemID=401: FName 服装 → 改名; FFullName 服装 → 改名",
                          "t_Item FItemID=402: FFullName 服装_纯棉T恤 → 改名_纯棉T恤",
                          "t_Item FItemID=403: FFullName 服装_帆布袋 → 改名_帆布袋",
                          "t_Item FItemID=404: FFullName 服装_旧款衬衫 → 改名_旧款衬衫"));
}

struct Lacking {
  std::string test_name;
  const SheetClass* of;
  std::vector<LeftOut> left_out;
  // Pairs in a vector and not a dictionary, so the edits run in the order written.
  std::vector<std::pair<std::string, Cells>> edits;  // By the record's number.
  std::vector<std::string> lines;                    // That the import logs.
  std::vector<std::string> changes;                  // Of the account set: all that the rows say.
  std::string setup = "";                            // SQL that runs before the export.
  std::string number = "";                           // Of the one record exported; "" for all.
};

// A contact that its row rewrote, with an empty text where the sample has Null.
std::string ContactWritten(std::int32_t id, std::string_view more = "") {
  // Changes of one row are listed in the order of its columns, and FDeptName comes before FPhone.
  // An extra change therefore goes in front and has to end with "; ".
  return Concat("t_Contact FID=", id, ": ", more,
                "FPhone NULL → ; FFax NULL → ; FQQNum NULL → ; FPhoto NULL → ; FAddress NULL → ");
}

std::vector<Lacking> LackingCases() {
  const std::string renamed_cash =
      "t_Account FAccountID=1: FName 库存现金 → 改名; FFullName 库存现金 → 改名";
  const std::string renamed_blue_large =
      "t_AuxItem FItemID=7: FName 蓝色/L → 改名; FFullName 蓝色/L → 改名";
  // The row counts records and not sheet rows: C01 is the first and is reported as 1, Z01 the
  // fifth and reported as 5.
  const auto mismatch = [](std::int32_t row, std::string_view name, std::string_view value,
                           std::string_view of) {
    return Concat("辅助属性第 ", row, " 行，辅助属性名称 [", name, "] 与", of, " [", value,
                  "] 不一致，此条数据引入失败");
  };
  // With the values left out, a typed name is held against the stored value, and the other way
  // round: stored M against typed XL. For combinations that check depends on the profile entry:
  // with it set to 1, Z01 may not be called 改名, while in the later cases, which don't set it, Z03
  // may. Swapping the main flags first tells a kept flag from one that is worked out anew. Contact
  // 3 belongs to another customer and appears because that case exports the whole class.
  return {
      // 1403 and 1411 keep their quantity accounting, unit groups and units.
      {"AccountsWithoutQuantityAccounting",
       &kAccounts,
       {{"FQuantities", {"数量金额辅助核算"}}},
       {{"1001", {{"科目名称", "改名"}}}},
       {},
       {renamed_cash}},
      {"AccountsWithoutUnitGroups",
       &kAccounts,
       {{"FUnitGroupID", {"计量单位组"}}},
       {{"1001", {{"科目名称", "改名"}}}},
       {},
       {renamed_cash}},
      {"AccountsWithoutAccountGroups",
       &kAccounts,
       {{"FGroupID", {"科目类别"}}},
       {{"6001", {{"科目名称", "改名"}}}},
       {},
       {"t_Account FAccountID=12: FName 主营业务收入 → 改名; FFullName 主营业务收入 → 改名"}},
      {"AccountsWithoutDetailItems",
       &kAccounts,
       {{"FItemClassNumber", {"(1)核算项目代码"}}, {"FItemClassName", {"(1)核算项目名称"}}},
       {{"1122", {{"科目名称", "改名"}}}},
       {},
       {"t_Account FAccountID=5: FName 应收账款 → 改名; FFullName 应收账款 → 改名"}},
      {"UnitsWithoutTheirGroups",
       &kUnits,
       {{"FUnitGroupID", {"计量单位组", "计量单位组内码"}}},
       {{"JIAN", {{"单位名称", "改名"}}}},
       {},
       {"t_MeasureUnit FMeasureUnitID=1: FName 件 → 改名"}},
      {"AGroupWithoutItsDetailFlag",
       &kCustomers,
       {{"FDetail", {"明细"}}},
       {{"01", {{"名称", "改名"}}}},
       {},
       {"t_Item FItemID=101: FName 国内客户 → 改名; FFullName 国内客户 → 改名",
        "t_Item FItemID=102: FFullName 国内客户_北京华联商贸有限公司 → 改名_北京华联商贸有限公司",
        "t_Item FItemID=103: FFullName 国内客户_上海锦绣百货 → 改名_上海锦绣百货",
        "t_Item FItemID=104: FFullName 国内客户_天津海河批发部 → 改名_天津海河批发部"},
       "",
       "01"},
      // The main flags were swapped, and stay so.
      {"ContactsWithoutTheirMobilePhonesAndMainFlags",
       &kCustomers,
       {{"FMobilePhone", {"(2)移动电话"}}, {"FIsFirst", {"(2)主联系人"}}},
       {{"01.001", {{"(2)部门", "采购部,财务科"}}}},
       {},
       {ContactWritten(1), ContactWritten(2, "FDeptName 财务部 → 财务科; "), ContactWritten(3)},
       "UPDATE t_Contact SET FIsFirst = 1 - FIsFirst WHERE FItemID = 102"},
      {"AuxiliaryPropertiesWithoutTheirNames",
       &kAuxProps,
       {{"FName", {"属性值名称"}}},
       {{"C01", {{"属性值", "XL"}}}},
       {mismatch(1, "M", "XL", "属性值")},
       {}},
      {"AuxiliaryPropertiesWithoutTheirValues",
       &kAuxProps,
       {{"F_101", {"属性值"}}},
       {{"C01", {{"属性值名称", "改名"}}}, {"Z01", {{"属性值名称", "改名"}}}},
       {mismatch(1, "改名", "M", "属性值"), mismatch(5, "改名", "红色/M", "各属性组合出来的名称")},
       {},
       "UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = 'AuxNameIsSameWithItemCombin'"},
      {"AuxiliaryPropertiesWithoutTheirClassTypes",
       &kAuxProps,
       {{"FClassType", {"类别类型"}}},
       {{"C01", {{"属性值名称", "XL"}, {"属性值", "XL"}}}, {"Z03", {{"属性值名称", "改名"}}}},
       {},
       {"t_AuxItem FItemID=3: FName M → XL; FFullName M → XL", renamed_blue_large,
        "t_Item_3003 FItemID=3: F_101 M → XL"}},
      {"CombinationsWithoutTheirPartClasses",
       &kAuxProps,
       {{"FSubClass", {"子类"}}},
       {{"Z03", {{"属性值名称", "改名"}, {"属性值", "蓝色/M"}}}},
       {},
       {renamed_blue_large, "t_Item_3004 FItemID=7: F_102 L → M"}},
      {"CombinationsWithoutTheirPropertyNames",
       &kAuxProps,
       {{"FPropName", {"属性名"}}},
       {{"Z03", {{"属性值名称", "改名"}, {"属性值", "蓝色/M"}}}},
       {},
       {renamed_blue_large, "t_Item_3004 FItemID=7: F_102 L → M"}},
  };
}

void PrintTo(const Lacking& lacking, std::ostream* stream) { *stream << lacking.test_name; }

class LackingTest : public ImportRulesTest, public testing::WithParamInterface<Lacking> {};

// The record keeps what the workbook lacks, and takes the rest of its row.
TEST_P(LackingTest, LeavesTheRecordsAsStoredThere) {
  const Lacking& lacking = GetParam();
  if (!lacking.setup.empty()) Run(lacking.setup);
  // The setup comes first, so that the workbook shows the state it makes. The edits come last and
  // go to columns that are still there, the number column among them, by which the row is found.
  Export(*lacking.of, lacking.number);
  for (const auto& [key, captions] : lacking.left_out) LeaveOut(key, captions);
  for (const auto& [number, cells] : lacking.edits) EditRecord(number, cells);
  // Both comparisons are exact, so an extra log line or a stray change fails the case just as a
  // missing one does.
  EXPECT_EQ(Import(), lacking.lines);
  EXPECT_EQ(Changed(), lacking.changes);
}

std::string LackingName(const testing::TestParamInfo<Lacking>& info) {
  return info.param.test_name;
}

INSTANTIATE_TEST_SUITE_P(Workbooks, LackingTest, testing::ValuesIn(LackingCases()), LackingName);

TEST_F(ImportRulesTest, ARequiredNumberFlagOrDateThatTheWorkbookLacksRefusesNoItem) {
  // This mask makes the fields required, as the refusal over FNote further down shows. AND binds
  // tighter than OR, so each class is paired with its own two columns.
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 4 AND FSQLColumnName IN ('FSalePrice', 'FStockTime')"
      " OR FItemClassID = 3001 AND FSQLColumnName IN ('F_103', 'F_104')");
  Export(kMaterials, "02.01.001");
  // Added while the price and flag columns are still on the sheet; they are then taken out for
  // both rows at once.
  AddRow({{"代码", "02.01.009"}, {"名称", "新物料"}});
  LeaveOut("FSalePrice", {"销售单价"});
  LeaveOut("FStockTime", {"是否需要库龄管理"});
  EXPECT_THAT(Import(), IsEmpty());
  // 02.01.001 keeps its price and flag, and the new material has the account set's.
  EXPECT_THAT(
      Changed(),
      ElementsAre(
          "+ t_ICItem FItemID=904|FNumber=02.01.009|FName=新物料|FHelpCode=XHLJ|FModel=特级|"
          "FErpClsID=1|FCategoryID=1005|FAuxClassID=0|FUnitGroupID=2|FUnitID=4|FOrderUnitID=4|"
          "FSaleUnitID=5|FProductUnitID=4|FStoreUnitID=4|FSecUnitID=0|FSecCoefficient=0|"
          "FSource=802|FDefaultLoc=502|FSPID=0|FOrderRector=0|FLowLimit=0|FHighLimit=0|FSecInv=0|"
          "FOrderPrice=1200|FSalePrice=0|FPlanPrice=0|FProfitRate=0|FTaxRate=13|FPOHighPrice=0|"
          "FPOHghPrcMnyType=1|FWWHghPrc=0|FWWHghPrcMnyType=1|FSOLowPrc=0|FSOLowPrcMnyType=1|"
          "FIsSale=False|FISKFPeriod=True|FKFPeriod=540|FStockTime=False|"
          "FBatchManager=True|FBatchCreate=True|FTrack=14|FAcctID=7|FSaleAcctID=12|"
          "FCostAcctID=14|FNote=|FDeleted=False",
          "+ t_Item FItemID=904|FItemClassID=4|FNumber=02.01.009|FName=新物料|FParentID=406|"
          "FLevel=3|FFullName=茶叶_散茶_新物料|FDetail=True|FLocked=False|FDeleted=False"));

  // The same for a date and a number of a class of items with columns such as F_103: the project
  // is imported and nothing about it changes.
  Export(kProjects, "01.01");
  LeaveOut("F_103", {"开工日期"});
  LeaveOut("F_104", {"预算"});
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_THAT(Changed(), IsEmpty());

  // The counterpart: a required text that the workbook lacks does refuse the row. The line names
  // it by its key, FNote, as there is no caption left to show.
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 4 AND FSQLColumnName = 'FNote'");
  Export(kMaterials, "02.01.001");
  LeaveOut("FNote", {"备注"});
  EXPECT_THAT(Import(), ElementsAre("物料：第2行 【FNote】值不正确，此条数据引入失败！"));
  EXPECT_THAT(Changed(), IsEmpty());
}

TEST_F(ImportRulesTest, ARequiredEmployeeDateIsMissingInAnEmptyCellAndWhereTheWorkbookLacksIt) {
  // Run before the export, and in force for both halves of the test.
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 3 AND FSQLColumnName = 'FHireDate'");
  Export(kEmployees, "001");
  // Copied before the hire date in row 2 is emptied, so the new employee still has 2015-06-01 and
  // gets in. The mobile number is emptied because two employees may not share one.
  AddRow({{"代码", "009"}, {"名称", "新职员"}, {"手机号码", ""}});
  // The new name would show among the changes if the refusal kept back only the date and not the
  // whole row.
  Edit(2, {{"名称", "改名"}, {"入职日期", ""}});
  EXPECT_THAT(Import(), ElementsAre("职员：第2行 【入职日期】值不正确，此条数据引入失败！"));
  EXPECT_THAT(Changed(),
              ElementsAre("+ t_Emp FItemID=904|FNumber=009|FName=新职员|FHelpCode=ZW|"
                          "FDepartmentID=201|FGender=21|FDuty=总经理|FBirthday=1978-03-12|"
                          "FHireDate=2015-06-01|FLeaveDate=NULL|FSMSPhoneNumber=|"
                          "FEmail=zhangwei@example.com|FNote=|FDeleted=False",
                          "+ t_Item FItemID=904|FItemClassID=3|FNumber=009|FName=新职员|"
                          "FParentID=0|FLevel=1|FFullName=新职员|FDetail=True|FLocked=False|"
                          "FDeleted=False"));

  Export(kEmployees, "001");
  // Takes 010, since 009 has been in the account set from the first half on.
  AddRow({{"代码", "010"}, {"名称", "又一个"}, {"手机号码", ""}});
  Edit(2, {{"名称", "改名"}});
  LeaveOut("FHireDate", {"入职日期"});
  // Unlike the dates and numbers of the items above, a required employee date that has no column
  // refuses the rows, the stored record as well as the new one. The line now gives the key where
  // the empty cell gave the caption.
  EXPECT_THAT(Import(), ElementsAre("职员：第2行 【FHireDate】值不正确，此条数据引入失败！",
                                    "职员：第3行 【FHireDate】值不正确，此条数据引入失败！"));
  EXPECT_THAT(Changed(), IsEmpty());
}

TEST_F(ImportRulesTest, AppendModeAddsRecordsWholeButChangesNone) {
  Export(kAccounts, "1405");
  AddRow({{"科目代码", "1406"}, {"科目名称", "新科目"}});
  Edit(2, {{"科目名称", "改名"}});
  // False stands for append mode, in which a row whose number exists is logged and dropped. Its
  // new name is missing from the changes below.
  EXPECT_THAT(Import(false), ElementsAre("第 2 行数据无法进行引入：1405已经存在"));
  EXPECT_THAT(Changed(),
              ElementsAre("+ t_Account FAccountID=20|FNumber=1406|FName=新科目|FParentID=0|"
                          "FLevel=1|FFullName=新科目|FDetail=True|FHelpCode=KCSP|FGroupID=101|"
                          "FDC=1|FCurrencyID=0|FAdjustRate=False|FIsCash=False|FIsBank=False|"
                          "FQuantities=False|FUnitGroupID=0|FMeasureUnitID=0|FDetailID=0|"
                          "FIsCashFlow=False|FXJMainItemID=0|FXJSubItemID=0|FAcctint=False|"
                          "FintRate=0|FControlSystem=0|FIsBudget=False|FDelete=False"));

  Export(kCustomers, "01.001");
  // Empties the barcode and picture cells, so that the new customer doesn't take over those of the
  // row it copies. The contacts stay in and are added under the ids 4 and 5, which moves the
  // stored maximum from 3 to 5.
  AddRow({{"代码", "01.009"}, {"名称", "新客户"}, {"(1)条形码", ""}, {"(3)图片文件", ""}});
  // Edits a plain field and a list of the existing customer at once, to show that neither gets
  // through.
  Edit(2, {{"简称", "改名"}, {"(1)条形码", "VIP0001,VIP0002"}, {"(1)条形码备注", "改了,新卡"}});
  EXPECT_THAT(Import(false), ElementsAre("第2行，[01.001] 已经存在，放弃引入"));
  // The customer that exists keeps its barcodes and contacts; the new one gets the contacts of its
  // row.
  EXPECT_THAT(
      Changed(),
      ElementsAre("ICMaxNum FTableName=t_Contact: FMaxNum 3 → 5",
                  "+ t_Contact FID=4|FItemID=904|FContact=刘洋|FDeptName=采购部|FPosition=经理|"
                  "FPhone=|FMobilePhone=13900139001|FFax=|FEmail=liuyang@example.com|FQQNum=|"
                  "FPhoto=|FIsFirst=True|FAddress=",
                  "+ t_Contact FID=5|FItemID=904|FContact=孙丽|FDeptName=财务部|FPosition=会计|"
                  "FPhone=|FMobilePhone=13900139002|FFax=|FEmail=|FQQNum=|FPhoto=|FIsFirst=False|"
                  "FAddress=",
                  "+ t_Item FItemID=904|FItemClassID=1|FNumber=01.009|FName=新客户|FParentID=101|"
                  "FLevel=2|FFullName=国内客户_新客户|FDetail=True|FLocked=False|FDeleted=False",
                  "+ t_Organization FItemID=904|FNumber=01.009|FName=新客户|FHelpCode=BJHL|"
                  "FShortName=北京华联|FRegionID=1001|FOfficeAddress=北京市朝阳区建国路 88 号|"
                  "FTelephone=010-55550188|FTaxNumber=91110105000000018X|FCurrencyID=1|"
                  "FSettleID=2|FDepartmentID=203|FEmpID=302|FAcctID=5|FCreditLimit=500000|"
                  "FNote=|FDeleted=False|F_101=A"));
}

TEST_F(ImportRulesTest, AMaterialComesWithItsPicturesAndLinks) {
  Export(kMaterials, "01.001");
  // The picture cells are copied as they are, so the new material's pictures keep the file names
  // of 01.001. The properties are typed as Z03,Z01 but are listed below by id, 5 before 7.
  AddRow({{"代码", "01.009"}, {"(2)属性代码", "Z03,Z01"}, {"(2)属性名称", "蓝色/L,红色/M"}});
  // Returns the stored bytes in the order of the picture ids, so a comparison also catches
  // pictures that were swapped.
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
  // Two empty lists would match each other, so the sample has to be known to hold pictures before
  // they are compared.
  ASSERT_EQ(original.size(), 2U);

  // The second time changes nothing.
  for (int round = 0; round < 2; ++round) {
    // Both rounds read the same workbook. In the second one the new material exists already and is
    // overwritten with what it holds.
    EXPECT_THAT(Import(), IsEmpty());
    if (round == 0) {
      EXPECT_THAT(
          Changed(),
          ElementsAre(
              "+ ICItemAuxProp FItemID=904|FAuxPropID=5",
              "+ ICItemAuxProp FItemID=904|FAuxPropID=7",
              "+ t_BarCode FTypeID=4|FItemID=904|FBarCode=6901234000016|FRemark=单件",
              "+ t_BarCode FTypeID=4|FItemID=904|FBarCode=6901234000023|FRemark=整箱",
              "+ t_ICItem FItemID=904|FNumber=01.009|FName=纯棉T恤|FHelpCode=CMTX|FModel=圆领|"
              "FErpClsID=1|FCategoryID=1006|FAuxClassID=3004|FUnitGroupID=1|FUnitID=1|"
              "FOrderUnitID=2|FSaleUnitID=1|FProductUnitID=1|FStoreUnitID=1|FSecUnitID=3|"
              "FSecCoefficient=48|FSource=803|FDefaultLoc=501|FSPID=1|FOrderRector=303|"
              "FLowLimit=50|FHighLimit=2000|FSecInv=100|FOrderPrice=28.5|FSalePrice=59|"
              "FPlanPrice=0|FProfitRate=51.7|FTaxRate=13|FPOHighPrice=0|FPOHghPrcMnyType=1|"
              "FWWHghPrc=0|FWWHghPrcMnyType=1|FSOLowPrc=0|FSOLowPrcMnyType=1|FIsSale=False|"
              "FISKFPeriod=False|FKFPeriod=0|FStockTime=False|FBatchManager=False|"
              "FBatchCreate=False|FTrack=11|FAcctID=8|FSaleAcctID=12|FCostAcctID=14|"
              "FNote=夏季主推|FDeleted=False",
              "+ t_Item FItemID=904|FItemClassID=4|FNumber=01.009|FName=纯棉T恤|FParentID=401|"
              "FLevel=2|FFullName=服装_纯棉T恤|FDetail=True|FLocked=False|FDeleted=False",
              Picture('+', 904, "01.001_1.bmp"), Picture('+', 904, "01.001_2.bmp")));
    }
    EXPECT_THAT(pictures("01.001"), ElementsAreArray(original));
    EXPECT_THAT(pictures("01.009"), ElementsAreArray(original));
  }
  // Measured from the dump of the second import, so it covers that round only.
  EXPECT_THAT(Changed(), IsEmpty());
}

TEST_F(ImportRulesTest, GoodsAuxiliaryPropertiesBringTheirClassesAlong) {
  // Leaves out the ids, because they differ between the books: C01 is item 3 of class 3003 in the
  // sample and item 1 of class 3001 in the blank set.
  const std::string values =
      "SELECT c.FNumber, c.FName, c.FType, v.FNumber, v.FName FROM t_AuxItem v"
      " JOIN t_ItemClass c ON c.FItemClassID = v.FItemClassID ORDER BY v.FNumber";
  const auto sample = Rows(values);
  Export(kAuxProps);
  // The workbook stays open over the switch, so the rows of the sample are imported into books
  // that have none of these classes.
  SwitchTo(Books::kBlank);
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_EQ(Rows(values), sample);
  // The classes get new ids from 3001 on, and the combined class has to refer to its parts by
  // those: its 颜色 points to 3002 and its 尺码 to 3001.
  EXPECT_THAT(
      Changed(),
      ElementsAre(
          "+ ICMaxNum FTableName=t_AuxItem|FMaxNum=7", AddedAuxValue(1, 3001, "C01", "M"),
          AddedAuxValue(2, 3001, "C02", "L"), AddedAuxValue(3, 3002, "Y01", "红色"),
          AddedAuxValue(4, 3002, "Y02", "蓝色"), AddedAuxValue(5, 3003, "Z01", "红色/M"),
          AddedAuxValue(6, 3003, "Z02", "红色/L"), AddedAuxValue(7, 3003, "Z03", "蓝色/L"),
          AddedAuxClass(3001, "CM", "尺码", 3), AddedAuxClass(3002, "YS", "颜色", 3),
          AddedAuxClass(3003, "YSCM", "颜色尺码", 4), AddedAuxProperty(3001, 101, "尺码", 20, 0),
          AddedAuxProperty(3002, 101, "颜色", 20, 0), AddedAuxProperty(3003, 101, "颜色", 20, 3002),
          AddedAuxProperty(3003, 102, "尺码", 20, 3001), "+ table t_Item_3001",
          "+ t_Item_3001 FItemID=1|F_101=M", "+ t_Item_3001 FItemID=2|F_101=L",
          "+ table t_Item_3002", "+ t_Item_3002 FItemID=3|F_101=红色",
          "+ t_Item_3002 FItemID=4|F_101=蓝色", "+ table t_Item_3003",
          "+ t_Item_3003 FItemID=5|F_101=红色|F_102=M",
          "+ t_Item_3003 FItemID=6|F_101=红色|F_102=L",
          "+ t_Item_3003 FItemID=7|F_101=蓝色|F_102=L"));

  // Name and value change together, since for a single property the two have to agree.
  Edit(2, {{"属性值名称", "改名"}, {"属性值", "改名"}});
  // In append mode each row is refused, the edited one too, so there are as many lines as values.
  EXPECT_THAT(Import(false), testing::SizeIs(sample.size()));
  EXPECT_THAT(Changed(), IsEmpty());
  EXPECT_THAT(Import(), IsEmpty());
  EXPECT_THAT(Changed(), ElementsAre("t_AuxItem FItemID=1: FName M → 改名; FFullName M → 改名",
                                     "t_Item_3001 FItemID=1: F_101 M → 改名"));
}

}  // namespace
}  // namespace tav::test
