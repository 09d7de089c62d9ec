#include <gmock/gmock.h>

#include "common/platform/host_updates.h"
#include "support/errors.h"
#include "support/suite_fixture.h"

namespace tav::host {
namespace {

using test::ThrowsError;
using testing::ElementsAre;

using BaseDataUpdate = test::SuiteFixture;

List Classes(std::initializer_list<std::int32_t> ids) {
  List items;
  for (const std::int32_t id : ids) items.push_back({{"FItemClassID", id}});
  return items;
}

TEST_F(BaseDataUpdate, WritesTheColumnsThatARowNamesAndNothingElse) {
  const auto currencies = CreateObject<RecordUpdate>(RecordUpdate::kCurrencyProgID);
  currencies->Create(Props(), {{"fnumber", "EUR"},
                               {"FName", "d'Europe"},
                               {"FExchangeRate", 7.8125},
                               {"FCurrencyID", 1},
                               {"FRowIndex", 1},
                               {"FScale]=0 DROP TABLE t_Item --", 1}});
  currencies->Update(Props(), 5, {{"FNumber", "eur"}, {"FScale", 3.0}, {"FDeleted", 1}});
  EXPECT_THAT(Rows("SELECT FNumber, FName, FExchangeRate, FScale, FDeleted FROM t_Currency"
                   " WHERE FCurrencyID = 5"),
              ElementsAre("eur|d'Europe|7.8125|3|True"));
}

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
  const auto snapshot = [this] {
    return std::vector{Rows("SELECT * FROM t_Currency"), Rows("SELECT * FROM t_Account")};
  };
  const auto before = snapshot();
  for (const auto& c : cases) {
    const auto update = CreateObject<RecordUpdate>(c.prog_id);
    EXPECT_THAT(
        [&] { c.id == 0 ? update->Create(Props(), c.row) : update->Update(Props(), c.id, c.row); },
        ThrowsError(c.error))
        << "case " << &c - cases;
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_F(BaseDataUpdate, KeepsTheChartOfAccountsATree) {
  const auto accounts = CreateObject<RecordUpdate>(RecordUpdate::kAccountProgID);
  accounts->Create(
      Props(), {{"FNumber", "6602.01.01"}, {"FName", "文具"}, {"FAccountItem", Classes({3, 2})}});
  accounts->Update(Props(), 15, {{"FName", "行政开支"}});
  constexpr std::string_view kBranch =
      "SELECT FParentID, FLevel, FDetail, FGroupID, FDetailID, FFullName FROM t_Account"
      " WHERE FAccountID IN (16, 20) ORDER BY FAccountID";
  EXPECT_THAT(Rows(kBranch), ElementsAre("15|2|False|503|0|行政开支_办公费",
                                         "16|3|True|503|3|行政开支_办公费_文具"));

  accounts->Update(Props(), 20, {{"FNumber", "6602.03"}});
  EXPECT_THAT(Rows(kBranch),
              ElementsAre("15|2|True|503|0|行政开支_办公费", "15|2|True|503|3|行政开支_文具"));
}

TEST_F(BaseDataUpdate, GivesEachSetOfItemClassesOneID) {
  const auto id_of = [this](std::initializer_list<std::int32_t> classes) {
    return CreateObject<AccountItemUpdate>()->CreateAccountItems(Props(), 5, Classes(classes));
  };
  EXPECT_EQ(id_of({}), 0);
  EXPECT_EQ(id_of({3, 2, 3}), 3);
  EXPECT_EQ(id_of({2}), 4);
  EXPECT_EQ(id_of({1, 3001}), 5);
  EXPECT_EQ(id_of({3001, 1}), 5);
  EXPECT_THAT(Rows("SELECT FItemClassID FROM t_ItemDetailV WHERE FDetailID = 5 ORDER BY 1"),
              ElementsAre("1", "3001"));
}

TEST_F(BaseDataUpdate, AUnitGroupHasOneStandardUnit) {
  const auto units = CreateObject<MeasureUnitUpdate>();
  const std::int32_t group = units->CreateUnitGroup(Props(), "长度组");
  EXPECT_THAT([&] { units->CreateUnitGroup(Props(), "长度组"); },
              ThrowsError(errors::kRecordExists));
  const auto standard = [&] {
    return Rows(
        Concat("SELECT u.FName, d.FName FROM t_MeasureUnit u"
               " JOIN t_UnitGroup g ON g.FUnitGroupID = u.FUnitGroupID"
               " LEFT JOIN t_MeasureUnit d ON d.FItemID = g.FDefaultUnitID"
               " WHERE u.FStandard = 1 AND u.FUnitGroupID = ",
               group));
  };
  const std::int32_t metre = units->CreateUnit(
      Props(), group,
      {{"FNumber", "M"}, {"FName", "米"}, {"FUnitGroupID", group}, {"FStandard", true}});
  const std::int32_t foot = units->CreateUnit(
      Props(), group, {{"FNumber", "C"}, {"FName", "尺"}, {"FUnitGroupID", group}});
  EXPECT_THAT(standard(), ElementsAre("米|米"));
  units->UpdateUnit(Props(), foot,
                    {{"FMeasureUnitID", foot}, {"FUnitGroupID", group}, {"FStandard", true}});
  EXPECT_THAT(standard(), ElementsAre("尺|尺"));
  units->SetDefaultMeasureUnit(Props(), group, metre);
  EXPECT_THAT(standard(), ElementsAre("米|米"));
}

TEST_F(BaseDataUpdate, RefusesUnitsThatWouldChangeWhatQuantitiesMean) {
  const auto units = CreateObject<MeasureUnitUpdate>();
  const auto create = [&](std::int32_t group, Dictionary row) {
    if (!row.Lookup("FUnitGroupID")) row.Set("FUnitGroupID", group);
    return [&units, this, group, row] { units->CreateUnit(Props(), group, row); };
  };
  const auto update = [&](std::int32_t id, const Dictionary& row) {
    return [&units, this, id, row] { units->UpdateUnit(Props(), id, row); };
  };
  const auto before = Rows("SELECT * FROM t_MeasureUnit");
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "个"}, {"FStandard", true}}),
              ThrowsError(errors::kRecordInUse));
  EXPECT_THAT(create(-1, {{"FNumber", "GE"}, {"FName", "个"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(create(1, {{"FNumber", "KG"}, {"FName", "个"}}), ThrowsError(errors::kRecordExists));
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "件"}}), ThrowsError(errors::kRecordExists));
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "个"}, {"FCoefficient", 0}}),
              ThrowsError(errors::kUnspecified));
  EXPECT_THAT(update(2, {{"FMeasureUnitID", 2}, {"FUnitGroupID", 1}, {"FCoefficient", 10}}),
              ThrowsError(errors::kRecordInUse));
  // A row names its unit and the unit's group itself: neither the call nor what is stored stands
  // in for them.
  EXPECT_THAT(create(1, {{"FNumber", "GE"}, {"FName", "个"}, {"FUnitGroupID", 2}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(update(5, {{"FUnitGroupID", 2}, {"FName", "公克"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(update(5, {{"FMeasureUnitID", 6}, {"FUnitGroupID", 2}, {"FName", "公克"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(update(5, {{"FMeasureUnitID", 5}, {"FName", "公克"}}),
              ThrowsError(errors::kIncompleteData));
  EXPECT_THAT([&] { units->SetDefaultMeasureUnit(Props(), 1, 4); },
              ThrowsError(errors::kIncompleteData));
  EXPECT_EQ(Rows("SELECT * FROM t_MeasureUnit"), before);

  units->UpdateUnit(Props(), 5,
                    {{"FMeasureUnitID", 5},
                     {"FUnitGroupID", 2},
                     {"FName", "公克"},
                     {"FCoefficient", 0.001},
                     {"FStandard", false}});
  EXPECT_EQ(Scalar("SELECT FName FROM t_MeasureUnit WHERE FMeasureUnitID = 5"), Value("公克"));
}

TEST_F(BaseDataUpdate, AuxiliaryDataIsUniqueWithinItsTypeAndTheSystemsKeepsItsNames) {
  const auto data = CreateObject<ItemUpdate>();
  const std::int32_t type = data->CreateSubMesType(Props(), "学历");
  EXPECT_EQ(type, 10002);
  for (const char* known : {"学历", "区域"}) {  // The import finds a type by its name itself.
    EXPECT_THAT([&] { data->CreateSubMesType(Props(), known); },
                ThrowsError(errors::kRecordExists));
  }
  const Dictionary row = {{"FTypeID", type}, {"FID", "01"}, {"FName", "本科"}, {"FSystem", true}};
  data->CreateSubMes(Props(), 20, row);
  data->UpdateSubMes(Props(), 1009, {{"FName", "学士"}});
  EXPECT_THAT(Rows("SELECT FID, FName FROM t_SubMessage WHERE FTypeID = 10002"),
              ElementsAre("01|学士"));

  EXPECT_THAT([&] { data->CreateSubMes(Props(), 20, row); }, ThrowsError(errors::kRecordExists));
  EXPECT_THAT(
      [&] {
        data->UpdateSubMes(Props(), 1009, {{"FTypeID", 77}});
      },
      ThrowsError(errors::kIncompleteData));
  EXPECT_THAT(
      [&] {
        data->UpdateSubMes(Props(), 4, {{"FName", "劳务"}});
      },
      ThrowsError(errors::kRecordInUse));
  EXPECT_THAT([&] { data->CreateSubMesType(Props(), " "); }, ThrowsError(errors::kIncompleteData));
}

}  // namespace
}  // namespace tav::host
