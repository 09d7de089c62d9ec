/*
 * Checks what tables do with the values written to them: length limits, conversion to the column
 * type, keys, identity numbers and row versions, and also how tables are altered and described in
 * the system tables. Tests create their own tables, run batches in order and then read the rows
 * back. Where a write must fail, they look at the error text or code, and some read the table
 * again to see that nothing changed.
 */
#include "adapters/tsql/tsql_fixture.h"
#include "support/errors.h"

namespace tav::tsql {
namespace {

using test::ThrowsError;
using TableTest = TsqlTest;

TEST_F(TableTest, RefusesAValueThatIsTooLongInCodePageBytes) {
  Execute("CREATE TABLE T (v varchar(4), n nvarchar(2), b varbinary(1))");
  // Each Chinese character takes two bytes in varchar, so '物料' just fills varchar(4) and '物料a'
  // needs five. nvarchar(2) counts characters instead. Surplus trailing blanks are cut without an
  // error, which is why 'abcd   ' fits.
  EXPECT_EQ(Ask("INSERT T VALUES ('物料', '物料', 0x01), ('abcd   ', '', 0x) SELECT * FROM T"),
            "物料,物料,0x01;abcd,,0x");
  for (const char* sql :
       {"INSERT T (v) VALUES ('物料a')", "INSERT T (n) VALUES ('abc')",
        "INSERT T (b) VALUES (0x0102)", "INSERT T (v) SELECT 12345", "UPDATE T SET v=v+'x'"}) {
    EXPECT_THAT([&] { Execute(sql); }, ThrowsError(errors::kValueTooLong)) << sql;
  }
  ExpectFailures({{"UPDATE T SET v='abcde'", "表 T，列 v"}});
}

TEST_F(TableTest, StoresValuesInTheTypesOfTheirColumns) {
  Execute("CREATE TABLE T (i int, d decimal(28,10), day datetime, flag bit, v varchar(9))");
  // An empty text becomes 1900-01-01 as a date. With ten decimals, 0.00000000005 rounds up to
  // 0.0000000001. The zero character is passed on its own because it would end a C string literal
  // early; it must survive storage as the second of three characters.
  ExpectResults({
      {"INSERT T VALUES ('7', '1.5', '', 'True', 12) SELECT * FROM T", "7,1.5,1900-01-01,True,12"},
      {"UPDATE T SET d=12345.6789012345 SELECT d FROM T", "12345.6789012345"},
      {"UPDATE T SET d=999999999999999 SELECT d FROM T", "999999999999999"},
      {"UPDATE T SET d=0.00000000005 SELECT d FROM T", "0.0000000001"},
      {"UPDATE T SET day=NULL WHERE YEAR(day)<=1900 SELECT day FROM T", "Null"},
      {Concat("UPDATE T SET v='a", '\0', "b' SELECT LEN(v), CHARINDEX(CHAR(0),v) FROM T"), "3,2"},
  });
  // decimal(28,10) leaves 18 digits before the point, and 1E18 needs 19.
  ExpectFailures({{"UPDATE T SET i='x'", "列 i"},
                  {"UPDATE T SET day='soon'", "soon"},
                  {"UPDATE T SET d=1E18", "溢出"},
                  {"INSERT T (i, v) VALUES (1)", "数目"},
                  {"INSERT T (i, I) VALUES (1, 2)", "多次"},
                  {"INSERT T (z) VALUES (1)", "'z'"}});
}

TEST_F(TableTest, EnforcesKeysAndChangesNothingOnAFailure) {
  Execute(R"(
      CREATE TABLE T (id int NOT NULL DEFAULT 0, code varchar(9) UNIQUE,
                      mask binary(2) NOT NULL DEFAULT ((0)), made datetime DEFAULT (''),
                      CONSTRAINT PK_T PRIMARY KEY NONCLUSTERED (id) ON [PRIMARY]) ON [PRIMARY]
      INSERT T (code) VALUES ('a'))");
  // In the first two batches the row with 'b' is valid and the second row breaks a key: 'A '
  // equals the stored 'a', and id 0 is already taken by the default. The valid row must be undone
  // as well, so the SELECT below finds only the original row.
  ExpectFailures({
      {"INSERT T (id, code) VALUES (1, 'b'), (2, 'A ')",
       "不能插入重复键。(UNIQUE constraint failed: T.code)"},
      {"INSERT T (id, code) VALUES (1, 'b'), (0, 'c')", "重复键"},
      {"INSERT T (id, code) VALUES (NULL, 'b')", "NULL"},
      {"UPDATE T SET mask=NULL", "NULL"},
  });
  EXPECT_EQ(Ask("SELECT id, code, mask, made FROM T"), "0,a,0x0000,1900-01-01");
}

TEST_F(TableTest, NumbersIdentitiesInTheOrderOfTheSelect) {
  Execute("CREATE TABLE T (id int IDENTITY(10,5) PRIMARY KEY, v varchar(9))");
  // Numbers follow the sorted SELECT, so 'c' gets 10 and 'b' gets 15. Deleting rows does not reset
  // the counter, and the next insert gets 20. Explicit ids raise it to 100 but the later 1 does
  // not lower it, giving 105. Dropping and recreating the table starts again.
  ExpectResults({
      {"INSERT T SELECT 'b' UNION SELECT 'c' ORDER BY 1 DESC SELECT * FROM T", "10,c;15,b"},
      {"DELETE T INSERT T VALUES ('d') SELECT id FROM T", "20"},
      {"SET IDENTITY_INSERT T ON INSERT T (id) VALUES (100), (1) SET IDENTITY_INSERT T OFF "
       "INSERT T VALUES ('e') SELECT MAX(id) FROM T",
       "105"},
      {"DROP TABLE T CREATE TABLE T (id int IDENTITY, v int) INSERT T VALUES (0) SELECT id FROM T",
       "1"},
  });
  ExpectFailures(
      {{"INSERT T (id) VALUES (7)", "IDENTITY_INSERT"}, {"UPDATE T SET id=7", "标识列"}});
}

TEST_F(TableTest, RaisesTheRowVersionOnEveryWriteOfEveryConnection) {
  Execute("CREATE TABLE A (id int, version timestamp) CREATE TABLE B (id int, version rowversion)");
  EXPECT_EQ(Ask("SELECT ISNULL(MAX(version),0) FROM A"), "0x0000000000000000");
  Execute("INSERT A (id) VALUES (1), (2)");
  database_->Connect()->Execute("INSERT B (id) VALUES (1)");
  // One counter serves all tables and connections: the two rows of A took 1 and 2, the row of B
  // took 3, and this update takes 4 even though id keeps its value. Row 2 still holds version 2
  // and is filtered out.
  EXPECT_EQ(Ask("UPDATE A SET id=id WHERE id=1 SELECT * FROM A WHERE version>0x0000000000000002"),
            "1,0x0000000000000004");
  ExpectFailures({{"UPDATE A SET version=0x01", "时间戳"}});
}

TEST_F(TableTest, AddsColumnsToRowsThatExist) {
  Execute("CREATE TABLE T (id int) INSERT T VALUES (1)");
  // The existing row receives the default only for the NOT NULL column a; the nullable b stays
  // Null. The row inserted afterwards gets both defaults. The index and the insert use the new
  // columns within the same batch.
  EXPECT_EQ(Ask("ALTER TABLE T ADD a int NOT NULL DEFAULT(-1), b varchar(3) DEFAULT 'x' "
                "CREATE INDEX ix ON T (a) INSERT T (id) VALUES (2) SELECT * FROM T ORDER BY id"),
            "1,-1,Null;2,-1,x");
  // Without a default there is no value for the rows already in T, so the column is refused, and
  // the next case confirms that c was not added.
  ExpectFailures({{"ALTER TABLE T ADD c int NOT NULL", "非空表"},
                  {"SELECT c FROM T", "'c'"},
                  {"ALTER TABLE T ADD A int", "多次"},
                  {"CREATE TABLE t (x int)", "已存在"},
                  {"CREATE INDEX other ON T (z)", "'z'"},
                  {"DROP VIEW T", "无效"}});
}

TEST_F(TableTest, DescribesItsObjectsInTheSystemTables) {
  Execute("CREATE TABLE T (a int, b bit) CREATE TABLE ##Imp (c int)");
  Execute("CREATE VIEW V AS SELECT b FROM T");
  // ##Imp belongs to tempdb, so it is missing from the plain system tables and is found only
  // through the tempdb prefix; T in turn is not found there. Once ##Imp and V are dropped, the two
  // columns of T are all that remain.
  ExpectResults({
      {"SELECT name, xtype, OBJECTPROPERTY(id, N'IsUserTable') FROM SYSOBJECTS ORDER BY name",
       "T,U,1;V,V,0"},
      {"SELECT name FROM sysobjects WHERE id=OBJECT_ID('[dbo].[t]') AND type='u'", "T"},
      {"SELECT c.name FROM syscolumns c JOIN sysobjects o ON o.id=c.id ORDER BY o.name, colid",
       "a;b;b"},
      {"SELECT [Name] FROM tempdb..syscolumns WHERE id=OBJECT_ID('tempdb..##imp')", "c"},
      {"SELECT OBJECT_ID('##Imp'), OBJECT_ID('tempdb..T'), OBJECT_ID('none')", "Null,Null,Null"},
      {"DROP TABLE ##Imp DROP VIEW V SELECT OBJECT_ID('tempdb..##Imp'), COUNT(*) FROM syscolumns",
       "Null,2"},
  });
  ExpectFailures({{"DELETE sysobjects", "系统表"}, {"CREATE VIEW W AS SELECT * FROM W", "嵌套"}});
  EXPECT_THAT([&] { Execute("SELECT * FROM V"); }, ThrowsError(errors::kNoSuchTable));
}

}  // namespace
}  // namespace tav::tsql
