// Every class, imported through tavhost over the sample in both modes: what the whole account set
// holds afterwards.

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "common/text.h"
#include "end_to_end/program_fixture.h"
#include "support/sheet_cells.h"

namespace tav::test {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Cells = std::vector<std::pair<std::string, std::string>>;  // Caption or column, and text.
using Lines = std::vector<std::string>;

// A row of the account set like a stored one: the row whose cell `of` says ("FItemID=402"), but for
// some cells.
struct Like {
  // Must be a table that the dump holds, as the lookup goes through at(), which throws for an
  // unknown name.
  std::string table;
  // Column and text around the first equals sign, where the cell must hold exactly that text. The
  // first match wins, so a column that tells the rows apart is needed: the two pictures of
  // material 402 are picked by "FFileName=red.bmp" and "FFileName=blue.bmp".
  std::string of;
  // The columns whose text replaces the stored one. Those not named keep the text of the stored
  // row, and a name that the row lacks fails the test.
  Cells but;
};

// One case of the test. `edits`, `added` and `sub_rows` shape the workbook, and the other lists
// say what the account set must show afterwards, so a change to one side needs its match on the
// other: 折算方式 = 除 for USD goes with "FOperator * → /" in `overwritten`. The entries fill the
// members by position, so one that has `sub_rows` but nothing in `appended` writes an empty {}
// between.
struct ClassImport {
  std::string test_name;
  std::string name;  // Of the class and its sheet.
  // The caption of the column in which `edited` and `copied` are looked up.
  std::string number_caption;
  std::string edited;  // The number of a record whose cells the sheet changes:
  Cells edits;         // each field of page 1 that its rules let an import change, or nearly.
  std::string copied;  // The number of the record whose row a new one copies,
  Cells added;         // but for these cells.
  // Built from rows stored before the import, with the new ids written out. The ids are the same
  // for both modes, because each import starts on a new account set: a new customer is item 904
  // either way.
  std::vector<Like> new_rows;        // Of the new record.
  // Complete lines in the wording of Changes, compared as whole strings: a changed row, as
  // "ICMaxNum FTableName=t_AuxItem: FMaxNum 7 → 8" when the new value takes id 8, or an added row,
  // which begins with a plus sign.
  Lines in_both;                     // What else both imports change.
  Lines overwritten;                 // What only the overwriting import changes,
  std::vector<Like> added_too = {};  // and the rows that it adds to the records that exist.
  Lines appended = {};               // What only the appending import changes.
  Cells sub_rows = {};  // Of the edited record: a row of each sub-page, which it lacks.
};

// GoogleTest finds this by argument lookup and prints a failing case by its name instead of the
// bytes of the struct.
void PrintTo(const ClassImport& of, std::ostream* stream) { *stream << of.test_name; }

// All that changed. A picture's id counts the pictures written so far.
Lines ChangesSince(const AccountSetDump& before, const AccountSetDump& after) {
  // Both the real changes and the expected ones pass through here, so the same columns are left
  // out on both sides and the lines are worded alike. The first name leaves out a column wherever
  // it occurs, the second one column of a single table.
  return Changes(before, after, {"FModifyTime", "t_UploadPictures.FID"});
}

// The first row of the dump that `like.of` names, or the end of its table.
template <class Dump>
auto Found(Dump& dump, const Like& like) {
  // "FItemID=402" gives the column "FItemID" and the text "402". Just the first equals sign
  // splits, so the text may hold others.
  const std::size_t equals = like.of.find('=');
  const std::string_view column = std::string_view(like.of).substr(0, equals);
  const std::string_view text = std::string_view(like.of).substr(equals + 1);
  // A reference, not a copy: the iterator that is returned points into the dump itself. It stays
  // usable while the dump lives and its table is not changed, and for a const dump it is a const
  // iterator.
  auto& rows = dump.tables.at(like.table);
  return std::ranges::find_if(rows, [&](const AccountSetDump::Row& row) {
    return std::ranges::any_of(row, [&](const AccountSetDump::Cell& cell) {
      return cell.column == column && cell.text == text;
    });
  });
}

// The test edits one workbook, then imports it in each mode and compares the changes with
// Expected. The link between the steps is `before_`: Import stores the dump there, and Expected
// and Stored read it, so Expected has to be called after the Import it belongs to and before the
// next one.
class ImportModes : public ProgramFixture, public testing::WithParamInterface<ClassImport> {
 protected:
  // The sample's sheet of the class, with the edited record changed and the new one added.
  void ExportAndEdit() {
    // The ASSERT_ macros below return from the function they stand in and so need one without a
    // result, which is why the workbook is handed on as a file.
    const ClassImport& of = GetParam();
    Init();
    ASSERT_THAT(Tavhost({"export", kBook, "--class", of.name}), Exits(0));
    const auto book = excel.Open(folder.Path(kBook));
    Worksheet& sheet = book->Sheet(of.name);
    // Row 1 holds the captions, so a record's row must lie below it, as the check after this
    // demands.
    const std::int32_t copied = LastRowOf(sheet, of.number_caption, of.copied);
    ASSERT_GT(copied, 1) << of.copied;
    // The row below the last used one, fixed before the copy starts to write there.
    const std::int32_t added = sheet.UsedRows() + 1;
    for (std::int32_t column = 1; column <= sheet.UsedColumns(); ++column) {
      // The text becomes a string of its own before the sheet that it was read from is changed.
      sheet.SetText(added, column, std::string(sheet.Text(copied, column)));
    }
    // Writes texts under the columns of their captions. A caption that the sheet lacks ends just
    // this call, with a failure that names it; the function around it goes on.
    const auto edit = [&](std::int32_t row, const Cells& cells) {
      for (const auto& [caption, text] : cells) {
        // Columns count from 1, so anything below that means that the caption was not found.
        const std::int32_t column = LastColumnOf(sheet, caption);
        ASSERT_GT(column, 0) << caption;
        sheet.SetText(row, column, text);
      }
    };
    // This has to come before the search for the edited record. In most classes both are the same
    // record: for Currencies the copy still bears the number USD until it gets GBP here, and the
    // search below could pick the copy instead of the original.
    edit(added, of.added);
    const std::int32_t edited = LastRowOf(sheet, of.number_caption, of.edited);
    ASSERT_GT(edited, 1) << of.edited;
    // Done after the copy was taken, so the new record keeps the stored values: GBP is expected
    // with the exchange rate of the stored USD row, 7.1234, and not with the 7.5 that is written
    // to USD here.
    edit(edited, of.edits);
    // The sub-page cells go into the record's own row, next to its edits, and not into a row of
    // their own.
    edit(edited, of.sub_rows);
    // From here on the file counts: both imports read it from the folder.
    book->Save();
  }

  // On a new sample account set: the log's lines of the class, and what changed.
  std::pair<Lines, Lines> Import(bool append) {
    // Without a new account set, the second import would find the record that the first one added,
    // and the ids in the expected rows would no longer fit.
    Init();
    // Taken after the reset and before the import, so that the difference shows the import alone.
    // Expected builds on this same dump.
    before_ = Dump();
    Arguments import = {"import", kBook, "--class", GetParam().name};
    // Overwriting is what the program does without the option.
    if (append) import.push_back("--append");
    const Finished run = Tavhost(import);
    // EXPECT_ and not ASSERT_, which cannot be used in a function that returns a value.
    EXPECT_THAT(run, Exits(0));
    return {ClassLines(run.out), ChangesSince(before_, Dump())};
  }

  // The changes of the overwriting import when `overwrite`, else of the appending one.
  Lines Expected(bool overwrite) const {
    const ClassImport& of = GetParam();
    // The expected state starts as a copy of the stored one. The rows are added to it and the same
    // comparison is run as on the real dumps, so a whole new row need not be spelled out column by
    // column in the table of cases.
    AccountSetDump after = before_;
    // Stored looks in `before_` and not in `after`, so a row added here cannot become the pattern
    // for a later one.
    for (const Like& row : of.new_rows) after.tables[row.table].push_back(Stored(row));
    // Changes to rows that exist, and added rows written out in full, are given as finished lines
    // and bypass the comparison of dumps.
    Lines lines = of.in_both;
    if (overwrite) {
      for (const Like& row : of.added_too) after.tables[row.table].push_back(Stored(row));
      lines.insert(lines.end(), of.overwritten.begin(), of.overwritten.end());
    } else {
      lines.insert(lines.end(), of.appended.begin(), of.appended.end());
    }
    // These come out as lines of added rows, since nothing else in `after` differs from `before_`.
    // Their place in the result is free, as the test compares without regard to order.
    const Lines rows = ChangesSince(before_, after);
    lines.insert(lines.end(), rows.begin(), rows.end());
    return lines;
  }

 private:
  static constexpr const char* kBook = "book.xlsx";

  // Between the class's start and end lines.
  Lines ClassLines(const std::string& log) const {
    // The parts are views into the log. They are copied into strings, because the result outlives
    // the log that the caller holds.
    const std::vector<std::string_view> parts = Split(log, "\n");
    const Lines lines(parts.begin(), parts.end());
    const auto start = std::ranges::find(lines, Concat("引入【", GetParam().name, "】开始。"));
    const auto end = std::ranges::find(lines, Concat("引入【", GetParam().name, "】完毕。"));
    // A log without the start line fails here, since the search then stops at the end of the
    // lines. The message carries the whole log.
    EXPECT_LT(start, end) << log;
    // The start line itself is skipped and the end line left out. After a failure all lines are
    // returned, so the iterators are not used in the wrong order.
    return start < end ? Lines(start + 1, end) : lines;
  }

  // That row as `like` has it.
  AccountSetDump::Row Stored(const Like& like) const {
    const auto found = Found(before_, like);
    if (found == before_.tables.at(like.table).end()) {
      // The failure does not end the test. The empty row that follows it lets the comparison go on
      // and show the other differences too.
      ADD_FAILURE() << like.table << " has no row " << like.of;
      return {};
    }
    // A copy, so that `before_` stays as it was dumped for the rows still to be built and for the
    // comparison.
    AccountSetDump::Row row = *found;
    for (const auto& [column, text] : like.but) {
      const auto cell = std::ranges::find(row, column, &AccountSetDump::Cell::column);
      if (cell == row.end()) {
        ADD_FAILURE() << like.table << " has no column " << column;
      } else {
        // Only the text is replaced. The cell keeps its place in the row, and so the order of the
        // columns stays that of the table.
        cell->text = text;
      }
    }
    return row;
  }

  AccountSetDump before_;  // Of the last import.
};

// An appending import adds the new record whole and leaves the records that exist as they are
// stored, with their barcodes, contacts, property links and pictures; an overwriting one also
// writes each cell of theirs, those of their sub-pages too.
TEST_P(ImportModes, AppendingAddsTheNewRecordAndOverwritingAlsoWritesTheExistingOnes) {
  // Once for both modes: the imports below must read the same workbook for their results to differ
  // by the mode alone.
  ExportAndEdit();
  const auto [appended_log, appended] = Import(true);
  // The appending import may say nothing about the class but that records already exist.
  EXPECT_THAT(appended_log, Each(HasSubstr("已经存在")));
  EXPECT_THAT(appended, UnorderedElementsAreArray(Expected(false)));

  // This replaces the dump that Expected reads, so the appended changes had to be checked first.
  const auto [overwritten_log, overwritten] = Import(false);
  EXPECT_THAT(overwritten_log, IsEmpty());
  EXPECT_THAT(overwritten, UnorderedElementsAreArray(Expected(true)));
}

// The two contacts that the new customer copies, with the ids from `first` on.
Lines CopiedContacts(std::int32_t first) {
  // The first id depends on the mode. Appending adds these two alone, as 4 and 5, and the counter
  // goes from 3 to 5. Overwriting first gives customer 103 a contact with id 4, so these become 5
  // and 6 and the counter ends at 6.
  return {
      Concat("+ t_Contact FID=", first,
             "|FItemID=904|FContact=刘洋|FDeptName=采购部|FPosition=经理|FPhone=|"
             "FMobilePhone=13900139001|FFax=|FEmail=liuyang@example.com|FQQNum=|FPhoto=|"
             "FIsFirst=True|FAddress="),
      Concat("+ t_Contact FID=", first + 1,
             "|FItemID=904|FContact=孙丽|FDeptName=财务部|FPosition=会计|FPhone=|"
             "FMobilePhone=13900139002|FFax=|FEmail=|FQQNum=|FPhoto=|FIsFirst=False|FAddress=")};
}

// The lines or cells `rows`, and `more` after them.
template <typename Row>
std::vector<Row> With(std::vector<Row> rows, const std::vector<Row>& more) {
  // `rows` is taken by value and extended, so a constant such as kPriceCurrencies is not changed.
  // A call may give one of the two as a braced list, as the type is then deduced from the other.
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

// The sample's Null texts of contacts are written as empty ones.
std::string ContactTextsWritten(std::int32_t id) {
  // Nothing follows the arrow where the new text is empty, so the line ends in the space after the
  // last arrow, and the comparison needs that space.
  return Concat("t_Contact FID=", id,
                ": FPhone NULL → ; FFax NULL → ; FQQNum NULL → ; FPhoto NULL → ; FAddress NULL → ");
}

// Where no column holds them, the currencies of a new material's price limits are the home
// currency. A material that exists keeps its own.
const Cells kPriceCurrencies = {
    {"FPOHghPrcMnyType", "1"}, {"FWWHghPrcMnyType", "1"}, {"FSOLowPrcMnyType", "1"}};

// The cells of a barcode that the sheet gives the edited record of a class whose only sub-page is
// barcodes, with the caption of its remark.
Cells BarcodeCells(std::string_view item_id, std::string_view remark = "(1)条形码备注") {
  // The barcode is made from the item's id, "BC302" for item 302, and BarcodeAdded makes the same
  // one, so both must be given the same id. Projects pass another caption for the remark.
  return {{"(1)条形码", Concat("BC", item_id)}, {std::string(remark), "新"}};
}

// The row that an overwriting import adds for that barcode.
std::vector<Like> BarcodeAdded(std::string_view class_id, std::string_view item_id) {
  // The row of item 409 lends only its shape: all four columns of the table get a new text. The
  // class id is the one stored in FTypeID, such as "3" for employees and "3001" for projects.
  return {{"t_BarCode",
           "FItemID=409",
           {{"FTypeID", std::string(class_id)},
            {"FItemID", std::string(item_id)},
            {"FBarCode", Concat("BC", item_id)},
            {"FRemark", "新"}}}};
}

// The sheet's texts and the stored ones differ in form, and the expected lines hold the stored
// form: 是 becomes True, "2025/01/31 00:00:00" becomes 2025-01-31, and a code becomes the id of its
// record, as department 02.02 becomes 204. A new name also shows in the full name, after those of
// the parents: 业务中心_改名. Lines may stand in any order, but the columns within a line may not.
const ClassImport kClasses[] = {
    {"Currencies",
     "币别",
     "币别代码",
     "USD",
     {{"币别名称", "美金"},
      {"记账汇率", "7.5"},
      {"折算方式", "除"},
      {"是否固定汇率", "是"},
      {"金额小数位数", "4"},
      {"是否禁用", "是"}},
     "USD",
     {{"币别代码", "GBP"}, {"币别名称", "英镑"}},
     {{"t_Currency",
       "FCurrencyID=2",
       {{"FCurrencyID", "5"}, {"FNumber", "GBP"}, {"FName", "英镑"}}}},
     {},
     {"t_Currency FCurrencyID=2: FName 美元 → 美金; FExchangeRate 7.1234 → 7.5; FOperator * → /; "
      "FFixRate False → True; FScale 2 → 4; FDeleted False → True"}},
    {"Units",
     "计量单位",
     "单位代码",
     "T",
     {{"单位名称", "公吨"}, {"换算率", "1001"}, {"是否禁用", "是"}},
     "T",
     {{"单位代码", "BANG"}, {"单位名称", "磅"}, {"换算率", "0.4536"}},
     {{"t_MeasureUnit",
       "FMeasureUnitID=6",
       {{"FMeasureUnitID", "9"},
        {"FItemID", "9"},
        {"FNumber", "BANG"},
        {"FName", "磅"},
        {"FCoefficient", "0.4536"}}}},
     {},
     {"t_MeasureUnit FMeasureUnitID=6: FName 吨 → 公吨; FCoefficient 1000 → 1001; "
      "FDeleted False → True"}},
    {"GoodsAuxiliaryProperties",
     "商品辅助属性",
     "属性值代码",
     "C02",
     {{"属性值名称", "XL"}, {"属性值", "XL"}},
     "C02",
     {{"属性值代码", "C03"}, {"属性值名称", "XXL"}, {"属性值", "XXL"}},
     {{"t_AuxItem",
       "FItemID=4",
       {{"FItemID", "8"},
        {"FNumber", "C03"},
        {"FName", "XXL"},
        {"FFullNumber", "C03"},
        {"FShortNumber", "C03"},
        {"FFullName", "XXL"}}},
      {"t_Item_3003", "FItemID=4", {{"FItemID", "8"}, {"F_101", "XXL"}}}},
     {"ICMaxNum FTableName=t_AuxItem: FMaxNum 7 → 8"},
     {"t_AuxItem FItemID=4: FName L → XL; FFullName L → XL",
      "t_Item_3003 FItemID=4: F_101 L → XL"}},
    {"AuxiliaryData",
     "辅助资料",
     "代码",
     "HB",
     {{"名称", "华北区"}, {"是否禁用", "是"}},
     "HB",
     {{"代码", "HN"}, {"名称", "华南"}},
     {{"t_SubMessage", "FInterID=1001", {{"FInterID", "1009"}, {"FID", "HN"}, {"FName", "华南"}}}},
     {},
     {"t_SubMessage FInterID=1001: FName 华北 → 华北区; FDeleted False → True"}},
    {"Accounts",
     "科目",
     "科目代码",
     "1405",
     {{"科目名称", "改名"},
      {"助记码", "GM"},
      {"科目类别", "非流动资产"},
      {"余额方向", "贷"},
      {"外币代码", "USD"},
      {"期末调汇", "是"},
      {"银行科目", "是"},
      {"数量金额辅助核算", "是"},
      {"计量单位组", "数量组"},
      {"默认计量单位", "件"},
      {"是否禁用", "是"},
      {"(1)核算项目代码", "001"},
      {"(1)核算项目名称", "客户"}},
     "1405",
     {{"科目代码", "1406"}, {"科目名称", "新科目"}},
     {{"t_Account",
       "FAccountID=8",
       {{"FAccountID", "20"}, {"FNumber", "1406"}, {"FName", "新科目"}, {"FFullName", "新科目"}}}},
     {},
     {"t_Account FAccountID=8: FName 库存商品 → 改名; FFullName 库存商品 → 改名; FHelpCode KCSP → "
      "GM; "
      "FGroupID 101 → 102; FDC 1 → -1; FCurrencyID 0 → 2; FAdjustRate False → True; "
      "FIsBank False → True; FQuantities False → True; FUnitGroupID 0 → 1; FMeasureUnitID 0 → 1; "
      "FDetailID 0 → 1; FDelete False → True"}},
    {"VoucherGroups",
     "凭证字",
     "凭证字",
     "收",
     {{"备注", "改了"}, {"是否禁用", "是"}},
     "收",
     {{"凭证字", "现"}},
     {{"t_VoucherGroup", "FGroupID=2", {{"FGroupID", "5"}, {"FName", "现"}}}},
     {},
     {"t_VoucherGroup FGroupID=2: FNote 收款凭证 → 改了; FDeleted False → True"}},
    {"Settlements",
     "结算方式",
     "代码",
     "JF02",
     {{"名称", "改名"}, {"科目代码", "1001"}, {"是否禁用", "是"}},
     "JF02",
     {{"代码", "JF05"}, {"名称", "新方式"}},
     {{"t_Settle", "FItemID=2", {{"FItemID", "5"}, {"FNumber", "JF05"}, {"FName", "新方式"}}}},
     {},
     {"t_Settle FItemID=2: FName 电汇 → 改名; FAcctID 3 → 1; FDeleted False → True"}},
    {"Employees",
     "职员",
     "代码",
     "002",
     {{"名称", "改名"},
      {"助记码", "GM"},
      {"部门名称", "采购部"},
      {"部门代码", "02.02"},
      {"性别代码", "M"},
      {"性别名称", "男"},
      {"职务", "采购经理"},
      {"出生日期", "1987/12/6"},
      {"入职日期", "2018-10-19"},
      {"离职日期", "2025/01/31 00:00:00"},
      {"手机号码", "13800138012"},
      {"电子邮箱", "lina@example.com"},
      {"备注", "调岗"},
      {"是否禁用", "是"}},
     "002",
     {{"代码", "005"}, {"名称", "新职员"}, {"手机号码", "13800138005"}},
     {{"t_Item",
       "FItemID=302",
       {{"FItemID", "904"}, {"FNumber", "005"}, {"FName", "新职员"}, {"FFullName", "新职员"}}},
      {"t_Emp",
       "FItemID=302",
       {{"FItemID", "904"},
        {"FNumber", "005"},
        {"FName", "新职员"},
        {"FSMSPhoneNumber", "13800138005"}}}},
     {},
     {"t_Emp FItemID=302: FName 李娜 → 改名; FHelpCode LN → GM; FDepartmentID 203 → 204; "
      "FGender 22 → 21; FDuty 销售经理 → 采购经理; FBirthday 1986-11-05 → 1987-12-06; "
      "FHireDate 2017-09-18 → 2018-10-19; FLeaveDate NULL → 2025-01-31; "
      "FSMSPhoneNumber 13800138002 → 13800138012; FEmail  → lina@example.com; FNote  → 调岗; "
      "FDeleted False → True",
      "t_Item FItemID=302: FName 李娜 → 改名; FFullName 李娜 → 改名; FDeleted False → True"},
     BarcodeAdded("3", "302"),
     {},
     BarcodeCells("302")},
    {"Customers",
     "客户",
     "代码",
     "01.002",
     {{"名称", "改名"},
      {"助记码", "JX"},
      {"简称", "锦绣"},
      {"区域代码", "HB"},
      {"区域名称", "华北"},
      {"公司地址", "上海市静安区 1 号"},
      {"电话", "021-55550199"},
      {"税务登记号", "91310101000000027Y"},
      {"结算币别代码", "USD"},
      {"结算方式代码", "JF01"},
      {"分管部门名称", "管理部"},
      {"分管部门代码", "01"},
      {"专营业务员名称", "张伟"},
      {"专营业务员代码", "001"},
      {"应收账款科目代码", "1221"},
      {"信用额度", "150000"},
      {"备注", "老客户"},
      {"是否禁用", "是"},
      {"客户等级", "C"}},
     "01.001",
     {{"代码", "01.004"}, {"名称", "新客户"}, {"(1)条形码", "VIP0009"}},
     {{"t_Item",
       "FItemID=102",
       {{"FItemID", "904"},
        {"FNumber", "01.004"},
        {"FName", "新客户"},
        {"FFullName", "国内客户_新客户"}}},
      {"t_Organization",
       "FItemID=102",
       {{"FItemID", "904"}, {"FNumber", "01.004"}, {"FName", "新客户"}}},
      {"t_UploadPictures", "FItemID=102", {{"FItemID", "904"}, {"FFileName", "01.001_1.bmp"}}}},
     {"+ t_BarCode FTypeID=1|FItemID=904|FBarCode=VIP0009|FRemark=会员卡"},
     With(CopiedContacts(5),
          {"+ t_Contact FID=4|FItemID=103|FContact=周敏|FDeptName=|FPosition=|FPhone=|"
           "FMobilePhone=13900139003|FFax=|FEmail=|FQQNum=|FPhoto=|FIsFirst=True|FAddress=",
           "ICMaxNum FTableName=t_Contact: FMaxNum 3 → 6", ContactTextsWritten(1),
           ContactTextsWritten(2), ContactTextsWritten(3),
           "t_Item FItemID=103: FName 上海锦绣百货 → 改名; "
           "FFullName 国内客户_上海锦绣百货 → 国内客户_改名; FDeleted False → True",
           "t_Organization FItemID=103: FName 上海锦绣百货 → 改名; FHelpCode SHJX → JX; "
           "FShortName 上海锦绣 → 锦绣; FRegionID 1002 → 1001; "
           "FOfficeAddress 上海市黄浦区南京东路 12 号 → 上海市静安区 1 号; "
           "FTelephone  → 021-55550199; FTaxNumber  → 91310101000000027Y; FCurrencyID 1 → 2; "
           "FSettleID 3 → 1; FDepartmentID 203 → 201; FEmpID 302 → 301; FAcctID 5 → 6; "
           "FCreditLimit 120000.5 → 150000; "
           "FNote  → 老客户; FDeleted False → True; F_101 B → C"}),
     {{"t_BarCode",
       "FItemID=102",
       {{"FItemID", "103"}, {"FBarCode", "VIP0002"}, {"FRemark", "新卡"}}},
      {"t_UploadPictures", "FItemID=102", {{"FItemID", "103"}, {"FFileName", "01.001_1.bmp"}}}},
     With(CopiedContacts(4), {"ICMaxNum FTableName=t_Contact: FMaxNum 3 → 5"}),
     {{"(1)条形码", "VIP0002"},
      {"(1)条形码备注", "新卡"},
      {"(2)联系人", "周敏"},
      {"(2)移动电话", "13900139003"},
      {"(2)主联系人", "1"},
      {"(3)图片文件", ".\\图片\\客户\\01.001"}}},
    {"Departments",
     "部门",
     "代码",
     "02.01",
     {{"名称", "改名"},
      {"助记码", "GM"},
      {"部门主管名称", "张伟"},
      {"部门主管代码", "001"},
      {"电话", "0571-55550109"},
      {"备注", "扩编"},
      {"是否禁用", "是"}},
     "02.01",
     {{"代码", "02.03"}, {"名称", "新部门"}},
     {{"t_Item",
       "FItemID=203",
       {{"FItemID", "904"},
        {"FNumber", "02.03"},
        {"FName", "新部门"},
        {"FFullName", "业务中心_新部门"}}},
      {"t_Department",
       "FItemID=203",
       {{"FItemID", "904"}, {"FNumber", "02.03"}, {"FName", "新部门"}}}},
     {},
     {"t_Department FItemID=203: FName 销售部 → 改名; FHelpCode XSB → GM; FManagerID 302 → 301; "
      "FTelephone 0571-55550101 → 0571-55550109; FNote  → 扩编; FDeleted False → True",
      "t_Item FItemID=203: FName 销售部 → 改名; FFullName 业务中心_销售部 → 业务中心_改名; "
      "FDeleted False → True"},
     BarcodeAdded("2", "203"),
     {},
     BarcodeCells("203")},
    {"Warehouses",
     "仓库",
     "代码",
     "02",
     {{"名称", "改名"},
      {"助记码", "GM"},
      {"仓库管理员名称", "张伟"},
      {"仓库管理员代码", "001"},
      {"仓库地址", "三号库房"},
      {"允许负库存", "否"},
      {"备注", "冷藏"},
      {"是否禁用", "是"}},
     "01",
     {{"代码", "03"}, {"名称", "新仓"}},
     {{"t_Item",
       "FItemID=501",
       {{"FItemID", "904"}, {"FNumber", "03"}, {"FName", "新仓"}, {"FFullName", "新仓"}}},
      {"t_Stock", "FItemID=501", {{"FItemID", "904"}, {"FNumber", "03"}, {"FName", "新仓"}}}},
     {},
     {"t_Item FItemID=502: FName 原料仓 → 改名; FFullName 原料仓 → 改名; FDeleted False → True",
      "t_Stock FItemID=502: FName 原料仓 → 改名; FHelpCode YLC → GM; FEmpID 0 → 301; "
      "FAddress 二号库房 → 三号库房; FUnderStock True → False; FNote  → 冷藏; FDeleted False → "
      "True"},
     BarcodeAdded("5", "502"),
     {},
     BarcodeCells("502")},
    {"Suppliers",
     "供应商",
     "代码",
     "01.002",
     {{"名称", "改名"},
      {"助记码", "GM"},
      {"区域代码", "HB"},
      {"区域名称", "华北"},
      {"公司地址", "宁波市海曙区 1 号"},
      {"联系人", "吴经理"},
      {"电话", "0574-55550178"},
      {"增值税率(%)", "9"},
      {"结算币别代码", "USD"},
      {"结算方式代码", "JF01"},
      {"应付账款科目代码", "1002.01"},
      {"备注", "针织"},
      {"是否禁用", "是"}},
     "01.001",
     {{"代码", "01.003"}, {"名称", "新厂"}},
     {{"t_Item",
       "FItemID=802",
       {{"FItemID", "904"},
        {"FNumber", "01.003"},
        {"FName", "新厂"},
        {"FFullName", "本地供应商_新厂"}}},
      {"t_Supplier",
       "FItemID=802",
       {{"FItemID", "904"}, {"FNumber", "01.003"}, {"FName", "新厂"}}}},
     {},
     {"t_Item FItemID=803: FName 宁波恒丰针织 → 改名; FFullName 本地供应商_宁波恒丰针织 → "
      "本地供应商_改名; FDeleted False → True",
      "t_Supplier FItemID=803: FName 宁波恒丰针织 → 改名; FHelpCode NBHF → GM; "
      "FRegionID 1002 → 1001; FOfficeAddress  → 宁波市海曙区 1 号; FContact 周经理 → 吴经理; "
      "FTelephone 0574-55550177 → 0574-55550178; FTaxRate 13 → 9; FCurrencyID 1 → 2; "
      "FSettleID 3 → 1; FAcctID 10 → 3; FNote  → 针织; FDeleted False → True"},
     BarcodeAdded("8", "803"),
     {},
     BarcodeCells("803")},
    {"Materials",
     "物料",
     "代码",
     "02.01.002",
     {{"名称", "改名"},           {"助记码", "GM"},
      {"规格型号", "特级"},       {"物料属性代码", "ZZ"},
      {"物料属性名称", "自制"},   {"物料分类代码", "FZ"},
      {"物料分类名称", "服装"},   {"辅助属性类别代码", "YS"},
      {"采购计量单位", "克"},     {"销售计量单位", "克"},
      {"库存计量单位", "克"},     {"辅助计量单位", "吨"},
      {"辅助单位换算率", "1000"}, {"来源名称", "宁波恒丰针织"},
      {"来源代码", "01.002"},     {"默认仓库名称", "成品仓"},
      {"默认仓库代码", "01"},     {"采购负责人名称", "王强"},
      {"采购负责人代码", "003"},  {"最低存量", "5"},
      {"最高存量", "500"},        {"安全库存", "50"},
      {"采购单价", "300"},        {"销售单价", "450"},
      {"计划单价", "320"},        {"毛利率(%)", "33.3"},
      {"税率(%)", "9"},           {"是否进行保质期管理", "是"},
      {"保质期天数", "365"},      {"是否需要库龄管理", "是"},
      {"是否采用批次管理", "是"}, {"是否自动产生批号", "是"},
      {"计价方法代码", "JQPJ"},   {"计价方法名称", "加权平均法"},
      {"存货科目代码", "1405"},   {"销售收入科目代码", "6051"},
      {"备注", "秋茶"},           {"是否禁用", "是"}},
     "01.001",
     {{"代码", "01.004"}, {"名称", "新衫"}, {"(1)条形码", "6901234000047,6901234000054"}},
     {{"t_Item",
       "FItemID=402",
       {{"FItemID", "904"}, {"FNumber", "01.004"}, {"FName", "新衫"}, {"FFullName", "服装_新衫"}}},
      {"t_ICItem", "FItemID=402",
       With({{"FItemID", "904"}, {"FNumber", "01.004"}, {"FName", "新衫"}}, kPriceCurrencies)},
      {"t_UploadPictures",
       "FFileName=red.bmp",
       {{"FItemID", "904"}, {"FFileName", "01.001_1.bmp"}}},
      {"t_UploadPictures",
       "FFileName=blue.bmp",
       {{"FItemID", "904"}, {"FFileName", "01.001_2.bmp"}}}},
     {"+ ICItemAuxProp FItemID=904|FAuxPropID=5", "+ ICItemAuxProp FItemID=904|FAuxPropID=6",
      "+ ICItemAuxProp FItemID=904|FAuxPropID=7",
      "+ t_BarCode FTypeID=4|FItemID=904|FBarCode=6901234000047|FRemark=单件",
      "+ t_BarCode FTypeID=4|FItemID=904|FBarCode=6901234000054|FRemark=整箱"},
     {"t_ICItem FItemID=408: FName 安溪铁观音 → 改名; FHelpCode AXTGY → GM; FModel 一级 → 特级; "
      "FErpClsID 1 → 2; FCategoryID 1005 → 1006; FAuxClassID 0 → 3002; FOrderUnitID 4 → 5; "
      "FSaleUnitID 4 → 5; FStoreUnitID 4 → 5; FSecUnitID 0 → 6; FSecCoefficient 0 → 1000; "
      "FSource 802 → 803; FDefaultLoc 502 → 501; FOrderRector 0 → 303; FLowLimit 0 → 5; "
      "FHighLimit 0 → 500; FSecInv 0 → 50; FOrderPrice 0 → 300; FSalePrice 0 → 450; "
      "FPlanPrice 0 → 320; FProfitRate 0 → 33.3; FTaxRate 13 → 9; FISKFPeriod False → True; "
      "FKFPeriod 0 → 365; FStockTime False → True; FBatchManager False → True; "
      "FBatchCreate False → True; FTrack 13 → 11; FAcctID 7 → 8; FSaleAcctID 12 → 13; "
      "FNote  → 秋茶; FDeleted False → True",
      "t_Item FItemID=408: FName 安溪铁观音 → 改名; FFullName 茶叶_散茶_安溪铁观音 → "
      "茶叶_散茶_改名; "
      "FDeleted False → True"},
     {{"t_BarCode", "FItemID=409", {{"FItemID", "408"}, {"FBarCode", "6901234000061"}}},
      {"ICItemAuxProp", "FItemID=403", {{"FItemID", "408"}, {"FAuxPropID", "2"}}},
      {"t_UploadPictures",
       "FFileName=red.bmp",
       {{"FItemID", "408"}, {"FFileName", "01.001_1.bmp"}}},
      {"t_UploadPictures",
       "FFileName=blue.bmp",
       {{"FItemID", "408"}, {"FFileName", "01.001_2.bmp"}}}},
     {},
     {{"(1)条形码", "6901234000061"},
      {"(2)属性代码", "Y02"},
      {"(2)属性名称", "蓝色"},
      {"(3)图片文件夹", ".\\图片\\物料\\01.001"}}},
    {"Categories",
     "收支类别",
     "收支类别编码",
     "02",
     {{"收支类别名称", "改名"}, {"对应科目代码", "6602.02.01"}},
     "02",
     {{"收支类别编码", "05"}, {"收支类别名称", "新类别"}},
     {{"t_RP_InOutType", "FID=1002", {{"FID", "1005"}, {"FNumber", "05"}, {"FName", "新类别"}}},
      {"t_RP_InOutTypeEntry",
       "FID=1002",
       {{"FID", "1005"}, {"FNumber", "05"}, {"FName", "新类别"}}}},
     {"ICMaxNum FTableName=t_RP_InOutType: FMaxNum 1004 → 1005"},
     {"t_RP_InOutType FID=1002: FName 办公支出 → 改名; FAcctId 16 → 18",
      "t_RP_InOutTypeEntry FID=1002: FName 办公支出 → 改名"}},
    {"Projects",
     "项目",
     "代码",
     "01.01",
     {{"名称", "改名"},
      {"项目经理_名称", "李娜"},
      {"项目经理_编号", "002"},
      {"项目状态_编码", "02"},
      {"项目状态_名称", "已完成"},
      {"开工日期", "2024/04/02"},
      {"预算", "280000.25"}},
     "01.01",
     {{"代码", "01.02"}, {"名称", "新项目"}},
     {{"t_Item",
       "FItemID=902",
       {{"FItemID", "904"},
        {"FNumber", "01.02"},
        {"FName", "新项目"},
        {"FFullName", "门店建设_新项目"}}},
      // The sheet has no help code.
      {"t_Item_3001", "FItemID=902", {{"FItemID", "904"}, {"FHelpCode", ""}}}},
     {},
     {"t_Item FItemID=902: FName 西湖店装修 → 改名; FFullName 门店建设_西湖店装修 → 门店建设_改名",
      "t_Item_3001 FItemID=902: F_101 301 → 302; F_102 1007 → 1008; F_103 2024-03-01 → 2024-04-02; "
      "F_104 260000.5 → 280000.25"},
     BarcodeAdded("3001", "902"),
     {},
     BarcodeCells("902", "(1)备注")},
};

// Makes one test of each entry. GoogleTest requires the names to be unique and made of letters,
// digits and underscores, so `test_name` is separate from the Chinese `name` that the program is
// given.
INSTANTIATE_TEST_SUITE_P(Classes, ImportModes, testing::ValuesIn(kClasses),
                         [](const auto& each) { return each.param.test_name; });

}  // namespace
}  // namespace tav::test
