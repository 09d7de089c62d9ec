/*
 * Runs whole batches of T-SQL through one connection to a database with a small table T, and
 * compares their results or error messages. ExpectResults and ExpectFailures take pairs of a batch
 * and what is expected of it, run in order; tables, procedures and open transactions last from one
 * pair to the next, so the order of the pairs matters.
 */
#include "adapters/tsql/tsql_fixture.h"

namespace tav::tsql {
namespace {

class BatchTest : public TsqlTest {
 protected:
  BatchTest() { Execute("CREATE TABLE T (id int PRIMARY KEY) INSERT T VALUES (1), (2), (3)"); }
};

TEST_F(BatchTest, ReturnsTheFirstResultAndRunsToTheEnd) {
  EXPECT_TRUE(connection_->Execute("SET NOCOUNT ON; PRINT 'x';").Fields().empty());
  // The answer is the first result, yet the DELETE behind it has run, since the second batch finds
  // a single row. A failure after the first result still fails the batch.
  ExpectResults({{"SELECT 1 SELECT 2 DELETE T WHERE id>1", "1"}, {"SELECT * FROM T", "1"}});
  ExpectFailures({{"SELECT 1 SELECT * FROM Missing", "Missing"}, {" ", "命令文本"}});
}

TEST_F(BatchTest, KeepsVariablesInTheirTypes) {
  // varchar(3) counts bytes: 物 takes two, and 料 no longer fits. A SELECT without rows leaves the
  // variable at 7, while SET from an empty subquery makes it Null. Over several rows the last one
  // wins, here id 1.
  ExpectResults({
      {"DECLARE @a int, @B varchar(3)='物料' SELECT @a, @b", "Null,物"},
      {"DECLARE @a int=7 SELECT @a=id FROM T WHERE id>9 SELECT @a", "7"},
      {"DECLARE @a int=7 SELECT @a=@a+id FROM T WHERE id=2 SELECT @a", "9"},
      {"DECLARE @a int=7 SET @a=(SELECT id FROM T WHERE id>9) SELECT @a", "Null"},
      {"DECLARE @a int, @b bit SELECT @a=id, @b=id FROM T ORDER BY id DESC SELECT @a, @b",
       "1,True"},
  });
  // The last batch is the running sum that gave 7 + 2 = 9 above for a single row; over the whole
  // table it is refused.
  ExpectFailures({
      {"SELECT @a", "@a"},
      {"DECLARE @a int DECLARE @A int", "已声明"},
      {"DECLARE @a int SELECT @a=1, 2", "赋值"},
      {"DECLARE @a int=0 SELECT @a=@a+id FROM T", "不支持"},
  });
}

TEST_F(BatchTest, FollowsTheFlowOfControl) {
  // NULL=1 is unknown and so takes the ELSE. The table Missing may be named in a branch that is
  // not taken, so names are looked up only when a statement runs.
  ExpectResults({
      {"IF NULL=1 SELECT 1; ELSE IF 1=1 BEGIN SELECT 2 END ELSE SELECT 3", "2"},
      {"IF 1=0 SELECT 1 SELECT 2", "2"},
      {"DECLARE @i int=0 WHILE 1=1 BEGIN SET @i=@i+1 IF @i=3 BEGIN SELECT @i RETURN END END", "3"},
      {"IF OBJECT_ID('Missing') IS NOT NULL SELECT nothing FROM Missing ELSE SELECT 0", "0"},
  });
}

TEST_F(BatchTest, WalksACursorAndExecutesTexts) {
  // The cursor yields 1 and 2, so the built texts insert 10 and 20, which the last EXEC reads
  // back. Its id<3 keeps the new rows out of the walk.
  EXPECT_EQ(Ask(R"(
      DECLARE @id int, @sql nvarchar(80), @c CURSOR
      SET @c = CURSOR FOR SELECT id FROM T WHERE id<3
      OPEN @c
      FETCH NEXT FROM @c INTO @id
      WHILE (@@FETCH_STATUS=0) BEGIN
        SET @sql = 'INSERT T' + CHAR(13) + 'VALUES (' + CAST(@id*10 AS varchar) + ')'
        PRINT @sql EXEC(@sql)
        FETCH NEXT FROM @c INTO @id
      END
      CLOSE @c DEALLOCATE @c
      EXEC ('SELECT id FROM T ' + 'WHERE id>3'))"),
            "10;20");
  // The last pair shows that a text run by EXEC does not see the variables of the batch around it.
  ExpectFailures({
      {"DECLARE @c CURSOR OPEN @c", "未分配"},
      {"DECLARE @c CURSOR, @a int SET @c=CURSOR FOR SELECT 1 FETCH @c INTO @a", "未打开"},
      {"DECLARE @c CURSOR, @a int SET @c=CURSOR FOR SELECT 1, 2 OPEN @c FETCH @c INTO @a", "数目"},
      {"DECLARE @a int EXEC('SELECT @a')", "@a"},
  });
}

TEST_F(BatchTest, CallsProcedures) {
  Execute("CREATE PROCEDURE Minus @a int, @b int AS IF @b=0 RETURN; RETURN @a-@b");
  Execute("CREATE PROC Listing AS SELECT MAX(id) FROM T");
  Execute("CREATE PROC Endless AS EXEC Endless");
  // -5 - 2 = -7, with the text '2' converted to the type of the parameter. Named arguments may
  // come in any order: 1 - 9 = -8. A RETURN without a value gives 0.
  ExpectResults({
      {"DECLARE @r int\r\nexec @r=dbo.Minus -5,'2'\r\nSelect @r", "-7"},
      {"DECLARE @r int=9 EXEC @r=Minus @b=@r, @a=1 SELECT @r", "-8"},
      {"DECLARE @r int EXEC @r=Minus 1, 0 SELECT @r", "0"},
      {"Listing", "3"},
      {"DECLARE @r int EXEC @r=sp_getapplock @Resource='x', @LockMode='Exclusive' SELECT @r", "0"},
  });
  ExpectFailures({{"EXEC Minus 1", "参数"},
                  {"EXEC Minus @a=1, @z=2", "参数"},
                  {"EXEC Endless", "嵌套"},
                  {"DROP PROCEDURE Listing EXEC Listing", "找不到"}});
}

TEST_F(BatchTest, NestsTransactionsAndRollsDefinitionsBackToo) {
  // Two BEGINs and one COMMIT leave a count of 1, so nothing is final yet. The ROLLBACK brings
  // back the three rows of T and takes away the table U.
  ExpectResults({
      {"BEGIN TRAN BEGIN TRANSACTION DELETE T CREATE TABLE U (a int) COMMIT SELECT @@TRANCOUNT",
       "1"},
      {"SELECT COUNT(*) FROM U", "0"},
      {"ROLLBACK TRAN SELECT @@TRANCOUNT, COUNT(*), OBJECT_ID('U') FROM T", "0,3,Null"},
  });
  ExpectFailures(
      {{"SELECT COUNT(*) FROM U", "对象名 'U'"}, {"COMMIT", "BEGIN"}, {"ROLLBACK", "BEGIN"}});
}

TEST_F(BatchTest, EndsAtAFailureAndUndoesTheOpenTransaction) {
  // Row 4 was inserted before the transaction and stays, while 5 goes with it. Row 6 is missing
  // too: a batch with a syntax error does not run at all, so the maximum is 4.
  ExpectFailures({
      {"INSERT T VALUES (4) BEGIN TRAN INSERT T VALUES (5) INSERT T VALUES (1) COMMIT", "重复键"},
      {"INSERT T VALUES (6) SELECT FROM", "FROM"},
  });
  EXPECT_EQ(Ask("SELECT @@TRANCOUNT, MAX(id) FROM T"), "0,4");
}

}  // namespace
}  // namespace tav::tsql
