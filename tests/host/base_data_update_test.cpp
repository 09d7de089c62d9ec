/*
 * Checks the objects that store base data: currencies, accounts, sets of item classes, units and
 * auxiliary data. A test dumps the books, calls an update object directly with rows as
 * dictionaries and compares the changed lines, so effects on other records show up along with the
 * intended one. Refusals are checked by error number, and a dump afterwards shows that they stored
 * nothing. New ids follow from the records already in the books and from earlier calls in the same
 * test, so the order of the calls matters.
 */
#include <gmock/gmock.h>

#include "common/platform/host_updates.h"
#include "support/errors.h"
#include "support/suite_fixture.h"

namespace tav::host {
namespace {

using test::AccountSetDump;
using test::ThrowsError;
using testing::ElementsAre;
using testing::IsEmpty;

class BaseDataUpdate : public test::SuiteFixture {};

// Builds the list of class ids in the form a row carries it, keeping order and duplicates, which
// lets the tests pass {3, 2, 3} as it stands.
List Classes(std::initializer_list<std::int32_t> ids) {
  List items;
  for (const std::int32_t id : ids) items.push_back({{"FItemClassID", id}});
  return items;
}

// Column names match in any case, as "fnumber" shows. Names that are not columns to be set are
// passed over: the record gets id 5 and not the 1 given as FCurrencyID, and the key with SQL in it
// never reaches a statement. The quote in d'Europe is stored as it is.
TEST_F(BaseDataUpdate, WritesTheColumnsThatARowNamesAndNothingElse) {
  const AccountSetDump before = Dump();
  const auto currencies = CreateObject<RecordUpdate>(RecordUpdate::kCurrencyProgID);
  currencies->Create(Props(), {{"fnumber", "EUR"},
                               {"FName", "d'Europe"},
                               {"FExchangeRate", 7.8125},
                               {"FCurrencyID", 1},
                               {"FRowIndex", 1},
                               {"FScale]=0 DROP TABLE t_Item --", 1}});
  // Changing EUR to eur meets only the record itself, so it does not count as a duplicate. The
  // values are converted to the column types: 3.0 is stored as 3 and 1 as True.
  currencies->Update(Props(), 5, {{"FNumber", "eur"}, {"FScale", 3.0}, {"FDeleted", 1}});
  currencies->Update(Props(), 5, {{"FCurrencyID", 1}, {"FRowIndex", 1}});  // Nothing to store.
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("+ t_Currency FCurrencyID=5|FNumber=eur|FName=d'Europe|"
                  "FExchangeRate=7.8125|FOperator=*|FFixRate=False|FScale=3|FDeleted=True"));
}

// The numbers are what the callers see, so each refusal must keep its own. Uniqueness ignores
// case, as usd meets USD. The text of eleven characters is too long for a currency number. For
// accounts, 1999 lacks a group, 1999.01 names a group but has no parent 1999, and "1405." ends in
// an empty part. An account with quantities needs its unit named, and a list of item classes may
// not contain 0.
TEST_F(BaseDataUpdate, RefusesWithTheNumbersThatTheImportTranslates) {
  constexpr auto kCurrency = RecordUpdate::kCurrencyProgID;
  constexpr auto kAccount = RecordUpdate::kAccountProgID;
  const struct {
    std::string_view prog_id;
    std::int32_t id;  // 0 to create.
    Dictionary row;
    std::int32_t error;
  } cases[] = {
      {kCurrency, 0, {{"FNumber", "usd"}, {"FName", "甲"}}, errors::kRecordExists},
      {kCurrency, 3, {{"FNumber", "USD"}}, errors::kRecordExists},
      {kCurrency, 0, {{"FNumber", "EUR"}}, errors::kIncompleteData},
      {kCurrency, 0, {{"FNumber", "12345678901"}, {"FName", "甲"}}, errors::kValueTooLong},
      {kCurrency, 1, {{"FDeleted", 1}}, errors::kRecordInUse},
      {kCurrency, 99, {{"FName", "甲"}}, errors::kRecordNotFound},
      {RecordUpdate::kVoucherGroupProgID, 0, {{"FName", "记"}}, errors::kRecordExists},
      {RecordUpdate::kSettTypeProgID,
       0,
       {{"FNumber", "JF01"}, {"FName", "甲"}},
       errors::kRecordExists},
      {kAccount, 0, {{"FNumber", "1001"}, {"FName", "甲"}}, errors::kRecordExists},
      {kAccount, 0, {{"FNumber", "1999"}, {"FName", "甲"}}, errors::kIncompleteData},
      {kAccount,
       0,
       {{"FNumber", "1999.01"}, {"FName", "甲"}, {"FGroupID", 101}},
       errors::kIncompleteData},
      {kAccount, 0, {{"FNumber", "1405."}, {"FName", "甲"}}, errors::kIncompleteData},
      {kAccount, 0, {{"FNumber", "1001.01"}, {"FName", "甲"}}, errors::kRecordInUse},
      {kAccount,
       0,
       {{"FNumber", "1405.01"}, {"FName", "甲"}, {"FQuantities", true}},
       errors::kIncompleteData},
      {kAccount,
       0,
       {{"FNumber", "1405.01"}, {"FName", "甲"}, {"FAccountItem", Classes({1, 0})}},
       errors::kIncompleteData},
      {kAccount, 8, {{"FNumber", "1405.01"}}, errors::kIncompleteData},
      {kAccount, 1, {{"FDC", -1}}, errors::kRecordInUse},
      {kAccount, 2, {{"FNumber", "1003"}}, errors::kUnspecified},
  };
  const AccountSetDump before = Dump();
  for (const auto& c : cases) {
    const auto update = CreateObject<RecordUpdate>(c.prog_id);
    // An id of 0 selects Create, any other id updates that record, which lets one table hold both
    // kinds of refusal.
    EXPECT_THAT(
        [&] { c.id == 0 ? update->Create(Props(), c.row) : update->Update(Props(), c.id, c.row); },
        ThrowsError(c.error))
        << "case " << &c - cases;
  }
  // Compared once after all the cases, so a single one that stored something before it was refused
  // would show here.
  EXPECT_THAT(test::Changes(before, Dump()), IsEmpty());
}

// An account's place in the tree comes from its number, and a change has to reach its relatives:
// FFullName in the accounts below it, and FDetail in a parent that gains its first child or loses
// its last.
TEST_F(BaseDataUpdate, KeepsTheChartOfAccountsATree) {
  AccountSetDump before = Dump();
  const auto accounts = CreateObject<RecordUpdate>(RecordUpdate::kAccountProgID);
  // The row names no parent and no level. From 6602.01.01 the record gets parent 16 and level 3,
  // and account 16 stops being a detail account. The classes 3 and 2 form a set that already
  // exists, so FDetailID is 3 and no set is added.
  accounts->Create(
      Props(), {{"FNumber", "6602.01.01"}, {"FName", "文具"}, {"FAccountItem", Classes({3, 2})}});
  // The new name is carried into the full names of the whole branch, down to account 18 two levels
  // below.
  accounts->Update(Props(), 15, {{"FName", "行政开支"}});
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre(
          "t_Account FAccountID=15: FName 管理费用 → 行政开支; FFullName 管理费用 → 行政开支",
          "t_Account FAccountID=16: FFullName 管理费用_办公费 → 行政开支_办公费; "
          "FDetail True → False",
          "t_Account FAccountID=17: FFullName 管理费用_差旅费 → 行政开支_差旅费",
          "t_Account FAccountID=18: FFullName 管理费用_差旅费_国内差旅 → 行政开支_差旅费_国内差旅",
          "t_Account FAccountID=19: FFullName 管理费用_邮电费 → 行政开支_邮电费",
          "+ t_Account FAccountID=20|FNumber=6602.01.01|FName=文具|FParentID=16|FLevel=3|"
          "FFullName=行政开支_办公费_文具|FDetail=True|FHelpCode=|FGroupID=503|FDC=1|"
          "FCurrencyID=0|FAdjustRate=False|FIsCash=False|FIsBank=False|FQuantities=False|"
          "FUnitGroupID=0|FMeasureUnitID=0|FDetailID=3|FIsCashFlow=False|FXJMainItemID=0|"
          "FXJSubItemID=0|FAcctint=False|FintRate=0|FControlSystem=0|FIsBudget=False|"
          "FDelete=False"));

  before = Dump();
  // A new number moves the account: 6602.03 lies directly under 15, so the level drops from 3 to 2
  // and 办公费 leaves the full name. Account 16 has no child left and becomes a detail account again.
  accounts->Update(Props(), 20, {{"FNumber", "6602.03"}});
  EXPECT_THAT(
      ChangesSince(before),
      ElementsAre("t_Account FAccountID=16: FDetail False → True",
                  "t_Account FAccountID=20: FNumber 6602.01.01 → 6602.03; FParentID 16 → 15; "
                  "FLevel 3 → 2; FFullName 行政开支_办公费_文具 → 行政开支_文具"));
}

// A set is identified by its members, whatever their order and however often one is given. No
// classes give 0 and store nothing; {3, 2, 3} finds the existing set 3; {2} is only a part of that
// set and gets a new id; {3001, 1} finds what {1, 3001} has just created.
TEST_F(BaseDataUpdate, GivesEachSetOfItemClassesOneID) {
  const AccountSetDump before = Dump();
  const auto id_of = [this](std::initializer_list<std::int32_t> classes) {
    return CreateObject<AccountItemUpdate>()->CreateAccountItems(Props(), 5, Classes(classes));
  };
  EXPECT_EQ(id_of({}), 0);
  EXPECT_EQ(id_of({3, 2, 3}), 3);
  EXPECT_EQ(id_of({2}), 4);
  EXPECT_EQ(id_of({1, 3001}), 5);
  EXPECT_EQ(id_of({3001, 1}), 5);
  // A set is stored twice over: as one row with -1 in the column of each member class, where
  // FDetailCount is the number of members, and as one row per member in t_ItemDetailV.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_ItemDetail FDetailID=4|FDetailCount=1|F1=0|F2=-1|F3=0|F4=0|F5=0|"
                          "F8=0|F3001=0",
                          "+ t_ItemDetail FDetailID=5|FDetailCount=2|F1=-1|F2=0|F3=0|F4=0|F5=0|"
                          "F8=0|F3001=-1",
                          "+ t_ItemDetailV FDetailID=4|FItemClassID=2",
                          "+ t_ItemDetailV FDetailID=5|FItemClassID=1",
                          "+ t_ItemDetailV FDetailID=5|FItemClassID=3001"));
}

// The standard unit is recorded in two places, as FStandard on the unit and as FDefaultUnitID on
// its group, and the two have to change together.
TEST_F(BaseDataUpdate, AUnitGroupHasOneStandardUnit) {
  AccountSetDump before = Dump();
  const auto units = CreateObject<MeasureUnitUpdate>();
  const std::int32_t group = units->CreateUnitGroup(Props(), "长度组");
  EXPECT_THAT([&] { units->CreateUnitGroup(Props(), "长度组"); },
              ThrowsError(errors::kRecordExists));
  // Creating a unit as standard also makes it the default of its group, here 9. The unit created
  // after it does not ask to be standard and leaves that as it is.
  const std::int32_t metre = units->CreateUnit(
      Props(), group,
      {{"FNumber", "M"}, {"FName", "米"}, {"FUnitGroupID", group}, {"FStandard", true}});
  const std::int32_t foot = units->CreateUnit(
      Props(), group, {{"FNumber", "C"}, {"FName", "尺"}, {"FUnitGroupID", group}});
  // The lines are ordered as text, which puts unit 10 before unit 9.
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("+ t_MeasureUnit FMeasureUnitID=10|FItemID=10|FUnitGroupID=4|FNumber=C|"
                          "FName=尺|FCoefficient=1|FStandard=False|FConversation=1|FPrecision=0|"
                          "FDeleted=False",
                          "+ t_MeasureUnit FMeasureUnitID=9|FItemID=9|FUnitGroupID=4|FNumber=M|"
                          "FName=米|FCoefficient=1|FStandard=True|FConversation=1|FPrecision=0|"
                          "FDeleted=False",
                          "+ t_UnitGroup FUnitGroupID=4|FName=长度组|FDefaultUnitID=9"));

  before = Dump();
  // Making the second unit standard takes the mark from the first, so one call changes both units
  // and the group.
  units->UpdateUnit(Props(), foot,
                    {{"FMeasureUnitID", foot}, {"FUnitGroupID", group}, {"FStandard", true}});
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_MeasureUnit FMeasureUnitID=10: FStandard False → True",
                          "t_MeasureUnit FMeasureUnitID=9: FStandard True → False",
                          "t_UnitGroup FUnitGroupID=4: FDefaultUnitID 9 → 10"));
  before = Dump();
  // Reaches the same three records from the side of the group and restores what they held before.
  units->SetDefaultMeasureUnit(Props(), group, metre);
  EXPECT_THAT(ChangesSince(before),
              ElementsAre("t_MeasureUnit FMeasureUnitID=10: FStandard True → False",
                          "t_MeasureUnit FMeasureUnitID=9: FStandard False → True",
                          "t_UnitGroup FUnitGroupID=4: FDefaultUnitID 10 → 9"));
}

TEST_F(BaseDataUpdate, RefusesUnitsThatWouldChangeWhatQuantitiesMean) {
  const auto units = CreateObject<MeasureUnitUpdate>();
  // Adds the group of the call to a row that names none, so that most cases fail for their own
  // reason. A row that names a group keeps it, which allows a case where the two disagree.
  const auto create = [&](std::int32_t group, Dictionary row) {
    if (!row.Lookup("FUnitGroupID")) row.Set("FUnitGroupID", group);
    // The row and the group are captured by value because the returned function runs after this
    // lambda's parameters are gone. Only units, which lives as long as the test, is captured by
    // reference.
    return [&units, this, group, row] { units->CreateUnit(Props(), group, row); };
  };
  const auto update = [&](std::int32_t id, const Dictionary& row) {
    return [&units, this, id, row] { units->UpdateUnit(Props(), id, row); };
  };
  const AccountSetDump before = Dump();
  // Group 1 is in use, and a new standard unit would change what its stored quantities are
  // measured in.
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "个"}, {"FStandard", true}}),
              ThrowsError(errors::kRecordInUse));
  EXPECT_THAT(create(-1, {{"FNumber", "GE"}, {"FName", "个"}}),
              ThrowsError(errors::kIncompleteData));
  // The number and the name must each be unused: here KG is taken, and in the next case 件 is.
  EXPECT_THAT(create(1, {{"FNumber", "KG"}, {"FName", "个"}}), ThrowsError(errors::kRecordExists));
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "件"}}), ThrowsError(errors::kRecordExists));
  // A coefficient of 0 could not convert a quantity.
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "个"}, {"FCoefficient", 0}}),
              ThrowsError(errors::kUnspecified));
  EXPECT_THAT(update(2, {{"FMeasureUnitID", 2}, {"FUnitGroupID", 1}, {"FCoefficient", 10}}),
              ThrowsError(errors::kRecordInUse));
  // A row names its unit and the unit's group itself: neither the call nor what is stored stands
  // in for them.
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "个"}, {"FUnitGroupID", 2}}),
              ThrowsError(errors::kIncompleteData));
  // The three refused updates of unit 5 leave out its id, give another id, and leave out its
  // group.
  EXPECT_THAT(update(5, {{"FUnitGroupID", 2}, {"FName", "公克"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(update(5, {{"FMeasureUnitID", 6}, {"FUnitGroupID", 2}, {"FName", "公克"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(update(5, {{"FMeasureUnitID", 5}, {"FName", "公克"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT([&] { units->SetDefaultMeasureUnit(Props(), 1, 4); },
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(test::Changes(before, Dump()), IsEmpty());

  // Naming a coefficient and a standard mark equal to the stored ones is no change and is
  // accepted, so just the new name appears.
  units->UpdateUnit(Props(), 5,
                    {{"FMeasureUnitID", 5},
                     {"FUnitGroupID", 2},
                     {"FName", "公克"},
                     {"FCoefficient", 0.001},
                     {"FStandard", false}});
  EXPECT_THAT(ChangesSince(before), ElementsAre("t_MeasureUnit FMeasureUnitID=5: FName 克 → 公克"));
}

// An entry is identified by its type and FID together, and a type by its name. After each group of
// refusals the books must hold just the two records added at the start.
TEST_F(BaseDataUpdate, AuxiliaryDataIsUniqueWithinItsTypeAndTheSystemsKeepsItsNames) {
  const AccountSetDump before = Dump();
  const auto data = CreateObject<ItemUpdate>();
  const std::int32_t type = data->CreateSubMesType(Props(), "学历");
  EXPECT_EQ(type, 10002);
  for (const char* known : {"学历", "区域"}) {  // The import finds a type by its name itself.
    EXPECT_THAT([&] { data->CreateSubMesType(Props(), known); },
                ThrowsError(errors::kRecordExists));
  }
  // The row asks for FSystem true, but the stored entry has FSystem=False.
  const Dictionary row = {{"FTypeID", type}, {"FID", "01"}, {"FName", "本科"}, {"FSystem", true}};
  data->CreateSubMes(Props(), 20, row);
  data->UpdateSubMes(Props(), 1009, {{"FName", "学士"}});
  // Whether an entry is the system's own is not the import's to say.
  const std::vector<std::string> added = {
      "+ t_SubMesType FTypeID=10002|FName=学历",
      "+ t_SubMessage FInterID=1009|FTypeID=10002|FID=01|FName=学士|FParentID=0|FDetail=True|"
      "FSystem=False|FDeleted=False"};
  EXPECT_THAT(ChangesSince(before), testing::ElementsAreArray(added));

  // The same type and FID again: the name has since become 学士, so it is not the name that clashes.
  EXPECT_THAT([&] { data->CreateSubMes(Props(), 20, row); }, ThrowsError(errors::kRecordExists));
  EXPECT_THAT(
      [&] {
        // Moving an entry to type 77 is refused, since a type has to exist before entries can
        // belong to it.
        data->UpdateSubMes(Props(), 1009, {{"FTypeID", 77}});
      },
      ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(
      [&] {
        // The update names nothing but a new name, and entry 4 is refused even that, unlike entry
        // 1009 above.
        data->UpdateSubMes(Props(), 4, {{"FName", "劳务"}});
      },
      ThrowsError(errors::kRecordInUse));
  // A name of blanks counts as no name.
  EXPECT_THAT([&] { data->CreateSubMesType(Props(), " "); }, ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(ChangesSince(before), testing::ElementsAreArray(added));
}

}  // namespace
}  // namespace tav::host
