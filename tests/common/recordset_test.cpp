/*
 * Checks an in-memory set of records: filtering, searching, sorting, changing and cloning. Most
 * tests start from the four records of Units() and compare the IDs that remain visible, in order,
 * through Ids(). Each test builds its own set, because filters, sorting and the current record are
 * state of the set itself.
 */
#include "common/recordset.h"

#include <gmock/gmock.h>

#include "support/errors.h"

namespace tav {
namespace {

using test::ThrowsError;
using testing::ElementsAre;

Recordset Units() {
  Recordset units({{"FID", AdoType::kInteger}, {"FName"}, {"FGroup", AdoType::kInteger}});
  units.AddRecord({1, "kg", 10});
  units.AddRecord({2, "g", 10});
  units.AddRecord({3, "KG", 9});
  units.AddRecord({4, Value::Null(), 9});
  return units;
}

std::vector<int> Ids(const Recordset& rows) {
  std::vector<int> ids;
  for (const Record& row : rows) ids.push_back(row["fid"].ToInt());
  return ids;
}

TEST(RecordsetTest, FiltersIgnoreCaseAndNullMatchesNothing) {
  Recordset units = Units();
  units.Filter("FName", "Kg");
  EXPECT_THAT(Ids(units), ElementsAre(1, 3));
  units.Filter({{"FName", "kg"}, {"FGroup", 9}});
  EXPECT_THAT(Ids(units), ElementsAre(3));
  // The empty text does not find record 4, whose name is Null.
  units.Filter("FName", "");
  EXPECT_TRUE(units.Eof());
  EXPECT_THAT([&] { units["FID"]; }, ThrowsError(errors::kNoCurrentRecord));
  EXPECT_THAT([&] { units.Filter("FNope", 1); }, ThrowsError(errors::kNoSuchField));
}

// Sorting is stable: by group, 3 and 4 keep their order ahead of 1 and 2. With group 9 filtered,
// the search for "kg" must pass over record 1, and Null sorts first.
TEST(RecordsetTest, FindAndSortWorkWithinTheFilter) {
  Recordset units = Units();
  units.Sort("FGroup");
  EXPECT_THAT(Ids(units), ElementsAre(3, 4, 1, 2));
  units.Filter("FGroup", 9);
  ASSERT_TRUE(units.Find("FName", "kg"));
  EXPECT_EQ(units["FID"], Value(3));
  EXPECT_FALSE(units.Find("FName", "g"));
  units.Sort("FName");
  EXPECT_THAT(Ids(units), ElementsAre(4, 3));
}

TEST(RecordsetTest, ChangesAreTypedAndSeenByIndexesAndClones) {
  Recordset units = Units();
  Recordset clone = units.Clone();
  ASSERT_FALSE(clone.Find("FID", 5));

  // The clone searches in vain before and after the new record appears, so an index built by then
  // must still notice the later write of 5.
  units.AddNew();
  ASSERT_FALSE(clone.Find("FID", 5));
  units.Update("FID", "5");

  ASSERT_TRUE(clone.Find("FID", 5));
  EXPECT_EQ(clone["FID"], Value(5));
  EXPECT_TRUE(clone["FName"].IsNull());
  EXPECT_THAT([&] { units.Update("FID", "five"); }, ThrowsError(errors::kTypeMismatch));
}

// Without an index this would compare ten thousand million texts, and run into the time limit.
TEST(RecordsetTest, FilteringOncePerRecordStaysLinear) {
  constexpr int kCount = 100'000;
  Recordset barcodes(std::vector<Column>{{"FNumber"}});
  for (int i = 0; i < kCount; ++i) barcodes.AddRecord({Concat("M", i)});
  int found = 0;
  for (int i = 0; i < kCount; ++i) {
    // Each filter replaces the one before; if they narrowed each other, nothing would be found
    // after the first round.
    barcodes.Filter("FNumber", Concat("m", i));
    found += barcodes.RecordCount();
  }
  EXPECT_EQ(found, kCount);
}

}  // namespace
}  // namespace tav
