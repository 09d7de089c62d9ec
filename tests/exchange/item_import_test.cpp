/*
 * Runs small workbooks through ImportPages<clsbaseItem> and checks what the import logs, shows on
 * the desktop and changes in the account set. A workbook is up to four pages in a fixed order:
 * items, barcodes, links to auxiliary properties, pictures. The tests set up SQL changes, options
 * and faults first, take a Dump, import, and then compare Log and ChangesSince with exact text.
 * The first item added in a test is expected to get id 904, and a refused row uses up no id, so
 * the order of rows decides the ids in the expected text.
 */
#include <optional>

#include "common/platform/host_updates.h"
#include "exchange/base_item.h"
#include "exchange/exchange_fixture.h"
#include "exchange/item_pictures.h"
#include "support/power_cut.h"

namespace tav::test {
namespace {

using namespace item_class;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The dictionary is taken by value, so a shared one such as `goods` can serve several rows
// unchanged. A number or name already in it is overwritten, but an FDetail is kept: row 93 passes
// "False" and stays a group, while row 91 gives none and becomes "True".
Dictionary Item(std::string_view number, std::string_view name, Dictionary more = {}) {
  more.Set("FNumber", number);
  more.Set("FName", name);
  if (!more.Lookup("FDetail")) more.Set("FDetail", "True");
  return more;
}

// The fields of a material in 数量组, counted in 件, with its pricing method; `exists` is the id of
// the stored material that the row names, if one does.
Dictionary Material(std::optional<std::int32_t> exists = std::nullopt) {
  // Material 402 already has these values, so a row that renames it changes only its names.
  // Material 403 has pricing method 12, so if an import wrote this row over it, FTrack would show
  // up among the changes.
  Dictionary fields = {{"FUnitGroupID", 1}, {"FUnitID", 1}, {"FTrack", 11}};
  if (exists) fields.Set("FExists", *exists);
  return fields;
}

// A material as the host adds it to t_ICItem: every column at its default but those given.
std::string AddedMaterial(const std::vector<std::pair<std::string_view, std::string>>& given) {
  // The order here is the order of the columns in the dump, and the whole line is compared as
  // text. A column added to t_ICItem needs an entry at its own place, or each expected material
  // fails to match.
  static constexpr std::pair<std::string_view, std::string_view> kDefaults[] = {
      {"FItemID", ""},
      {"FNumber", ""},
      {"FName", ""},
      {"FHelpCode", ""},
      {"FModel", ""},
      {"FErpClsID", "1"},
      {"FCategoryID", "0"},
      {"FAuxClassID", "0"},
      {"FUnitGroupID", "1"},
      {"FUnitID", "1"},
      {"FOrderUnitID", "0"},
      {"FSaleUnitID", "0"},
      {"FProductUnitID", "0"},
      {"FStoreUnitID", "0"},
      {"FSecUnitID", "0"},
      {"FSecCoefficient", "0"},
      {"FSource", "0"},
      {"FDefaultLoc", "0"},
      {"FSPID", "0"},
      {"FOrderRector", "0"},
      {"FLowLimit", "0"},
      {"FHighLimit", "0"},
      {"FSecInv", "0"},
      {"FOrderPrice", "0"},
      {"FSalePrice", "0"},
      {"FPlanPrice", "0"},
      {"FProfitRate", "0"},
      {"FTaxRate", "0"},
      {"FPOHighPrice", "0"},
      {"FPOHghPrcMnyType", "0"},
      {"FWWHghPrc", "0"},
      {"FWWHghPrcMnyType", "0"},
      {"FSOLowPrc", "0"},
      {"FSOLowPrcMnyType", "0"},
      {"FIsSale", "False"},
      {"FISKFPeriod", "False"},
      {"FKFPeriod", "0"},
      {"FStockTime", "False"},
      {"FBatchManager", "False"},
      {"FBatchCreate", "False"},
      {"FTrack", "0"},
      {"FAcctID", "0"},
      {"FSaleAcctID", "0"},
      {"FCostAcctID", "0"},
      {"FNote", ""},
      {"FDeleted", "False"}};
  std::vector<std::string> cells;
  for (const auto& [column, value] : kDefaults) {
    // The first pair with the column's name wins. A name in `given` that matches no default is
    // dropped without notice, so a misspelt column shows up as a default value in the expected
    // line.
    const auto own = std::find_if(given.begin(), given.end(),
                                  [&](const auto& cell) { return cell.first == column; });
    cells.push_back(Concat(column, '=', own == given.end() ? value : own->second));
  }
  return "+ t_ICItem " + Join(cells, "|");
}

// The item's row of t_Item as the host adds it at the top of its class.
std::string AddedItem(std::int32_t id, std::int32_t class_id, std::string_view number,
                      std::string_view name,
                      std::string_view flags = "FDetail=True|FLocked=False|FDeleted=False") {
  // At the top of a class there is no parent, the level is 1 and the full name is the bare name.
  // An item under 401 has level 2 and a full name such as 服装_新品, so the tests that add one spell
  // out its row themselves.
  return Concat("+ t_Item FItemID=", id, "|FItemClassID=", class_id, "|FNumber=", number,
                "|FName=", name, "|FParentID=0|FLevel=1|FFullName=", name, '|', flags);
}

// An item component whose writes end with an error.
class FailingItemUpdate : public ItemUpdate {
 public:
  explicit FailingItemUpdate(std::string description) : description_(std::move(description)) {}

  // Whichever write the import chooses for a row, it ends in the same error and returns no id.
  std::int32_t Create(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }
  void Update(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }
  void SetItemPicture(std::string_view, std::string_view, std::int32_t) override { Fail(); }
  bool UploadItemPictures(std::string_view, std::string&, std::int32_t) override { Fail(); }
  std::int32_t CreateSubMesType(std::string_view, std::string_view) override { Fail(); }
  void CreateSubMes(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }
  void UpdateSubMes(std::string_view, std::int32_t, const Dictionary&) override { Fail(); }

 private:
  // The error code is the same for each description, so the import can tell two failures apart by
  // their text alone. Because this never returns, the overrides with a result need no return
  // statement.
  [[noreturn]] void Fail() const { throw Error(errors::kInvalidCall, "test", description_); }

  std::string description_;
};

// Adds two ways in to the exchange fixture: one for sheets that hold items only, and one that
// swaps the pictures of a stored item and proves that nothing else was touched.
class ItemImportTest : public ExchangeFixture {
 protected:
  // The other three pages are left out. In these tests a refused row still gives true; false means
  // that the sheet ended early.
  bool Import(std::int32_t class_id, const List& items) {
    return ImportPages<clsbaseItem>(class_id, {items});
  }

  // The item's pictures after it has been imported with that folder beside the workbook, which
  // changes nothing else.
  std::string PicturesAfter(std::int32_t class_id, std::int32_t id, const std::string& name) {
    // The row repeats the stored number and name, so importing the item over itself leaves t_Item
    // as it was. The id has to exist already.
    const Recordset item = Query(Concat("SELECT FNumber, FName FROM t_Item WHERE FItemID = ", id));
    const std::string number = item["FNumber"].ToText();
    const AccountSetDump before = Dump();
    // Unit group and pricing method are sent for a customer too, and the check below shows that
    // they change nothing there. For material 402 they equal the stored values. The folder's name
    // goes in as a path relative to the workbook, as in .\图片\other.
    ImportPages<clsbaseItem>(class_id,
                             {{Item(number, item["FName"].ToText(),
                                    {{"FExists", id}, {"FUnitGroupID", 1}, {"FTrack", 11}})},
                              {},
                              {},
                              {{{"FNumber", number}, {"FImageFile", ".\\图片\\" + name}}}});
    // Only whole rows added or removed pass, since an altered row does not begin with + or -. The
    // bars around the id make it match as a whole, so 402 cannot pass for 4021.
    for (const std::string& change : ChangesSince(before)) {
      EXPECT_THAT(change, testing::AllOf(testing::ContainsRegex("^[-+] t_UploadPictures "),
                                         testing::HasSubstr(Concat("|FItemID=", id, '|'))));
    }
    // Names come in the order of FID, so pictures that were kept stand before those added later.
    // An item without pictures gives an empty string.
    return Join(Rows(Concat("SELECT FFileName FROM t_UploadPictures WHERE FItemID = ", id,
                            " ORDER BY FID")),
                " ");
  }
};

// Units, attribute and stock fields act on each other when a material is written, so one set of
// fields is imported twice, differing only in FErpClsID.
TEST_F(ItemImportTest, AMaterialIsCountedInItsGroupsStandardUnitAndAServiceKeepsNoStock) {
  // The base unit 5 and the production unit 6 are both expected to become 4, while the sale unit 5
  // stays. Pricing method, high limit and auxiliary class are set to values other than zero so
  // that their loss on the service can be seen.
  const Dictionary goods = {{"FErpClsID", 1},      {"FUnitGroupID", 2},  {"FUnitID", 5},
                            {"FProductUnitID", 6}, {"FSaleUnitID", 5},   {"FTrack", 13},
                            {"FHighLimit", 9},     {"FAuxClassID", 3002}};
  Dictionary service = goods;
  service.Set("FErpClsID", 4);
  const AccountSetDump before = Dump();
  // The third row is a group: it gets a row in t_Item with FDetail=False and none in t_ICItem.
  Import(kMaterial, {Item("91", "货", goods), Item("92", "服务", service),
                     Item("93", "组", {{"FDetail", "False"}})});
  EXPECT_THAT(Log(), IsEmpty());
  // Both count and make in kilograms, their group's standard unit, and sell in grams as given.
  // The service drops all that concerns stock.
  const auto weighed = [](std::vector<std::pair<std::string_view, std::string>> given) {
    given.insert(
        given.end(),
        {{"FUnitGroupID", "2"}, {"FUnitID", "4"}, {"FProductUnitID", "4"}, {"FSaleUnitID", "5"}});
    return AddedMaterial(given);
  };
  // Changes are listed table by table, not in the order of writing: both t_ICItem rows come before
  // the t_Item row of 904.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre(
          weighed({{"FItemID", "904"},
                   {"FNumber", "91"},
                   {"FName", "货"},
                   {"FErpClsID", "1"},
                   {"FTrack", "13"},
                   {"FHighLimit", "9"},
                   {"FAuxClassID", "3002"}}),
          weighed({{"FItemID", "905"},
                   {"FNumber", "92"},
                   {"FName", "服务"},
                   {"FErpClsID", "4"},
                   {"FTrack", "0"},
                   {"FHighLimit", "0"},
                   {"FAuxClassID", "0"}}),
          AddedItem(904, kMaterial, "91", "货"), AddedItem(905, kMaterial, "92", "服务"),
          AddedItem(906, kMaterial, "93", "组", "FDetail=False|FLocked=False|FDeleted=False")));
}

// The attribute falls back to 1 only when the row gives neither an attribute nor a pricing method.
// With FTrack 12 and no attribute it is stored as 0, and with attribute 2 the pricing method is
// stored as 0.
TEST_F(ItemImportTest, AMaterialWithoutAPricingMethodIsBoughtInUnlessItsRowSaysOtherwise) {
  const struct {
    Dictionary given;
    std::string attribute;  // FErpClsID
    std::string track;      // FTrack
  } cases[] = {
      {{}, "1", "0"},
      {{{"FTrack", 12}}, "0", "12"},
      {{{"FErpClsID", 2}}, "2", "0"},
  };
  // Raised before each import, so the rows are numbered 95, 96 and 97.
  std::int32_t number = 94;
  for (const auto& [given, attribute, track] : cases) {
    // Each sheet lacks the columns that its row does not give.
    Dictionary row = given;
    row.Set("FUnitGroupID", 1);
    row.Set("FUnitID", 1);
    // Taken anew for each case, because the materials of the earlier cases stay in the account
    // set.
    const AccountSetDump before = Dump();
    Import(kMaterial, {Item(Concat(++number), "新品", row)});
    EXPECT_THAT(Log(), IsEmpty());
    // Numbers and ids rise together, one item for each case: 95 + 809 = 904, then 905 and 906.
    // This holds only while each case adds exactly one item.
    const std::int32_t id = number + 809;
    EXPECT_THAT(ChangesSince(before),
                ElementsAre(AddedMaterial({{"FItemID", Concat(id)},
                                           {"FNumber", Concat(number)},
                                           {"FName", "新品"},
                                           {"FErpClsID", attribute},
                                           {"FTrack", track}}),
                            AddedItem(id, kMaterial, Concat(number), "新品")));
  }
}

// Defaults meant for a new material must not reach a stored one. Where a new row without attribute
// and pricing method gets attribute 1, a stored material keeps both of its own.
TEST_F(ItemImportTest, AMaterialThatExistsKeepsWhatTheWorkbookLacks) {
  // In the second case the row gives no attribute, so the stored one has to decide that the high
  // limit of 9 is dropped. In the third the row names unit 2 but no group; the stored group
  // settles the unit, and only the pricing method moves.
  const struct {
    std::vector<std::string> lacking;
    std::string number;
    Dictionary given;
    std::vector<std::string> changes;
  } cases[] = {
      // 02.02 is made, and a bill of materials holds it.
      {{"FErpClsID", "FTrack"},
       "02.02",
       {{"FExists", 409}, {"FUnitGroupID", 1}, {"FUnitID", 1}},
       {}},
      // A service keeps no stock.
      {{"FErpClsID"},
       "03",
       {{"FExists", 410}, {"FUnitGroupID", 3}, {"FUnitID", 8}, {"FHighLimit", 9}},
       {}},
      // 01.002 counts in 数量组, whose standard unit is 件.
      {{"FUnitGroupID"},
       "01.002",
       {{"FExists", 403}, {"FUnitID", 2}, {"FTrack", 13}},
       {"t_ICItem FItemID=403: FTrack 12 → 13"}},
  };
  for (const auto& [keys, number, given, changes] : cases) {
    // Set on the fixture before the import, and replaced for each case, so that no column named by
    // an earlier case carries over.
    lacking = keys;
    // The stored name goes back into the row, which keeps a change of name out of the expected
    // changes.
    const Value name = Scalar(Concat("SELECT FName FROM t_ICItem WHERE FNumber = '", number, "'"));
    const AccountSetDump before = Dump();
    Import(kMaterial, {Item(number, name.ToText(), given)});
    EXPECT_THAT(Log(), IsEmpty()) << number;
    EXPECT_EQ(ChangesSince(before), changes) << number;
  }
}

// Moving to another group makes the old production unit meaningless, while staying in the group
// must not reset it to the base unit that the row carries.
TEST_F(ItemImportTest, AMaterialThatExistsKeepsItsProductionUnitWhileItStaysInItsGroup) {
  // Run before the dump, so unit 6 counts as the stored state. The rows give 4 and 1 as production
  // unit, so both outcomes can be told from it.
  Run("UPDATE t_ICItem SET FProductUnitID = 6 WHERE FItemID IN (407, 408)");
  const AccountSetDump before = Dump();
  // As the reader gives them, the production unit is the base unit. Both keep their pricing method.
  const auto units = [](std::int32_t id, std::int32_t group, std::int32_t unit,
                        std::int32_t sale_unit, std::int32_t pricing) {
    return Dictionary{{"FExists", id},          {"FUnitGroupID", group},    {"FUnitID", unit},
                      {"FOrderUnitID", unit},   {"FSaleUnitID", sale_unit}, {"FStoreUnitID", unit},
                      {"FProductUnitID", unit}, {"FTrack", pricing}};
  };
  // Material 407 stays in group 2 and keeps production unit 6 although its row says 4, so it is
  // absent from the changes. Material 408 goes from group 2 to group 1, and all its units follow,
  // the production unit from 6 to 1.
  Import(kMaterial, {Item("02.01.001", "西湖龙井", units(407, 2, 4, 5, 14)),
                     Item("02.01.002", "安溪铁观音", units(408, 1, 1, 1, 13))});
  EXPECT_THAT(Log(), IsEmpty());
  // 02.01.001 stays in 重量组, and 02.01.002 counts in 数量组, whose standard unit is 件.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_ICItem FItemID=408: FUnitGroupID 2 → 1; FUnitID 4 → 1; FOrderUnitID 4 "
                          "→ 1; FSaleUnitID 4 → 1; FProductUnitID 6 → 1; FStoreUnitID 4 → 1"));
}

// A required date may be left empty and is stored as NULL. Text that merely looks like a date does
// not satisfy a required text field.
TEST_F(ItemImportTest, OnlyAnEmptyDateSatisfiesARequiredField) {
  // Makes the duty and the hire date required for employees. Both rows leave the hire date empty,
  // so the refusal of the first can only come from its duty.
  Run("UPDATE t_ItemPropDesc SET FViewMask = 2"
      " WHERE FItemClassID = 3 AND FSQLColumnName IN ('FDuty', 'FHireDate')");
  options.bShowError = false;
  const AccountSetDump before = Dump();
  Import(kEmployee, {Item("005", "甲", {{"FDuty", "1900-01-01"}, {"FHireDate", kEmptyDate}}),
                     Item("006", "乙", {{"FDuty", "司机"}, {"FHireDate", kEmptyDate}})});
  // The first item is row 2 of the sheet. A row is announced before it is checked, so the refused
  // one has its line as well.
  EXPECT_THAT(Log(),
              ElementsAre("正在引入第 2 行", "表：第2行 【职务】值不正确，此条数据引入失败！",
                          "正在引入第 3 行"));
  // The refused row took no id: the second row is the one that gets 904.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_Emp FItemID=904|FNumber=006|FName=乙|FHelpCode=|FDepartmentID=0|"
                          "FGender=0|FDuty=司机|FBirthday=NULL|FHireDate=NULL|FLeaveDate=NULL|"
                          "FSMSPhoneNumber=|FEmail=|FNote=|FDeleted=False",
                          AddedItem(904, kEmployee, "006", "乙")));
  EXPECT_EQ(desktop.progress.caption, "表引入：2/2");
  // The progress moves on past a refused row too, and so ends at 2 of 2 with one item written.
  EXPECT_THAT(desktop.progress.values, ElementsAre(0, 1, 2));
}

// Employees may share a name freely. Departments under one parent may do so only once the account
// set's profile allows it.
TEST_F(ItemImportTest, SiblingsMayShareANameWhereTheClassOrTheAccountSetAllows) {
  const auto employee = [](std::int32_t id, std::string_view number, std::string_view name,
                           std::string_view deleted) {
    return Concat("+ t_Emp FItemID=", id, "|FNumber=", number, "|FName=", name,
                  "|FHelpCode=|FDepartmentID=0|FGender=0|FDuty=|FBirthday=NULL|FHireDate=NULL|"
                  "FLeaveDate=NULL|FSMSPhoneNumber=|FEmail=|FNote=|FDeleted=",
                  deleted);
  };
  const auto department = [](std::int32_t id, std::string_view number, std::string_view name) {
    return Concat("+ t_Department FItemID=", id, "|FNumber=", number, "|FName=", name,
                  "|FHelpCode=|FManagerID=0|FTelephone=|FNote=|FDeleted=False");
  };
  AccountSetDump before = Dump();
  // With the options as the fixture leaves them, a row marked as deleted is imported, and the mark
  // is stored in both t_Emp and t_Item.
  Import(kEmployee, {Item("005", "张伟"), Item("006", "停用", {{"FDeleted", true}})});
  EXPECT_THAT(Log(), IsEmpty());
  Import(kDepartment, {Item("04", "销售部"), Item("05", "管理部")});
  EXPECT_THAT(
      Log(),
      ElementsAre("【表】编码:05 名称:管理部 引入失败！(不允许相同父级的核算项目名称重名。)"));
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre(
          department(906, "04", "销售部"), employee(904, "005", "张伟", "False"),
          employee(905, "006", "停用", "True"), AddedItem(904, kEmployee, "005", "张伟"),
          AddedItem(905, kEmployee, "006", "停用", "FDetail=True|FLocked=False|FDeleted=True"),
          AddedItem(906, kDepartment, "04", "销售部")));

  Run("UPDATE t_SystemProfile SET FValue = '1' WHERE FKey = 'AllowSameNameBellowOneParent'");
  // With this off, the deleted row 06 is left out. Department 05, refused before, now goes in as
  // 907, the id right after 906.
  options.bProhibit = false;
  before = Dump();
  Import(kDepartment, {Item("05", "管理部"), Item("06", "停用", {{"FDeleted", true}})});
  EXPECT_THAT(ChangesSince(before), ElementsAre(department(907, "05", "管理部"),
                                                AddedItem(907, kDepartment, "05", "管理部")));
}

// A row without a pricing method counts as a change of method when the material is in use. It is
// refused rather than treated as keeping the stored one.
TEST_F(ItemImportTest, AMaterialInUseCannotLoseItsPricingMethodToAnUnknownOne) {
  // No field of a material is required after this, so the null unit and the absent pricing method
  // get past the check for required fields and reach the guard.
  Run("UPDATE t_ItemPropDesc SET FViewMask = 0 WHERE FItemClassID = 4");
  const Dictionary row = {{"FExists", 402}, {"FUnitGroupID", 1}, {"FUnitID", Value::Null()}};
  Dictionary priced = row;
  priced.Set("FTrack", 11);
  const AccountSetDump before = Dump();
  // Both rows name material 402. The first repeats its pricing method 11 and may rename it; the
  // second is refused, so the name stays 甲 and does not become 乙.
  Import(kMaterial, {Item("01.001", "甲", priced), Item("01.001", "乙", row)});
  EXPECT_THAT(
      Log(),
      ElementsAre("【表】编码:01.001 名称:乙 引入失败！(物料已被使用，不允许修改计价方法。)"));
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("t_ICItem FItemID=402: FName 纯棉T恤 → 甲",
                  "t_Item FItemID=402: FName 纯棉T恤 → 甲; FFullName 服装_纯棉T恤 → 服装_甲"));
}

// When a query that guards a stored material fails, the import cannot know whether the change is
// allowed. It must refuse the row and not take the failure for a "no".
TEST_F(ItemImportTest, AMaterialWhoseGuardCannotBeReadIsRefused) {
  // Each entry is a piece of the SQL of one query, and the batch that contains it is made to fail.
  // Rewording such a query in the import means changing its piece here.
  for (const char* guard : {"FLocked=1", "From t_ICItem Where FItemID=409", "from ICBOM where",
                            "sp_ObjectInUsed", "FStandard=1", "And FNumber='02'"}) {
    SCOPED_TRACE(guard);
    Run("UPDATE t_ICItem SET FErpClsID = 2 WHERE FItemID = 409");
    // The query on ICBOM is met with a change of attribute from 2 to 1. The other guards are tried
    // with the attribute left at 2.
    const std::int32_t attribute = Contains(guard, "ICBOM") ? 1 : 2;
    FailBatchesWith(guard);
    const AccountSetDump before = Dump();
    // True, because the fault belongs to one row: it is logged with the number and name, and the
    // sheet goes on.
    EXPECT_TRUE(Import(kMaterial, {Item("02.02", "改",
                                        {{"FExists", 409},
                                         {"FErpClsID", attribute},
                                         {"FUnitGroupID", 1},
                                         {"FUnitID", 1},
                                         {"FTrack", 11}})}));
    EXPECT_THAT(Log(), ElementsAre(Concat("【表】编码:02.02 名称:改 引入失败！(", kFault, ')')));
    EXPECT_THAT(ChangesSince(before), IsEmpty());
  }
}

// Permission to overwrite, won by one row through a name conflict, must not carry over to the next
// row.
TEST_F(ItemImportTest, AConflictOverwritesItsOwnRowOnly) {
  // Replaces the whole table, so this one rule is all that the import can find there.
  Run("DELETE t_ConflictConfig\n"
      "INSERT t_ConflictConfig (FObjType, FSubClass, FConflictType) VALUES ('ITEM', 2, 2)");
  options.bNameConflict = true;
  // Row 07 still overwrites department 201, because the conflict on its name allows it. Row 08
  // names stored department 205 without a conflict, so with this option off it is given up.
  options.bOverride = false;
  const AccountSetDump before = Dump();
  // The second row collides with nothing, so what staging found decides about it.
  Import(kDepartment, {Item("07", "管理部"), Item("08", "改", {{"FExists", 205}})});
  EXPECT_THAT(Log(), ElementsAre("第3行，[08] 已经存在，放弃引入"));
  EXPECT_THAT(ChangesSince(before), ElementsAre("t_Department FItemID=201: FNumber 01 → 07",
                                                "t_Item FItemID=201: FNumber 01 → 07"));
}

// A new item whose id the host does not tell gets no pictures.
TEST_F(ItemImportTest, TheHostsFailuresAreTranslatedAndOneCountsAsWritten) {
  // The folder holds a picture that could be attached, so the empty list of changes at the end
  // shows that the picture page was passed over.
  folder.Write("图片/new/a.gif", "x");
  const AccountSetDump before = Dump();
  const auto fail_with = [&](const char* description) {
    // Replaces the component that writes items, so the failure comes from the host's side and no
    // row reaches the account set.
    objects.Override(ItemUpdate::kProgID,
                     [=] { return std::make_unique<FailingItemUpdate>(description); });
    EXPECT_TRUE(ImportPages<clsbaseItem>(
        kCustomer,
        {{Item("09", "甲")}, {}, {}, {{{"FNumber", "09"}, {"FImageFile", ".\\图片\\new"}}}}));
  };
  // The host's text is turned into a message for the user, with the class number 7 carried over
  // from it.
  fail_with("Parent = 7");
  EXPECT_EQ(last_message, "【表】编码:09 名称:甲 引入失败！(缺少上级类 7)\r\n");
  // This text counts as a row written: nothing is logged, although the component stored nothing.
  fail_with("Invalid procedure call or argument");
  EXPECT_THAT(Log(), IsEmpty());
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

// The failing query reads a setting of the account set and belongs to no row, so no row can be
// blamed. The import returns false, and the fault is both logged and shown.
TEST_F(ItemImportTest, AFailureOutsideTheRowsFailsTheSheet) {
  FailBatchesWith("AllowSameNameBellowOneParent");
  const AccountSetDump before = Dump();
  EXPECT_FALSE(Import(kWarehouse, {Item("03", "甲")}));
  EXPECT_THAT(Log(), ElementsAre(Concat("【表】引入中止，其余数据未引入！(", kFault, ')')));
  EXPECT_THAT(desktop.messages, ElementsAre(kFault));
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

// Barcodes and links are matched to stored materials by number and name within the class. A
// repeated one is skipped silently, and one failure does not stop the rows after it.
TEST_F(ItemImportTest, BarcodesAndLinksAreAddedOnceAndEachFailureIsLogged) {
  // A customer with a material's number and name, and an earlier value like one of its class.
  Run("UPDATE t_Item SET FName = N'帆布袋' WHERE FItemID = 103\n"
      "INSERT t_AuxItem (FItemID, FItemClassID, FNumber, FName) VALUES (0, 3001, 'Y02', N'蓝色')");
  const auto code = [](const char* number, const char* text, const char* remark) {
    return Item(number, "帆布袋", {{"FBarCode", text}, {"FRemark", remark}});
  };
  const auto link = [](const char* number, const char* name) {
    return Item("01.002", "帆布袋", {{"FAuxPropNumber", number}, {"FAuxPropName", name}});
  };
  // The piece holds the code together with its empty remark, so it matches a statement that
  // carries both values in that order. A lookup of the code alone does not fail.
  FailBatchesWith("'BAD','' )");
  const AccountSetDump before = Dump();
  // No items are imported, so the rows can only refer to stored materials. The first A'1 is stored
  // with its apostrophe and the remark 先, and the second is skipped. Number 77 and link Y01 add
  // nothing and log nothing.
  EXPECT_TRUE(ImportPages<clsbaseItem>(
      kMaterial, {{},
                  {code("01.002", "BAD", ""), code("01.002", "A'1", "先"),
                   code("01.002", "A'1", "后"), code("77", "B", "")},
                  {link("Y09", "金色"), link("Y01", "红色"), link("Y02", "蓝色")}}));
  EXPECT_THAT(
      Log(),
      ElementsAre(Concat("【表】编码:01.002 名称:帆布袋 条形码:BAD 引入失败！(", kFault, ')'),
                  "【表】编码:01.002 名称:帆布袋 辅助属性:Y09 引入失败！(辅助属性不存在)"));
  // The link holds 2, the value of the material's own class, not the 0 of the row inserted above
  // with the same number and name.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ ICItemAuxProp FItemID=403|FAuxPropID=2",
                          "+ t_BarCode FTypeID=4|FItemID=403|FBarCode=A'1|FRemark=先"));
}

// With overwriting off, giving up a row also gives up its barcode, link and pictures. Otherwise
// the material would be left half updated.
TEST_F(ItemImportTest, AppendingLeavesAMaterialThatExistsWholeAndAddsANewOneWithAllItsPages) {
  options.bOverride = false;
  folder.Write("图片/new/a.gif", "x");
  // Builds one row for each page after the items: barcode, link and picture folder. Both materials
  // get the same values, so only the fate of their item rows can make a difference.
  const auto pages_of = [](const char* number, const char* name) -> std::vector<Dictionary> {
    return {Item(number, name, {{"FBarCode", "B1"}, {"FRemark", ""}}),
            Item(number, name, {{"FAuxPropNumber", "Y02"}, {"FAuxPropName", "蓝色"}}),
            {{"FNumber", number}, {"FImageFile", ".\\图片\\new"}}};
  };
  const auto old_pages = pages_of("01.002", "帆布袋");
  const auto new_pages = pages_of("01.009", "新品");
  const AccountSetDump before = Dump();
  // The old material comes first on each page, which shows that passing it over does not disturb
  // the new one behind it.
  EXPECT_TRUE(ImportPages<clsbaseItem>(
      kMaterial, {{Item("01.002", "帆布袋", Material(403)), Item("01.009", "新品", Material())},
                  {old_pages[0], new_pages[0]},
                  {old_pages[1], new_pages[1]},
                  {old_pages[2], new_pages[2]}}));

  EXPECT_THAT(Log(), ElementsAre("第2行，[01.002] 已经存在，放弃引入"));
  // Nothing here mentions 403; all the additions belong to 904. The picture's data reads 78, the
  // hexadecimal form of the single byte "x" in a.gif, for the full and the small image alike.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("+ ICItemAuxProp FItemID=904|FAuxPropID=2",
                  "+ t_BarCode FTypeID=4|FItemID=904|FBarCode=B1|FRemark=",
                  AddedMaterial({{"FItemID", "904"},
                                 {"FNumber", "01.009"},
                                 {"FName", "新品"},
                                 {"FErpClsID", "0"},
                                 {"FTrack", "11"}}),
                  "+ t_Item FItemID=904|FItemClassID=4|FNumber=01.009|FName=新品|FParentID=401|"
                  "FLevel=2|FFullName=服装_新品|FDetail=True|FLocked=False|FDeleted=False",
                  "+ t_UploadPictures FID=4|FItemID=904|FFileName=a.gif|FFileStreamData=78|"
                  "FFileStreamSmallData=78|FFileKey=NULL|FSrc=NULL"));
}

// WatchedDisk is the first base, so it is constructed before the exchange fixture and destroyed
// after it.
class ItemImportOnADisk : public WatchedDisk, public ItemImportTest {};

// A full disk is no fault of the row, barcode or link that meets it: the sheet ends there.
TEST_F(ItemImportOnADisk, AnAccountSetThatCannotWriteEndsTheSheetInPlaceOfRefusingARow) {
  // Each case fills a different page, so that each kind of write is the first one to meet the full
  // disk.
  const struct {
    std::string_view name;
    std::vector<List> pages;
  } cases[] = {
      {"an item", {{Item("01.009", "新品", Material())}}},
      {"a barcode", {{}, {Item("01.002", "帆布袋", {{"FBarCode", "B1"}, {"FRemark", ""}})}}},
      {"a link",
       {{}, {}, {Item("01.002", "帆布袋", {{"FAuxPropNumber", "Y02"}, {"FAuxPropName", "蓝色"}})}}},
  };
  for (const auto& [name, pages] : cases) {
    SCOPED_TRACE(name);
    // Gives each case the sample account set to start from.
    SwitchTo(Books::kSample);
    const AccountSetDump before = Dump();
    power_cut.disk_full = true;
    // False here, where a failed query in a row's guard gives true: a full disk would stop the
    // following rows as well.
    EXPECT_FALSE(ImportPages<clsbaseItem>(kMaterial, pages));
    // Lifted before the log and the dump are looked at, so the checks run on a working disk.
    power_cut.disk_full = false;
    EXPECT_THAT(Log(), ElementsAre("【表】引入中止，其余数据未引入！(磁盘已满，无法写入账套。)"));
    EXPECT_THAT(ChangesSince(before), IsEmpty());
  }
}

// The disk fills as the pictures of an item that has been written are replaced.
TEST_F(ItemImportOnADisk, PicturesThatTheAccountSetCannotWriteEndTheSheet) {
  folder.Write("图片/new/a.gif", "x");
  // The switch is thrown only when the delete comes by, which is after the item itself was
  // written. The callback returns false each time and just throws the switch.
  WatchBatches([&](std::string_view sql) {
    if (Contains(sql, "Delete From t_UploadPictures")) power_cut.disk_full = true;
    return false;
  });
  const AccountSetDump before = Dump();
  EXPECT_FALSE(ImportPages<clsbaseItem>(
      kMaterial, {{Item("01.001", "改名", Material(402))},
                  {},
                  {},
                  {{{"FNumber", "01.001"}, {"FImageFile", ".\\图片\\new"}}}}));
  power_cut.disk_full = false;
  EXPECT_THAT(Log(), ElementsAre("【表】引入中止，其余数据未引入！(磁盘已满，无法写入账套。)"));
  // Two messages are expected: the first with the statement that failed, the second for the end of
  // the sheet.
  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat("磁盘已满，无法写入账套。", kCrLf,
                                 "Delete From t_UploadPictures Where FItemID=402"),
                          "磁盘已满，无法写入账套。"));
  // The item stands, with the pictures that it had.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("t_ICItem FItemID=402: FName 纯棉T恤 → 改名",
                  "t_Item FItemID=402: FName 纯棉T恤 → 改名; FFullName 服装_纯棉T恤 → 服装_改名"));
}

// Four ways of writing the picture folder lead to the workbook's own folder. A path with a drive
// of its own is left as it stands, even if it contains 图片.
TEST(PicturePathTest, OnlyThePictureFolderIsFoundBesideTheWorkbook) {
  for (const char* text : {"图片\\a", "\\图片\\a", ".\\图片\\a", "$\\图片\\a"}) {
    EXPECT_EQ(ResolvePicturePath("D:\\books\\x.xls", text), "D:\\books\\图片\\a");
  }
  EXPECT_EQ(ResolvePicturePath("D:\\books\\x.xls", "E:\\图片\\a"), "E:\\图片\\a");
}

// The stored pictures are replaced as a set by what the folder holds, even if no file in it can be
// used. Only a folder that is missing leaves them alone.
TEST_F(ItemImportTest, AFolderThatExistsReplacesThePicturesAsAWhole) {
  // 0x200000 is 2,097,152 bytes, the largest size accepted. One byte more in b.bmp is too much,
  // while f.jpg with exactly this size goes in.
  const std::string largest(0x200000, 'x');
  folder.Write("图片/other/a.png", "x");
  folder.Write("图片/other/b.bmp", largest + 'x');
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "missing"), "red.bmp blue.bmp");
  // The folder exists, but a.png has a type that is not taken and b.bmp is too large, so the old
  // pictures go and none replace them.
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "other"), "");

  // The ending is matched without regard to case, and .jepg is accepted too.
  for (const char* name : {"c.JPEG", "d.jepg", "e.gif"})
    folder.Write(Concat("图片/other/", name), "x");
  folder.Write("图片/other/f.jpg", largest);
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "other"), "c.JPEG d.jepg e.gif f.jpg");
  // A customer keeps one picture, the first of the four that a material gets from the same folder.
  EXPECT_EQ(PicturesAfter(kCustomer, 102, "other"), "c.JPEG");

  for (int i = 1; i <= 12; ++i) folder.Write(Concat("图片/many/", i, ".gif"), "x");
  // Twelve files are there, but the list stops at 10.gif. Only its end is checked: the item still
  // has c.JPEG, d.jepg and e.gif with the same byte "x", and files with those bytes keep the
  // stored pictures and their names.
  EXPECT_THAT(PicturesAfter(kMaterial, 402, "many"), testing::EndsWith(" 9.gif 10.gif"));
  files.CreateFolder(folder.Path("图片/empty"));
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "empty"), "");
  EXPECT_THAT(Log(), IsEmpty());
}

// red.bmp's full image is larger than its small picture, and blue.bmp has been uploaded.
TEST_F(ItemImportTest, AFileWithTheBytesOfAPictureOfTheItemIsThatPictureAsItIsStored) {
  // Gives red.bmp the four bytes of "FULL" as its full image, so that its two images differ and a
  // file can match one or the other.
  Run("UPDATE t_UploadPictures SET FFileStreamData = 0x46554C4C WHERE FFileName = 'red.bmp'");
  Run("UPDATE t_UploadPictures SET FFileKey = '3.bmp', FSrc = 'uploads/3.bmp'"
      " WHERE FFileName = 'blue.bmp'");
  // Copies the bytes into a string, because the value they are read from is gone once the
  // statement ends.
  const auto bytes = [&](std::string_view column, std::string_view name) {
    return std::string(
        Scalar(Concat("SELECT ", column, " FROM t_UploadPictures WHERE FFileName = '", name, "'"))
            .AsBytes());
  };
  folder.Write("图片/same/1.bmp", bytes("FFileStreamSmallData", "red.bmp"));
  folder.Write("图片/same/2.bmp", bytes("FFileStreamData", "blue.bmp"));
  folder.Write("图片/full/a.bmp", "FULL");
  folder.Write("图片/full/b.gif", "x");
  folder.Write("图片/twice/b.gif", "x");
  folder.Write("图片/twice/c.gif", "x");
  const AccountSetDump sample = Dump();
  // Looks the row up by its third column, FFileName. If there is none, the text returned names the
  // missing picture, so a failed comparison explains itself.
  const auto removed = [&](std::string_view name) {
    for (const AccountSetDump::Row& row : sample.tables.at("t_UploadPictures")) {
      if (row[2].text == name) return "- t_UploadPictures " + RowText(row);
    }
    return std::string("no ") + std::string(name);
  };
  const auto added = [](std::int32_t id, std::string_view name) {
    return Concat("+ t_UploadPictures FID=", id, "|FItemID=402|FFileName=", name,
                  "|FFileStreamData=78|FFileStreamSmallData=78|FFileKey=NULL|FSrc=NULL");
  };

  // 1.bmp matches red.bmp by its small image and 2.bmp matches blue.bmp by its full one. Names,
  // ids, key and source all stay as stored, so there is no change at all.
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "same"), "red.bmp blue.bmp");
  EXPECT_THAT(ChangesSince(sample), IsEmpty());

  // a.bmp holds "FULL" and so stands for red.bmp, now matched by its full image. Nothing in the
  // folder matches blue.bmp, which goes, and b.gif is new.
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "full"), "red.bmp b.gif");
  EXPECT_THAT(ChangesSince(sample), ElementsAre(removed("blue.bmp"), added(4, "b.gif")));

  // A picture is one file: the second with its bytes is attached anew.
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "twice"), "b.gif c.gif");
  // The comparison goes back to the start, not to the previous step. b.gif still has id 4, so it
  // was kept, and c.gif gets 5 although its byte is the same.
  EXPECT_THAT(ChangesSince(sample), ElementsAre(removed("red.bmp"), removed("blue.bmp"),
                                                added(4, "b.gif"), added(5, "c.gif")));
  EXPECT_THAT(Log(), IsEmpty());
}

// One file that cannot be read gives up the whole set: a.gif is readable but is not attached
// either. The stored pictures survive because the failure leads to no delete.
TEST_F(ItemImportTest, AnUnreadablePictureLeavesTheOldOnesInPlace) {
  folder.Write("图片/new/a.gif", "x");
  folder.Write("图片/new/b.gif", "x");
  files.unreadable = [](std::string_view path) { return path.ends_with("b.gif"); };
  const AccountSetDump before = Dump();
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "new"), "red.bmp blue.bmp");
  EXPECT_THAT(Log(), ElementsAre("【表】编码:01.001 名称:纯棉T恤 图片引入失败！(拒绝访问)"));
  EXPECT_THAT(ChangesSince(before), IsEmpty());
}

// A failure can come at the delete or at the insert. Both log the same line, but they leave the
// item in different states.
TEST_F(ItemImportTest, APictureThatFailsIsLogged) {
  folder.Write("图片/new/a.gif", "x");
  FailBatchesWith("Delete From t_UploadPictures");
  const AccountSetDump before = Dump();
  const std::string line = Concat("【表】编码:01.001 名称:纯棉T恤 图片引入失败！(", kFault, ')');
  // The delete failed, so both old pictures are still there and the new one was not added beside
  // them.
  EXPECT_EQ(PicturesAfter(kMaterial, 402, "new"), "red.bmp blue.bmp");
  EXPECT_THAT(Log(), ElementsAre(line));
  EXPECT_THAT(ChangesSince(before), IsEmpty());

  // The old pictures have gone when a new one fails, and the line says that the pictures failed.
  FailBatchesWith("INSERT t_UploadPictures");
  PicturesAfter(kMaterial, 402, "new");
  EXPECT_THAT(Log(), ElementsAre(line));
  std::vector<std::string> removed;
  for (const AccountSetDump::Row& row : before.tables.at("t_UploadPictures")) {
    // The second column is FItemID, so this collects the stored pictures of 402 as lines of
    // removal.
    if (row[1].text == "402") removed.push_back("- t_UploadPictures " + RowText(row));
  }
  // Without this count an empty list would match an empty set of changes, and the next check would
  // prove nothing.
  EXPECT_THAT(removed, SizeIs(2));
  EXPECT_EQ(ChangesSince(before), removed);
}

// The pictures of one item fail while its own row and the pictures of the next item go through.
TEST_F(ItemImportTest, AFailedDeleteOfWaitingPicturesIsShownWithItsStatementAndKeepsThem) {
  folder.Write("图片/new/a.gif", "x");
  // The id in the text limits the fault to material 402.
  FailBatchesWith("Delete From t_UploadPictures Where FItemID=402");
  const auto pictures_of = [](const char* number) -> Dictionary {
    return {{"FNumber", number}, {"FImageFile", ".\\图片\\new"}};
  };
  const AccountSetDump before = Dump();
  // True, because a failure of pictures neither ends the sheet nor undoes the item, which keeps
  // its new name 改名.
  EXPECT_TRUE(ImportPages<clsbaseItem>(
      kMaterial, {{Item("01.001", "改名", Material(402)), Item("01.009", "新品", Material())},
                  {},
                  {},
                  {pictures_of("01.001"), pictures_of("01.009")}}));

  // The desktop message adds the failed statement on a second line, while the log names the item
  // and gives the fault alone.
  EXPECT_THAT(desktop.messages,
              ElementsAre(Concat(kFault, kCrLf, "Delete From t_UploadPictures Where FItemID=402")));
  EXPECT_EQ(desktop.last_icon, Icon::kExclamation);
  EXPECT_EQ(desktop.last_title, "澜桥提示");
  EXPECT_THAT(Log(),
              ElementsAre(Concat("【表】编码:01.001 名称:改名 图片引入失败！(", kFault, ')')));
  // A row that gives its pricing method gets no attribute of its own.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("t_ICItem FItemID=402: FName 纯棉T恤 → 改名",
                  AddedMaterial({{"FItemID", "904"},
                                 {"FNumber", "01.009"},
                                 {"FName", "新品"},
                                 {"FErpClsID", "0"},
                                 {"FTrack", "11"}}),
                  "t_Item FItemID=402: FName 纯棉T恤 → 改名; FFullName 服装_纯棉T恤 → 服装_改名",
                  "+ t_Item FItemID=904|FItemClassID=4|FNumber=01.009|FName=新品|FParentID=401|"
                  "FLevel=2|FFullName=服装_新品|FDetail=True|FLocked=False|FDeleted=False",
                  "+ t_UploadPictures FID=4|FItemID=904|FFileName=a.gif|FFileStreamData=78|"
                  "FFileStreamSmallData=78|FFileKey=NULL|FSrc=NULL"));
}

}  // namespace
}  // namespace tav::test
