/*
 * Checks how account sets are made and what the sample books contain. The first tests create files
 * or fill empty databases while something goes wrong, such as a failed sync, a failed statement or
 * a file that appears meanwhile, and expect either a whole account set or no trace of one. The
 * later tests query the finished sample for rules that its records must keep, mostly with queries
 * that return the rows breaking a rule and so should return none.
 */
#include "host/account_set.h"

#include <sstream>

#include <gmock/gmock.h>

#include "adapters/tsql/embedded_database.h"
#include "host/observed_database.h"
#include "host/suite.h"
#include "support/errors.h"
#include "support/power_cut.h"
#include "support/suite_fixture.h"

namespace tav::host {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class NewAccountSet : public testing::Test, public test::TestPlatform {
 protected:
  std::unique_ptr<Database> EmptyDatabase() {
    return tsql::EmbeddedDatabase::Create(folder.Path("empty.db"), code_page);
  }
  // Counts user tables, views and stored procedures, so 0 means that the schema is gone too and
  // not just its rows.
  static std::int32_t ObjectCount(Database& database) {
    return database.Connect()
        ->Execute("SELECT name FROM sysobjects WHERE type IN ('U', 'V', 'P')")
        .RecordCount();
  }
};

TEST_F(NewAccountSet, IsOneFileAndNeverReplacesOne) {
  InitAccountSetFile(folder.Path("books.db"), code_page);
  const std::string made = folder.Read("books.db");
  // Asks for the sample, whose content would differ, so that the comparison of the bytes below
  // would notice a replaced file.
  EXPECT_THROW(InitAccountSetFile(folder.Path("books.db"), code_page, {.sample = true}), Error);
  EXPECT_THROW(InitAccountSetFile(folder.Path("missing/books.db"), code_page), Error);
  // Besides the first file nothing may remain, neither a partly made file nor a folder created for
  // the missing path.
  EXPECT_THAT(folder.List(), ElementsAre("books.db"));
  EXPECT_TRUE(folder.Read("books.db") == made);
}

// Neither a file whose log could not be folded into it nor a name that its folder does not hold on
// the disk would survive a power cut whole.
TEST_F(NewAccountSet, IsNotPublishedUntilItsFileAndItsNameAreOnTheDisk) {
  // The two passes fail one kind of sync each: 1000 is meant to outlast the folds of one creation,
  // and 0 leaves them alone while the folder's syncs fail. Both have to give the same error and an
  // empty folder.
  for (const bool folder_fails : {false, true}) {
    SCOPED_TRACE(folder_fails ? "the folder" : "the file");
    test::PowerCut power_cut;
    power_cut.fold_syncs_to_fail = folder_fails ? 0 : 1000;
    power_cut.fail_folder_syncs = folder_fails;
    EXPECT_THAT([&] { InitAccountSetFile(folder.Path("books.db"), code_page, {.sample = true}); },
                test::ThrowsError(errors::kAccountSetIo, "EmbeddedDatabase",
                                  "无法访问账套文件。(disk I/O error)"));
    EXPECT_THAT(folder.List(), IsEmpty());
  }
  // The power cut ended with the loop, and the same name can now be used, which shows that the
  // failures left nothing in its way.
  InitAccountSetFile(folder.Path("books.db"), code_page, {.sample = true});
  EXPECT_EQ(tsql::EmbeddedDatabase::Open(folder.Path("books.db"), code_page)
                ->Connect()
                ->Execute("SELECT FName FROM t_Currency WHERE FNumber = 'USD'")[0]
                .ToText(),
            "美元");
}

// Its log is long enough to be folded while it is made. A fold that could not sync the log leaves
// pages that may never reach the disk, which the last fold would copy into the file all the same.
TEST_F(NewAccountSet, IsNotPublishedOnceAFoldWhileItWasMadeFailed) {
  // Just one sync fails and later ones succeed, so the creation has to remember the failure. The
  // 60,000 materials make the log long enough for a fold before the last one.
  test::PowerCut power_cut;
  power_cut.fold_syncs_to_fail = 1;
  EXPECT_THAT(
      [&] { InitAccountSetFile(folder.Path("books.db"), code_page, {.materials = 60'000}); },
      test::ThrowsError(errors::kAccountSetIo, "EmbeddedDatabase",
                        "账套最近的更改未能确保写入磁盘，请关闭其他打开该账套的程序，确认磁盘正常后"
                        "重新执行本操作。"));
  // The count went from 1 to 0, so the failure did happen during the creation and the error is not
  // from elsewhere.
  EXPECT_EQ(power_cut.fold_syncs_to_fail, 0);
  EXPECT_THAT(folder.List(), IsEmpty());
}

TEST_F(NewAccountSet, KeepsAFileThatAppearsWhileItIsMade) {
  struct Intruder : std::stringbuf {
    // Runs when the trace stream is flushed, which puts the other file in place while the account
    // set is still being made. The 0 after the comma reports the flush as successful.
    int sync() override { return folder->Write("books.db", "theirs"), 0; }
    const test::TempFolder* folder = nullptr;
  } intruder;
  intruder.folder = &folder;
  std::ostream trace(&intruder);

  EXPECT_THROW(InitAccountSetFile(folder.Path("books.db"), code_page, {.sql_trace = &trace}),
               Error);
  EXPECT_THAT(folder.List(), ElementsAre("books.db"));
  EXPECT_EQ(folder.Read("books.db"), "theirs");
}

TEST_F(NewAccountSet, LeavesTheDatabaseEmptyWhenItFails) {
  const auto database = EmptyDatabase();
  // Breaks off at the first statement that fills ICBOM, after other statements have already run,
  // so the empty result below requires their work to be undone as well.
  ObservedDatabase failing(*database, [](Connection&, std::string_view sql) {
    if (Contains(sql, "INSERT ICBOM")) throw Error(errors::kDiskFull, "test", "full");
  });
  EXPECT_THAT([&] { InitAccountSet(failing, {.sample = true}); },
              test::ThrowsError(errors::kDiskFull));
  EXPECT_EQ(ObjectCount(*database), 0);
}

TEST_F(NewAccountSet, KeepsOutOfAnotherSuitesBooks) {
  const auto database = EmptyDatabase();
  database->Connect()->Execute("CREATE TABLE t_Theirs (FID int)");
  // One foreign table is enough for both the set-up and the suite to refuse the database, and the
  // count of 1 shows that neither added anything first.
  EXPECT_THROW(InitAccountSet(*database), Error);
  EXPECT_THROW(Suite(*database, files, {}), Error);
  EXPECT_EQ(ObjectCount(*database), 1);
}

using Sample = test::SuiteFixture;

// The query returns records that disagree with their parent. A level must be one more than the
// parent's, or 1 at the root; a parent must not be marked as detail; a number must begin with the
// parent's number and a dot; a full name must be the parent's, an underscore and the own name. For
// the account 6602.01 that gives level 2 and 管理费用_办公费. The left join keeps the roots in, with
// ISNULL standing in for their absent parent.
TEST_F(Sample, NumbersLevelsAndFullNamesAgree) {
  SwitchTo(test::Books::kSample, 20);
  for (const auto& [table, key] : {std::pair{"t_Item", "FItemID"}, {"t_Account", "FAccountID"}}) {
    EXPECT_THAT(
        Rows(Concat("SELECT c.FNumber FROM ", table, " c LEFT JOIN ", table, " p ON p.", key,
                    " = c.FParentID WHERE c.FLevel <> ISNULL(p.FLevel, 0) + 1"
                    " OR p.FDetail = 1 OR c.FNumber NOT LIKE ISNULL(p.FNumber + '.', '') + '%'"
                    " OR c.FFullName <> ISNULL(p.FFullName + '_', '') + c.FName")),
        IsEmpty());
  }
}

TEST_F(Sample, EveryReferencePointsToARecord) {
  SwitchTo(test::Books::kSample, 20);
  // Collects the references of items and base data as four columns in a fixed order: table,
  // column, source table and source field. The loop reads them by position.
  const Recordset references = Query(
      "SELECT c.FSQLTableName, p.FSQLColumnName, p.FSrcTable, p.FSrcField FROM t_ItemPropDesc p"
      " JOIN t_ItemClass c ON c.FItemClassID = p.FItemClassID WHERE p.FSrcTable <> '' UNION ALL "
      "SELECT c.FSQLTableName, p.FSQLColumnName, p.FSrcTable, p.FSrcField"
      " FROM t_BaseDataItemPropDesc p JOIN t_BaseDataItem c ON c.FItemClassID = p.FItemClassID"
      " WHERE p.FSrcTable <> ''");
  // Without references the loop would check nothing and the test would still pass.
  ASSERT_FALSE(references.Eof());
  for (const Record r : references) {
    // The value 0 is added to the valid ones, since it stands for no reference. A NULL is not
    // reported either, because NOT IN yields unknown for it.
    const std::string dangling =
        Concat("SELECT ", r[1].AsText(), " FROM ", r[0].AsText(), " WHERE ", r[1].AsText(),
               " NOT IN (SELECT s.", r[3].AsText(), " FROM ", r[2].AsText(), " s UNION SELECT 0)");
    EXPECT_THAT(Rows(dangling), IsEmpty()) << dangling;
  }
}

// They are added to the sample, whose records they name.
TEST_F(Sample, GainsExactlyTheMaterialsAskedForEachWithItsOwnBarcode) {
  // The materials that are asked for have numbers beginning with 90, so this leaves them out and
  // must give the same rows whatever the count.
  const char* of_the_sample = "SELECT FItemID, FNumber FROM t_Item WHERE FNumber NOT LIKE '90%'";
  const std::vector<std::string> sample = Rows(of_the_sample);
  for (const std::int32_t count : {1, 64, 101}) {
    SwitchTo(test::Books::kBlank, count);
    // Counts distinct barcodes over the added materials, so two materials sharing one would make
    // the number fall short of the count.
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT b.FBarCode) FROM t_Item i"
                     " JOIN t_ICItem m ON m.FItemID = i.FItemID"
                     " JOIN t_BarCode b ON b.FItemID = i.FItemID WHERE i.FNumber LIKE '90.%'"),
              Value(count));
    EXPECT_EQ(Rows(of_the_sample), sample) << count;
  }
}

TEST_F(Sample, HasRecordsInUseAndOthers) {
  // The text holds both arguments of the procedure, so "3,102" becomes a call with 3 and 102. The
  // return code is selected to turn it into a result that Scalar can read.
  const auto in_use = [this](std::string_view type_and_id) {
    return Scalar(
               Concat("DECLARE @r int EXEC @r = dbo.sp_ObjectInUsed ", type_and_id, " SELECT @r"))
        .ToBool();
  };
  for (const char* used : {"0,1", "0,12", "1,1", "3,102", "3,402", "3,409", "3,501", "7,4"}) {
    EXPECT_TRUE(in_use(used)) << used;
  }
  // The type matters as much as the id: 402 is in use under type 3 above and not under type 0
  // here.
  for (const char* unused : {"0,3", "0,402", "1,2", "3,1", "3,403", "7,6", "99,1"}) {
    EXPECT_FALSE(in_use(unused)) << unused;
  }
}

}  // namespace
}  // namespace tav::host
