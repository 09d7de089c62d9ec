/*
 * Checks that running a batch again, or one of the same shape, gives results that fit its own
 * literals and the current schema, and that large joins stay fast. Cases run in order on one
 * connection, so an earlier batch could influence a later one. The schema test makes its changes
 * through a second connection to the same database.
 */
#include <chrono>

#include "adapters/tsql/tsql_fixture.h"

namespace tav::tsql {
namespace {

using PlanTest = TsqlTest;

TEST_F(PlanTest, TellsApartBatchesThatDifferOnlyInTheirLiterals) {
  Execute("CREATE TABLE T (a varchar(9), b int) INSERT T VALUES ('05', 1), ('1', 0)");
  // A literal can decide more than a value: 7 or 7.0 picks integer or decimal division, ORDER BY 1
  // or 2 picks the sort column, and varchar(1) or varchar(2) sets a length. Against a=5 the stored
  // '05' is compared as a number and matches, while a='5' compares text and finds nothing.
  ExpectResults({
      {"SELECT 1+2", "3"},
      {"SELECT '1'+'2'", "12"},
      {"SELECT 1+NULL", "Null"},
      {"SELECT 7/2", "3"},
      {"SELECT 7.0/2", "3.5"},
      {"SELECT 3000000001/2", "1500000000"},
      {"SELECT b FROM T WHERE a='5'", ""},
      {"SELECT b FROM T WHERE a=5", "1"},
      {"SELECT TOP 1 a, b FROM T ORDER BY 1", "05,1"},
      {"SELECT TOP 2 a, b FROM T ORDER BY 2", "1,0;05,1"},
      {"SELECT CAST('abc' AS varchar(1))", "a"},
      {"SELECT CAST('abc' AS varchar(2))", "ab"},
      {"SELECT 1 WHERE 1 IS NULL", ""},
      {"CREATE TABLE #D (k int, a int DEFAULT 1) INSERT #D (k) VALUES (0) SELECT a FROM #D DROP "
       "TABLE #D",
       "1"},
      {"CREATE TABLE #D (k int, a int DEFAULT 2) INSERT #D (k) VALUES (0) SELECT a FROM #D DROP "
       "TABLE #D",
       "2"},
  });
  ExpectFailures({{"SELECT 1 WHERE 1 IS 5", "'5'"}});
}

TEST_F(PlanTest, FollowsTheChangesOfAnotherConnection) {
  const std::unique_ptr<Connection> other = database_->Connect();
  other->Execute("CREATE TABLE T (id int IDENTITY, a int)");
  const char* insert_and_select = "INSERT T (a) VALUES (7) SELECT TOP 1 * FROM T ORDER BY id DESC";
  EXPECT_EQ(Ask(insert_and_select), "1,7");
  other->Execute("ALTER TABLE T ADD b bit DEFAULT 1");
  EXPECT_EQ(Ask(insert_and_select), "2,7,True");

  other->Execute("CREATE VIEW V AS SELECT 1 AS n");
  EXPECT_EQ(Ask("SELECT * FROM V"), "1");
  // The new view has the same name and column as the old one, so only the value 2 shows that its
  // new definition is in use.
  other->Execute("DROP VIEW V");
  other->Execute("CREATE VIEW V AS SELECT 2 AS n");
  EXPECT_EQ(Ask("SELECT * FROM V"), "2");

  // The row inserted before b was added keeps Null, because the default applies to later inserts.
  EXPECT_EQ(Ask("SELECT TOP 1 * FROM T"), "1,7,Null");
  other->Execute("ALTER TABLE T ADD c int");
  EXPECT_EQ(Ask("BEGIN TRAN"), "");
  EXPECT_EQ(Ask("SELECT TOP 1 * FROM T"), "1,7,Null,Null");
  EXPECT_EQ(Ask("COMMIT SELECT @@TRANCOUNT"), "0");
}

// Linear, these take a few seconds in a slow build on a loaded machine; quadratic, many minutes in
// any build.
TEST_F(PlanTest, JoinsLargeTablesInLinearTime) {
  // The loop doubles the table from one row until it reaches 60000, giving 2^16 = 65536 rows. The
  // staged codes differ from the item codes in case and by a trailing blank, so a plain exact
  // comparison would match none of them.
  Execute(R"(
      CREATE TABLE Item (id int IDENTITY PRIMARY KEY, class int, code varchar(20))
      CREATE INDEX ix_Class ON Item (class, code)
      CREATE TABLE #Staged (code varchar(20), id int)
      INSERT Item VALUES (4, 'a')
      WHILE (SELECT COUNT(*) FROM Item)<60000 INSERT Item SELECT 4, '' FROM Item
      UPDATE Item SET code='c'+CAST(id AS varchar)
      INSERT #Staged (code) SELECT REPLACE(code,'c','C')+' ' FROM Item)");

  const auto start = std::chrono::steady_clock::now();
  // COUNT(id) skips Null, so 65536 means that each staged row found its item. The last batch makes
  // 20000 separate lookups, each searching for the code after the id just found.
  ExpectResults({
      {"UPDATE s SET s.id=i.id FROM #Staged s JOIN Item i ON s.code=i.code AND i.class=4 "
       "SELECT COUNT(id) FROM #Staged",
       "65536"},
      {"SELECT COUNT(*) FROM Item i JOIN #Staged s ON s.id=i.id WHERE i.class=4", "65536"},
      {"DECLARE @n int=0 WHILE @n<20000 "
       "SELECT @n=id FROM Item WHERE class='4' AND code='C'+CAST(@n+1 AS varchar) SELECT @n",
       "20000"},
  });
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

}  // namespace
}  // namespace tav::tsql
