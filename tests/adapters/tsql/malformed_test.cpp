/*
 * Feeds incomplete, unsupported, deeply nested and randomly scrambled batches to the T-SQL
 * adapter. The first two tests pair a batch with the text expected for its failure. The last one
 * mostly ignores what the scrambled batches return and checks that the connection still works
 * afterwards, so it depends on the tables being restored after each round.
 */
#include <random>

#include "adapters/tsql/tsql_fixture.h"

namespace tav::tsql {
namespace {

using MalformedTest = TsqlTest;

std::string Repeated(std::string_view text) { return Join(std::vector(50000, text), ""); }

TEST_F(MalformedTest, NamesWhatItCannotRun) {
  ExpectFailures({
      {"SELECT 'open", "不完整"},
      {"SELECT [open", "不完整"},
      {"SELECT 1 /* open", "*/"},
      {"SELECT 1 +", "不完整"},
      {"BEGIN SELECT 1", "不完整"},
      {"SELECT ?", "0x3F"},
      {"SELECT 1E999", "1E999"},
      {"DECLARE @a varchar(0)", "无效"},
      {"SELECT SOUNDEX('a')", "函数 SOUNDEX"},
      {"DECLARE @a xml", "数据类型 xml"},
      {"SELECT 1 a INTO #T", "SELECT INTO"},
      {"TRUNCATE TABLE T", "TRUNCATE"},
      {"SELECT * FROM other.dbo.T", "other.dbo.T"},
      {"SET ANSI_NULLS OFF", "ANSI_NULLS"},
      {"CREATE VIEW #V AS SELECT 1", "内置数据库不支持 临时的视图或存储过程。"},
  });
}

TEST_F(MalformedTest, RefusesDeepNesting) {
  for (const char* level : {"(", "- ", "1+", "LEN(", "(SELECT ", "CASE ", "* FROM (SELECT "}) {
    ExpectFailures({{"SELECT " + Repeated(level), "嵌套"}});
  }
  // The last batch is a long flat chain of AND rather than a nested one, and it is complete down
  // to its PRINT.
  ExpectFailures({{"IF " + Repeated("NOT "), "嵌套"},
                  {Repeated("BEGIN "), "嵌套"},
                  {Repeated("IF 1=1 "), "嵌套"},
                  {"IF " + Repeated("1=1 AND ") + "1=1 PRINT 1", ""}});
}

// A scrambled batch may drop T, leave #U behind or change rows, so the restore script checks for
// both tables before it refills T.
TEST_F(MalformedTest, SurvivesMangledBatches) {
  const char* restore_tables = R"(
      IF OBJECT_ID('tempdb..#U') IS NOT NULL DROP TABLE #U
      IF OBJECT_ID('T') IS NULL CREATE TABLE T (a int IDENTITY, b varchar(5), c datetime)
      DELETE T INSERT T VALUES ('x', ''))";
  Execute(restore_tables);
  const std::vector<std::string_view> words = Split(
      "DECLARE @v int = 1 , @c CURSOR SELECT TOP 1 @v = MAX ( a ) FROM T t WHERE b LIKE 'x' GROUP "
      "BY c "
      "IF @v IN ( SELECT a FROM T ) UPDATE t SET b = LEFT ( CAST ( a * 1.5 AS char ( 3 ) ) , 2 ) "
      "FROM T t "
      "ELSE INSERT T ( b ) VALUES ( CASE c WHEN NULL THEN 0x1 END ) SET @c = CURSOR FOR SELECT a "
      "FROM T "
      "OPEN @c FETCH @c INTO @v CREATE TABLE #U ( k int PRIMARY KEY DEFAULT 1 ) DROP TABLE #U "
      "EXEC ( 'PRINT' + '(1)' ) SELECT * FROM T UNION SELECT 1 , ISNULL ( NULL , 'y' ) , 2 ORDER "
      "BY 1",
      " ");
  // The unscrambled words must run as a valid batch, otherwise the rounds would start from
  // something already broken.
  ASSERT_THAT(Ask(Join(words, " ")), testing::Not(testing::StartsWith("error")));

  // The fixed seed repeats the same scrambles on every run.
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    std::vector<std::string_view> mangled = words;
    mangled[random() % words.size()] = round % 4 == 0 ? "" : words[random() % words.size()];
    // Adding 1 keeps at least one word. Round 0 both blanks a word and cuts the batch; round 1
    // only swaps a word.
    if (round % 3 == 0) mangled.resize(1 + random() % words.size());
    Ask(Join(mangled, " "));
    Execute(restore_tables);
  }
  // No transaction may be left open, and T must hold just the restored row.
  EXPECT_EQ(Ask("SELECT @@TRANCOUNT, b FROM T"), "0,x");
}

}  // namespace
}  // namespace tav::tsql
