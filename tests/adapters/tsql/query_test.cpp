/*
 * Runs SELECT, UPDATE and DELETE statements over a small set of groups and units and compares the
 * rows, column types or error texts. The fixture fills both tables before each test, and the rows
 * are chosen to hit edge cases. Expected rows are written with commas between columns and
 * semicolons between rows. Batches within one test share their tables, so a later case can depend
 * on what an earlier one changed.
 */
#include "adapters/tsql/tsql_fixture.h"

namespace tav::tsql {
namespace {

class QueryTest : public TsqlTest {
 protected:
  QueryTest() {
    // Group 3 has no units, and unit 4 has neither group nor rate, which gives outer joins
    // something to miss. 'kg' and 'KG ' count as equal, since case and trailing blanks are
    // ignored.
    Execute(R"(
        CREATE TABLE Grp (id int PRIMARY KEY, name varchar(20))
        CREATE TABLE Unit (id int PRIMARY KEY, grp int, name varchar(20), rate decimal(9,2))
        INSERT Grp VALUES (1,'weight'), (2,'Count'), (3,'empty')
        INSERT Unit VALUES (1,1,'kg',0.1), (2,1,'T',0.2), (3,2,'box',12), (4,NULL,'KG ',NULL))");
  }
};

TEST_F(QueryTest, JoinsGroupsAndOrders) {
  // The cross join yields 4 * 3 = 12 rows but three distinct names, as 'kg' and 'KG ' fall
  // together. The rates 0.1 and 0.2 must add up to exactly 0.3. In id=-id the ORDER BY sorts by
  // the new column, so -3 comes first.
  ExpectResults({
      {"SELECT u.name, g.name FROM Unit u LEFT OUTER JOIN Grp g ON g.id=u.grp ORDER BY u.id DESC",
       "KG ,Null;box,Count;T,weight;kg,weight"},
      {"SELECT g.* FROM dbo.Grp g WITH (UPDLOCK), Unit WHERE Unit.grp=g.id AND rate>1", "2,Count"},
      {"SELECT COUNT(*), COUNT(DISTINCT Unit.name) FROM Unit CROSS JOIN Grp", "12,3"},
      {"SELECT grp, SUM(rate), MAX(name) FROM Unit GROUP BY grp HAVING COUNT(*)>1", "1,0.3,T"},
      {"SELECT MIN(id), COUNT(id) FROM Unit WHERE id>9", "Null,0"},
      {"SELECT TOP 2 name+'' FROM Grp ORDER BY 1 DESC", "weight;empty"},
      {"SELECT TOP 1 id=-id FROM Grp ORDER BY id", "-3"},
      {"SELECT COUNT(*) FROM (SELECT DISTINCT LTRIM(name) n FROM Unit) d", "3"},
  });
}

TEST_F(QueryTest, UnitesAndNests) {
  // UNION treats 'B' and 'b ' as one value, and turns '01' into the number 1 when it meets an
  // integer. In the subquery WHERE id=grp, id belongs to the inner Grp while grp comes from the
  // outer Unit.
  ExpectResults({
      {"SELECT 'a' n UNION SELECT 'B' UNION SELECT 'b ' UNION ALL SELECT 'C' ORDER BY n DESC",
       "C;b ;a"},
      {"SELECT '01' UNION SELECT 1 UNION SELECT NULL ORDER BY 1", "Null;1"},
      {"SELECT TOP 1 id FROM Grp UNION ALL SELECT TOP 1 id FROM Unit", "1;1"},
      {"SELECT name FROM Grp g WHERE NOT EXISTS (SELECT * FROM Unit WHERE grp=g.id)", "empty"},
      {"SELECT id FROM Unit WHERE name IN (SELECT 'Kg') ORDER BY id", "1;4"},
      {"SELECT (SELECT name FROM Grp WHERE id=grp) FROM Unit WHERE id>2", "Count;Null"},
      {"SELECT (SELECT MAX(id) FROM Unit WHERE grp=Grp.id) FROM Grp", "2;3;Null"},
  });
}

// Neither table has an index on its text, so SQLite makes one for the join.
TEST_F(QueryTest, JoinsTextsThatDifferInCaseAndTrailingBlanks) {
  Execute("CREATE TABLE #In (name varchar(20)) INSERT #In VALUES ('BOX      '), ('t')");
  // Matching ignores case and trailing blanks, but the output keeps each text as it was stored.
  ExpectResults({
      {"SELECT u.id FROM #In i LEFT JOIN Unit u ON u.name=i.name", "3;2"},
      {"SELECT i.name FROM Unit u LEFT JOIN #In i ON u.name=i.name WHERE u.id>1",
       "t;BOX      ;Null"},
  });
}

TEST_F(QueryTest, ConvertsOnlyTheTextsThatTheOtherConditionsKeep) {
  Execute(
      "CREATE TABLE Profile (k varchar(9), v varchar(9)) INSERT Profile VALUES "
      "('a','x'),('b','2')");
  // Comparing v with the integer id converts v to a number. The 'x' in row 'a' cannot be
  // converted, so k='b' has to exclude that row first; the next check shows the error when nothing
  // does.
  EXPECT_EQ(Ask("SELECT name FROM Grp JOIN Profile ON v=id AND k='b'"), "Count");
  ExpectFailures({{"SELECT 1 FROM Profile WHERE v=2", "'x'"}});
}

TEST_F(QueryTest, RefusesWhatSqlServerRefuses) {
  // Several of these would pass in SQLite itself, such as reading the hidden rowid or using a
  // comparison as a value.
  ExpectFailures({
      {"SELECT name FROM Grp, Unit", "不明确"},
      {"SELECT Grp.id FROM Grp g", "Grp.id"},
      {"SELECT rowid FROM Grp", "rowid"},
      {"SELECT 1 FROM Grp, Grp", "多次"},
      {"SELECT (SELECT id FROM Grp)", "不止一个"},
      {"SELECT 1 WHERE 1 IN (SELECT * FROM Grp)", "一个表达式"},
      {"SELECT 1 UNION SELECT 1, 2", "UNION"},
      {"SELECT * FROM (SELECT id FROM Grp ORDER BY id) d", "TOP"},
      {"SELECT 1 FROM Grp WHERE id", "非布尔"},
      {"SELECT (1=1)", "条件"},
      {"SELECT *", "没有可供选择的表"},
      {"SELECT 1 database", "'database' 附近有语法错误"},
  });
}

TEST_F(QueryTest, KeepsNamesAndTypesThroughViewsJoinsAndAliases) {
  Execute(R"(CREATE TABLE T (flag bit, day datetime, version timestamp, price money, n nvarchar(5))
             INSERT T (flag, day, price, n) VALUES (1, '2024-05-06 07:08:09', 2, 'x'))");
  Execute("CREATE VIEW V AS SELECT flag AS yes, day, version, price, n FROM T WHERE n<>'y'");
  // V has no id column, so the bare id in WHERE can only mean Grp.id. The join condition is true
  // for each pair, which leaves one row for group 1.
  const Recordset result = connection_->Execute(
      "SELECT v.*, Grp.ID, NULL AS nothing FROM Grp LEFT JOIN V v ON 1=1 WHERE id=1");

  using enum AdoType;
  const auto column = [](const char* name, AdoType type) { return testing::FieldsAre(name, type); };
  // The name ID follows the spelling in the query, not the one in the table, and a bare NULL has
  // no type of its own, so it is reported as a variant.
  EXPECT_THAT(result.Fields(),
              testing::ElementsAre(column("yes", kBoolean), column("day", kDBTimeStamp),
                                   column("version", kBinary), column("price", kCurrency),
                                   column("n", kVarWChar), column("ID", kInteger),
                                   column("nothing", kVariant)));
  EXPECT_THAT(result.Current().Values(),
              testing::ElementsAre(Value(true), Value(*ParseDate("2024-05-06 07:08:09")),
                                   Value::Bytes({0, 0, 0, 0, 0, 0, 0, 1}), Value(2.0), Value("x"),
                                   Value(1), Value::Null()));
}

TEST_F(QueryTest, AnUpdateOfManyRowsGivesEachItsOwnValues) {
  Execute(R"(CREATE TABLE Many (id int NOT NULL PRIMARY KEY, n int NOT NULL, word varchar(9))
             DECLARE @id int = 0
             WHILE @id<1000 BEGIN SET @id=@id+1 INSERT Many VALUES (@id,0,'old') END)");
  // The first SELECT lists rows that do not hold the computed values, so only the three skipped
  // ids may appear. Row 4 gets 8 and 'w4'; row 5 gets 10 and Null, as its CASE has no ELSE. In the
  // second update both right sides read the old id: row 1000 becomes id 999 with n 1000, hence
  // n=id+1.
  ExpectResults({
      // Long stretches of rows, with gaps between them.
      {"UPDATE Many SET n=id*2, word=CASE WHEN id%2=0 THEN 'w'+CAST(id AS varchar) END "
       "WHERE id NOT IN (2,700,702) SELECT id,n,word FROM Many WHERE n<>id*2 "
       "OR ISNULL(word,'')<>CASE WHEN id%2=0 THEN 'w'+CAST(id AS varchar) ELSE '' END ORDER BY id",
       "2,0,old;700,0,old;702,0,old"},
      // The key itself, each row taking the place of the one before.
      {"UPDATE Many SET id=id-1, n=id SELECT COUNT(*),MIN(id) FROM Many WHERE n=id+1", "1000,0"},
  });
  // Rows from 900 on produce Null for a NOT NULL column. The statement must fail as a whole,
  // leaving none of the earlier rows at -1.
  ExpectFailures({{"UPDATE Many SET n=CASE WHEN id<900 THEN -1 END", "NULL"}});
  EXPECT_EQ(Ask("SELECT COUNT(*) FROM Many WHERE n<0"), "0");
}

TEST_F(QueryTest, UpdatesAndDeletesThroughJoins) {
  // Units 1 and 2 both lead to group 1, yet 'weight' gains a single '!'. The swap reads the old
  // values on both sides, turning (2, 12) into (12, 2). That moves unit 3 away from group 2, so
  // the final DELETE removes group 1 only, and groups 2 and 3 remain beside unit 4.
  ExpectResults({
      {"UPDATE u SET u.name=g.name FROM Unit u JOIN Grp g ON g.id=u.grp WHERE rate<1 "
       "SELECT COUNT(*) FROM Unit WHERE name='weight'",
       "2"},
      // A row that the join finds twice is updated once; one that it misses is left alone.
      {"UPDATE Grp SET name=g.name+'!' FROM Unit u LEFT JOIN Grp g ON g.id=u.grp "
       "SELECT name FROM Grp",
       "weight!;Count!;empty"},
      {"UPDATE Unit SET rate=grp, grp=rate FROM Grp WHERE Grp.id=grp AND Grp.id=2 "
       "SELECT grp, rate FROM Unit WHERE id=3",
       "12,2"},
      {"DELETE g FROM Grp g JOIN Unit u ON u.grp=g.id DELETE FROM Unit WHERE grp IS NOT NULL "
       "SELECT Grp.id, Unit.id FROM Grp, Unit",
       "2,4;3,4"},
  });
}

}  // namespace
}  // namespace tav::tsql
