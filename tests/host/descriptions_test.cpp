// What the workbook reader takes for granted about the classes' descriptions.

#include <map>

#include <gmock/gmock.h>

#include "common/schema.h"
#include "support/suite_fixture.h"

namespace tav::host {
namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

// The checks read the description tables by plain SQL and never call the reader, so they hold the
// stored data itself to the rules.
class Descriptions : public test::BlankSuiteFixture {
 protected:
  std::vector<std::string> WizardFields(std::string_view condition) {
    return Rows(Concat("SELECT FFieldName FROM t_ExpImpWizardInfo WHERE ", condition));
  }
  std::int32_t Position(std::int32_t class_id, std::string_view column) {
    return Scalar(Concat("SELECT FPropID FROM t_ItemPropDesc WHERE FItemClassID = ", class_id,
                         " AND FSQLColumnName = '", column, "'"))
        .ToInt();
  }
};

TEST_F(Descriptions, LeaveOutExactlyTheColumnsThatTheReaderFills) {
  // The three excluded numbers stand for the classes in the map below. A class added to the map
  // must be added here as well, or its marked rows make this list non-empty.
  EXPECT_THAT(WizardFields("FDefaultValue = 'Delete;' AND FItemClassID NOT IN (100, 105, 4)"),
              IsEmpty());
  const std::map<std::int32_t, std::string_view> filled = {
      {base_class::kMeasureUnit, "FConversation FPrecision"},
      {base_class::kAccount,
       "FIsCashFlow FAcctint FintRate FControlSystem FIsBudget FMeasureUnitID_FGroupName"},
      {item_class::kMaterial,
       "FWWHghPrc FIsSale FPOHighPrice FSOLowPrc FUnitID_FGroupName FOrderUnitID_FGroupName "
       "FSaleUnitID_FGroupName FProductUnitID_FName FProductUnitID_FGroupName "
       "FStoreUnitID_FGroupName FSecUnitID_FGroupName FPOHghPrcMnyType_FName "
       "FPOHghPrcMnyType_FNumber FWWHghPrcMnyType_FName FWWHghPrcMnyType_FNumber "
       "FSOLowPrcMnyType_FName FSOLowPrcMnyType_FNumber"}};
  for (const auto& [class_id, names] : filled) {
    // The order of the names is free, but a missing, extra or repeated one fails.
    EXPECT_THAT(WizardFields(Concat("FDefaultValue = 'Delete;' AND FItemClassID = ", class_id)),
                UnorderedElementsAreArray(Split(names, " ")));
  }
}

TEST_F(Descriptions, GiveEachClassOneKeyAndDistinctCaptionsAndFields) {
  // The sum counts the rows marked 100 within a group, so a class without a key gives 0 and one
  // with two keys gives 2.
  const std::vector<std::string> keys = Rows(
      "SELECT SUM(CASE FMustSelect WHEN 100 THEN 1 ELSE 0 END) FROM t_ExpImpWizardInfo"
      " GROUP BY FWizardType, FItemClassID");
  // Fixes the number of groups along with the single key in each; describing one more class means
  // raising the 14.
  EXPECT_EQ(keys, std::vector<std::string>(14, "1"));
  // Reading the rows renames those that share their field name with a property.
  for (const std::string_view column : {"FCaption", "FFieldName"}) {
    // Grouping by type and class first lets two classes share a caption, but not two rows of one
    // class.
    EXPECT_THAT(Rows(Concat("SELECT ", column, " FROM t_ExpImpWizardInfo GROUP BY FWizardType,",
                            " FItemClassID, ", column, " HAVING COUNT(*) > 1")),
                IsEmpty());
  }
}

TEST_F(Descriptions, NameColumnsThatHoldTheDescribedWidth) {
  SwitchTo(test::Books::kSample);
  const Recordset properties = Query(
      "SELECT c.FSQLTableName, p.FSQLColumnName, p.FPrecision FROM t_ItemPropDesc p"
      " JOIN t_ItemClass c ON c.FItemClassID = p.FItemClassID UNION ALL "
      "SELECT c.FSQLTableName, p.FSQLColumnName, p.FPrecision FROM t_BaseDataItemPropDesc p"
      " JOIN t_BaseDataItem c ON c.FItemClassID = p.FItemClassID");
  ASSERT_FALSE(properties.Eof());
  for (const Record p : properties) {
    const Recordset records = Query(Concat("SELECT * FROM ", p[0].AsText()));
    ASSERT_TRUE(records.FindField(p[1].AsText())) << p[0] << p[1];
    // A width of 0 gives no length to try, so only the column's existence is checked.
    if (p[2].ToInt() == 0) continue;
    // Fills the column to exactly its described width, so a width of 80 writes 80 letters. The row
    // is addressed by the table's first column, which therefore has to hold a number.
    EXPECT_NO_THROW(Run(Concat("UPDATE ", p[0].AsText(), " SET ", p[1].AsText(), " = '",
                               std::string(p[2].ToInt(), 'x'), "' WHERE ", records.Fields()[0].name,
                               " = ", records[0].ToInt())))
        << p[0] << p[1];
  }
}

TEST_F(Descriptions, PutTheCostingMethodsNameThreeColumnsRightOfBatchManagement) {
  const std::int32_t batch = Position(item_class::kMaterial, "FBatchManager");
  EXPECT_EQ(Position(item_class::kMaterial, "FBatchCreate"), batch + 1);
  // If FBatchManager stood at 40, FTrack would be 42 and its name 43, three to the right.
  EXPECT_EQ(Position(item_class::kMaterial, "FTrack"), batch + 2);  // Its code, then its name.
}

}  // namespace
}  // namespace tav::host
