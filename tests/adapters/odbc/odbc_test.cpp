/*
 * Runs the ODBC adapter through a real driver manager against two drivers. An SQLite driver with a
 * database file in a temporary folder shows how column types, long values and sessions come
 * through. A scripted driver, whose batches are lists of the results to give, plays the failures
 * of a server. Both fixtures connect before each test, and the tests speak to the driver through
 * Execute alone, so they see what a caller sees: a Recordset or an Error.
 */
#include <clocale>
#include <string>

#include <gmock/gmock.h>

#include "adapters/odbc/odbc_database.h"
#include "common/text.h"
#include "support/errors.h"
#include "support/temp_folder.h"

namespace tav::odbc {
namespace {

using test::ThrowsError;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StrEq;
using testing::ThrowsMessage;

class OdbcTest : public testing::Test {
 protected:
  // This driver has no wide calls, so the driver manager hands it text in the locale's encoding.
  static void SetUpTestSuite() { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }

  // The order matters: the database text needs the folder's path, and the connection needs the
  // database. Destruction runs the other way, so the connection closes before its folder goes.
  test::TempFolder folder_;
  OdbcDatabase database_{Concat("Driver=" SQLITE_DRIVER ";Database=", folder_.Path("books.db"))};
  std::unique_ptr<Connection> connection_ = database_.Connect();
};

TEST_F(OdbcTest, ColumnsComeTypedAsTheEmbeddedDatabaseTypesThem) {
  // A statement that returns no rows still gives a Recordset, one without fields.
  EXPECT_TRUE(connection_
                  ->Execute("CREATE TABLE t(b bit, i int, l bigint, f float, d datetime,"
                            " s varchar(20), 版本 varbinary(8))")
                  .Fields()
                  .empty());
  // 13800138000 does not fit in 32 bits, so it shows that bigint is not narrowed. The doubled
  // quote stands for a single one, and the zero bytes of the last value must not end it early.
  connection_->Execute(
      "INSERT INTO t VALUES (1, -7, 13800138000, 0.1, '2024-05-06 07:08:09', '甲é''x',"
      " x'00000000000007D1'), (NULL, NULL, NULL, NULL, NULL, NULL, NULL)");

  Recordset rows = connection_->Execute("SELECT * FROM t");

  ASSERT_EQ(rows.RecordCount(), 2);
  const auto values = rows.Current().Values();
  EXPECT_THAT(std::vector(values.begin(), values.end()),
              ElementsAre(Value(true), Value(-7), Value(13800138000), Value(0.1),
                          Value(*ParseDate("2024-5-6 7:08:09")), Value("甲é'x"),
                          Value::Bytes({0, 0, 0, 0, 0, 0, 7, '\xD1'})));
  std::vector<AdoType> types;
  for (const Column& field : rows.Fields()) types.push_back(field.type);
  EXPECT_THAT(types,
              ElementsAre(AdoType::kBoolean, AdoType::kInteger, AdoType::kBigInt, AdoType::kDouble,
                          AdoType::kDBTimeStamp, AdoType::kVarChar, AdoType::kBinary));
  EXPECT_EQ(rows.Fields()[6].name, "版本");
  // In the second row a NULL stays a null whatever the type of its column.
  rows.MoveNext();
  for (const Value& value : rows.Current().Values()) EXPECT_TRUE(value.IsNull());
}

TEST_F(OdbcTest, LongValuesComeWholeWhereverTheirPiecesEnd) {
  connection_->Execute("CREATE TABLE t(s text, b blob)");
  // The sizes lie on and around multiples of 8192. Each character takes three bytes in UTF-8 and
  // two in UTF-16, so pieces of text and of bytes end in different places. The patterns repeat
  // after 997 and 251, which do not divide 8192, so a piece lost or read twice changes the value.
  for (const std::size_t size : {0, 8190, 8191, 8192, 8193, 16382, 16384, 300000}) {
    std::string text;
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
      AppendChar(text, static_cast<char32_t>(U'一' + i % 997));
      bytes += static_cast<char>(i % 251);
    }
    connection_->Execute("DELETE FROM t");
    connection_->Execute(Concat("INSERT INTO t VALUES ('", text, "', x'", ToHex(bytes), "')"));

    const Recordset row = connection_->Execute("SELECT s, b FROM t");

    EXPECT_TRUE(row["s"] == Value(text)) << size;
    EXPECT_TRUE(row["b"] == Value::Bytes(bytes)) << size;
  }
}

TEST_F(OdbcTest, AConnectionIsOneSessionAndOutlivesItsErrors) {
  connection_->Execute("CREATE TEMP TABLE ids(id int)");
  // A temporary table belongs to the session that made it. A second connection must not find it,
  // while the first still does after two failed statements; the table is empty, hence Eof.
  const auto select = [](Connection& session) { return session.Execute("SELECT id FROM ids"); };

  EXPECT_THAT([&] { select(*database_.Connect()); }, ThrowsMessage<Error>(HasSubstr("ids")));
  EXPECT_THROW(connection_->Execute("SELECT nothing"), Error);
  EXPECT_THROW(connection_->Execute(" "), Error);
  EXPECT_TRUE(select(*connection_).Eof());
}

TEST(OdbcConnectTest, AWrongConnectionTextIsExplainedWithoutItsPassword) {
  // The password must stay out of the message even where the text is malformed: with no semicolon
  // before it, with spaces around the equals sign, or in braces with an escaped }} inside.
  for (const char* text : {"Driver=NoSuchDriver;PWD=s3cret", "Driver=Typo pwd = s3cret;UID=me",
                           "Driver=Typo Password={s3cret}}x}", "DSN=nowhere;PWD=s3cret", "", "?"}) {
    EXPECT_THAT(
        [&] { OdbcDatabase(text).Connect(); },
        ThrowsMessage<Error>(AllOf(HasSubstr("无法连接数据库："), Not(HasSubstr("s3cret")))))
        << text;
  }
}

class OdbcServerFailureTest : public testing::Test {
 protected:
  // Puts the call off, so that the matcher runs it and catches what it throws. The script is kept
  // as a pointer, which suits the string literals passed here.
  auto Running(const char* script) {
    return [this, script] { connection_->Execute(script); };
  }

  // The OdbcDatabase is a temporary, gone once this line is done, so a connection must not depend
  // on it.
  std::unique_ptr<Connection> connection_ = OdbcDatabase("Driver=" SCRIPTED_DRIVER).Connect();
};

TEST_F(OdbcServerFailureTest, AnErrorLateInABatchIsRaisedWithItsNumber) {
  // Errors after the first result surface only if Execute goes through the rest of the batch. A
  // remark with state 23000 is raised although the driver reports success, while 01000 passes. The
  // exact text shows that the bracketed prefixes are removed and that the diagnostic, given twice,
  // appears once.
  EXPECT_THAT(Running("count count fail:22001"), ThrowsError(errors::kValueTooLong));
  EXPECT_THAT(Running("count fail:42S02 count"), ThrowsError(errors::kNoSuchTable));
  EXPECT_THAT(Running("count info:23000"), ThrowsMessage<Error>(StrEq("scripted info:23000")));
  EXPECT_NO_THROW(connection_->Execute("count info:01000 count"));
}

TEST_F(OdbcServerFailureTest, TheSessionAbortsOnErrorsAndAFailureRollsBack) {
  EXPECT_THAT(Running("fail:42000"), ThrowsError(errors::kStatementFailed));
  // The driver answers "history" with the earlier batches, joined by "|". The rollback comes right
  // after the failed batch and is sent as a batch of its own.
  EXPECT_THAT(Running("history"),
              ThrowsMessage<Error>(AllOf(testing::StartsWith("SET XACT_ABORT ON"),
                                         HasSubstr("|fail:42000|IF @@TRANCOUNT>0 ROLLBACK"))));
}

TEST_F(OdbcServerFailureTest, ADecimalBecomesTheNearestDoubleWhateverTheDriverMakesOfIt) {
  // Asked for a double, the driver gives the one just above 0.3; asked for text, it gives the
  // digits. Equality with 0.3 thus holds only if the value is read as text and converted here.
  const Recordset result = connection_->Execute("decimal:0.3");
  EXPECT_EQ(result.Fields()[0].type, AdoType::kNumeric);
  EXPECT_EQ(result["n"], Value(0.3));
}

TEST_F(OdbcServerFailureTest, ALostConnectionFailsEveryLaterBatch) {
  EXPECT_THAT(Running("count fail:08S01"), ThrowsError(errors::kUnspecified));
  // The script asks for a plain count, but the driver keeps the loss on its connection handle. A
  // silent reconnect would make this batch succeed.
  EXPECT_THAT(Running("count"), ThrowsError(errors::kUnspecified));
}

}  // namespace
}  // namespace tav::odbc
