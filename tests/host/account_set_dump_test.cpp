/*
 * Checks how two dumps of an account set are compared and turned into lines of text, the form in
 * which other tests state what an import changed. Each test takes a dump, changes the books with
 * SQL, dumps again and compares the lines exactly, including their order. The names passed last to
 * Changes leave out columns or whole tables.
 */
#include "support/account_set_dump.h"

#include <gmock/gmock.h>

#include "support/suite_fixture.h"

namespace tav::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using AccountSetDumpTest = SuiteFixture;

TEST_F(AccountSetDumpTest, NamesEveryChangedColumnAndEveryRowAddedOrRemovedWhole) {
  const AccountSetDump before = Dump();
  EXPECT_THAT(Changes(before, Dump()), IsEmpty());

  Run("UPDATE t_Currency SET FName = 'Dollar', FScale = 4 WHERE FNumber = 'USD'");
  Run("DELETE t_Currency WHERE FNumber = 'JPY'");
  Run("INSERT t_Currency (FCurrencyID, FNumber, FName) VALUES (90, 'EUR', 'Euro')");
  Run("CREATE TABLE t_Extra (FID int NOT NULL, FText varchar(10) NULL)");
  Run("INSERT t_Extra VALUES (1, NULL)");
  const AccountSetDump after = Dump();

  // A bare column name is ignored in every table. The changed row shows only its differing columns
  // after its first one, while removed and added rows show their columns in full.
  EXPECT_THAT(Changes(before, after, {"FModifyTime"}),
              ElementsAre("t_Currency FCurrencyID=2: FName 美元 → Dollar; FScale 2 → 4",
                          "- t_Currency FCurrencyID=3|FNumber=JPY|FName=日元|FExchangeRate=20.85|"
                          "FOperator=/|FFixRate=False|FScale=0|FDeleted=False",
                          "+ t_Currency FCurrencyID=90|FNumber=EUR|FName=Euro|FExchangeRate=1|"
                          "FOperator=*|FFixRate=False|FScale=2|FDeleted=False",
                          "+ table t_Extra", "+ t_Extra FID=1|FText=NULL"));
  // Ignoring columns hides changes of their values but not the loss of a row.
  EXPECT_THAT(Changes(before, after, {"t_Currency.FModifyTime", "FName", "FScale"}),
              testing::Contains(testing::StartsWith("- t_Currency FCurrencyID=3|")));
  // With ".*" a table is left out altogether, even the line that says it was created, and its name
  // matches in any case.
  EXPECT_THAT(Changes(before, after, {"t_currency.*", "t_Extra.*"}), IsEmpty());
}

// FClassID is 1 in both rows and cannot pair old with new, so a change appears as rows removed and
// added. The row with b was not updated, yet it is listed on both sides because it gained the
// column FMore.
TEST_F(AccountSetDumpTest, ShowsRowsThatShareTheirFirstValueWholeAndColumnsAddedAsNone) {
  Run("CREATE TABLE t_Pair (FClassID int NOT NULL, FText varchar(10) NULL)");
  Run("INSERT t_Pair VALUES (1, 'a') INSERT t_Pair VALUES (1, 'b')");
  const AccountSetDump before = Dump();
  Run("UPDATE t_Pair SET FText = 'c' WHERE FText = 'a'");
  Run("ALTER TABLE t_Pair ADD FMore int NULL");

  EXPECT_THAT(Changes(before, Dump()),
              ElementsAre("- t_Pair FClassID=1|FText=a", "- t_Pair FClassID=1|FText=b",
                          "+ t_Pair FClassID=1|FText=b|FMore=NULL",
                          "+ t_Pair FClassID=1|FText=c|FMore=NULL"));
}

}  // namespace
}  // namespace tav::test
