/*
 * Evaluates single expressions through SELECT and compares them, as text, with what SQL Server's
 * rules give. The cases cover literals, arithmetic, comparison, patterns, text functions and
 * conversions, with the weight on types, rounding, blanks and NULL. ExpectTruth is for conditions,
 * which cannot be selected as values.
 */
#include "adapters/tsql/tsql_fixture.h"

namespace tav::tsql {
namespace {

class ExpressionTest : public TsqlTest {
 protected:
  // Asks for the condition and then for its negation; what satisfies neither is unknown. The
  // brackets make NOT apply to the whole condition, even one that contains OR.
  void ExpectTruth(const char* truth, std::initializer_list<const char*> conditions) {
    for (const char* condition : conditions) {
      EXPECT_EQ(Ask(Concat("SELECT CASE WHEN ", condition, " THEN 'true' WHEN NOT (", condition,
                           ") THEN 'false' ELSE 'unknown' END")),
                truth)
          << condition;
    }
  }
};

TEST_F(ExpressionTest, ReadsLiteralsNamesAndComments) {
  // An odd number of hex digits gets a zero in front. The line comment ends at the carriage
  // return, so 3 counts but 2 does not; block comments nest, and a quote inside one opens no text.
  // In a bracketed name ]] stands for one ], and case does not matter.
  ExpectResults({
      {"SELECT 'O''Neil', N'物料', '', NULL", "O'Neil,物料,,Null"},
      {"SELECT 0x0aFF, 0xABC, 0x", "0x0AFF,0x0ABC,0x"},
      {"SELECT -5, 1.50, .5, 1E3, -2.5e-2, 13800138000", "-5,1.5,0.5,1000,-0.025,13800138000"},
      {"SELECT 1 -- ,2\r,3 /* a /* nested */ 'b */ ,'--/*'", "1,3,--/*"},
      {"SELECT [a ]]\"b] FROM (SELECT 7 AS [A ]]\"B]) [select]", "7"},
  });
}

TEST_F(ExpressionTest, Calculates) {
  // Whole numbers divide towards zero, so -7/2 is -3. + and & rank equally and go from left to
  // right: 1+2&2 is 3&2 = 2. A number beside a text turns the text into a number, and a CASE with
  // an int branch turns '07' into 7 even when the text is the branch taken.
  ExpectResults({
      {"SELECT 1+2*3, (1+2)*3, 5-1-1, 5 - -1, -(2-3)", "7,9,3,6,1"},
      {"SELECT 7/2, -7/2, 7.0/2, 7%4, 6&3, 6|1, 1+2&2", "3,-3,3.5,3,2,7,2"},
      {"SELECT 0.1+0.2, 1.1*3, 1+NULL", "0.3,3.3,Null"},
      {"SELECT 100.1-100, -1000000.1+1000000, 1000000-999999.999999999, 0.5-(-1), 0.5-NULL",
       "0.1,-0.1,0.000000001,1.5,Null"},
      {"SELECT '1'+'2', '1'+2, 'a'+NULL, 'a'+'b'+N'c'", "12,3,Null,abc"},
      {"SELECT CASE 'b ' WHEN 'A' THEN 1 WHEN 'B' THEN 2 END, CASE WHEN 1=0 THEN 1 END", "2,Null"},
      {"SELECT CASE WHEN 1=1 THEN '07' ELSE 1 END", "7"},
  });
  ExpectFailures({{"SELECT 1/0", "零"},
                  {"SELECT 1%0", "零"},
                  {"SELECT 'a'+1", "'a'"},
                  {"SELECT 'a'-'b'", "运算符 -"},
                  {"SELECT -'1'", "运算符 -"}});
}

TEST_F(ExpressionTest, ComparesAsSqlServerDoes) {
  // '10' is above 9 as a number but below '9' as a text. Trailing blanks and case do not count,
  // and AND binds tighter than OR.
  ExpectTruth("true",
              {"'abc'='ABC  '", "''='  '", "'a'<'B'", "'005'=5", "''=0", "'10'>9", "'10'<'9'",
               "1=1.0", "'b' IN ('A','B')", "2 IN ('1','02')", "NULL IS NULL", "1=1 OR 1=0 AND 1=0",
               "0x01<0x02", "1!=2", "CAST('2024-05-06' AS datetime)='2024/5/6 00:00:00'"});
  // A match settles IN whatever else the list holds, so 1 NOT IN (1,NULL) is false; without a
  // match, the NULL makes it unknown.
  ExpectTruth("false", {"' a'='a'", "'a'+CHAR(0)+'b'='a'", "NOT 1=1 AND 1=1", "1 NOT IN (1,NULL)"});
  ExpectTruth("unknown", {"NULL=NULL", "1 NOT IN (2,NULL)", "NULL LIKE '%'"});
}

TEST_F(ExpressionTest, MatchesPatterns) {
  // A trailing blank in the text is overlooked, but one in the pattern has to be matched, as 'a'
  // LIKE 'a ' shows below. The star is an ordinary character, and [%] means a percent sign.
  ExpectTruth("true",
              {"'*x' LIKE '*%'", "'Abc ' LIKE 'a_C'", "'物料' LIKE '_料'", "'' LIKE '%'",
               "'P12' LIKE 'p[0-9]%'", "'a%' LIKE 'a[%]'", "'abab' LIKE '%ab'", "12 LIKE '1_'"});
  ExpectTruth("false",
              {"'x*' LIKE '*%'", "'a' LIKE 'a '", "'12' LIKE '%[^0-9]%'", "'a' LIKE '[a'"});
}

TEST_F(ExpressionTest, HasTheFunctionsOfTexts) {
  // LEN drops trailing blanks but counts the leading one: 1 + 2 = 3. SUBSTRING from 0 for 2 covers
  // places 0 and 1, of which only the first character exists. REPLICATE stops at 8000, and ISNULL
  // converts to the type of its first argument, so '02' becomes 2.
  ExpectResults({
      {"SELECT LEN(' 物料  '), LEN(123), LEN(NULL)", "3,3,Null"},
      {"SELECT LEFT('物料a',2), RIGHT('物料a',2), RIGHT('a',5), RIGHT('000'+CAST(7 AS varchar),3)",
       "物料,料a,a,007"},
      {"SELECT SUBSTRING('abcd',2,2), SUBSTRING('abcd',0,2), SUBSTRING('abcd',9,1)", "bc,a,"},
      {"SELECT '<'+LTRIM(RTRIM('  a b '))+'>'", "<a b>"},
      {"SELECT CHARINDEX('B','物ab'), CHARINDEX('x','ab'), CHARINDEX('','ab')", "3,0,0"},
      {"SELECT REPLACE('aXbx','x','--'), REPLACE('ab','','c')", "a--b--,ab"},
      {"SELECT CHARINDEX(CHAR(0),'a'+CHAR(0)+'b'), REPLACE('a'+CHAR(0)+'b',CHAR(0),'')", "2,ab"},
      {"SELECT REPLICATE('ab',2), REPLICATE('a',-1), LEN(REPLICATE('a',2000000000))",
       "abab,Null,8000"},
      {"SELECT QUOTENAME('a]b'), YEAR('2024-05-06'), YEAR('')", "[a]]b],2024,1900"},
      {"SELECT ISNULL(NULL,'a'), ISNULL(1,'2'), ISNULL(CAST(NULL AS int),'02')", "a,1,2"},
  });
  ExpectFailures({{"SELECT LEFT('a',-1)", "长度参数"}, {"SELECT LEN('a','b')", "LEN"}});
}

TEST_F(ExpressionTest, Converts) {
  // A cast to int cuts -2.9 to -2, while decimal rounds halves away from zero, -2.5 to -3. Lengths
  // count bytes for varchar and characters for nvarchar. In a binary a number is filled up on the
  // left, 258 giving 000102, and a text on the right. As a datetime, 1.5 is a day and a half after
  // the start of 1900.
  ExpectResults({
      {"SELECT CAST(' 12 ' AS int), CAST('' AS int), CAST(-2.9 AS int), CAST(0x0100 AS int)",
       "12,0,-2,256"},
      {"SELECT CAST(2 AS bit), CAST('false' AS bit), CAST(0.1 AS bit)", "True,False,True"},
      {"SELECT CAST(1.005 AS decimal(9,2)), CAST(-2.5 AS decimal), CAST('1.23456' AS money)",
       "1.01,-3,1.2346"},
      {"SELECT CAST(CAST(1.5 AS decimal(9,3)) AS varchar), CAST(CAST(1 AS bit) AS varchar)",
       "1.500,1"},
      {"SELECT CAST('物料' AS varchar(3)), CAST('物料a' AS nvarchar(2)), CAST('a' AS char(3))+'|'",
       "物,物料,a  |"},
      {"SELECT CAST('' AS datetime), CAST('20240506' AS datetime), CAST(1.5 AS datetime)",
       "1900-01-01,2024-05-06,1900-01-02 12:00:00"},
      {"SELECT CAST(258 AS binary(3)), CAST(1 AS varbinary), CAST('中' AS binary(3))",
       "0x000102,0x00000001,0xD6D000"},
      {"SELECT CONVERT(varbinary(7200), REPLICATE(CHAR(255),3)), CAST(0x010203 AS varbinary(2))",
       "0xFFFFFF,0x0102"},
  });
  // The text '1.5' is refused as an int, though a number would be cut. An empty text is 0 as an
  // int but no decimal. 99.995 rounds to 100.00, which needs five digits where four are allowed.
  ExpectFailures({
      {"SELECT CAST('1.5' AS int)", "'1.5'"},
      {"SELECT CAST('' AS decimal)", "decimal"},
      {"SELECT CAST('2023-02-29' AS datetime)", "2023-02-29"},
      {"SELECT CAST('1752-12-31' AS datetime)", "1752"},
      {"SELECT CAST(2147483648 AS int)", "将值 2147483648 转换为数据类型 int 时出现算术溢出错误。"},
      {"SELECT CAST(99.995 AS decimal(4,2))", "溢出"},
      {"SELECT CAST(1E300 AS bigint)", "溢出"},
  });
}

}  // namespace
}  // namespace tav::tsql
