#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "adapters/tsql/tsql_fixture.h"
#include "support/errors.h"
#include "support/held_read.h"
#include "support/long_log.h"
#include "support/power_cut.h"

namespace tav::tsql {
namespace {

using std::chrono::steady_clock;
using testing::ElementsAre;
using testing::IsEmpty;

// Adds the next two numbers, so that a torn or a doubled transaction shows.
constexpr std::string_view kAddPair = R"(
    BEGIN TRAN
    DECLARE @last int = (SELECT ISNULL(MAX(n),0) FROM T WITH (UPDLOCK, HOLDLOCK))
    INSERT T VALUES (@last+1)
    INSERT T VALUES (@last+2)
    COMMIT)";

// How MakeDurable fails when the log could not be synced.
const auto kFailsToSync = test::ThrowsError(errors::kAccountSetIo, "EmbeddedDatabase",
                                            "无法访问账套文件。(disk I/O error)");
// And when, after a failed write or sync, the whole log cannot be folded into the file.
const auto kFailsToFold = test::ThrowsError(
    errors::kAccountSetIo, "EmbeddedDatabase",
    "账套最近的更改未能确保写入磁盘，请关闭其他打开该账套的程序，确认磁盘正常后重新执行本操作。");

// The pages of the log at which a fold is tried, and what they hold in the file once folded.
constexpr int kFoldPages = 16'000;
constexpr std::uintmax_t kFilled = 16'000'000;

class FileTest : public TsqlTest {
 protected:
  // Long enough that a wait for it cannot pass for work.
  static constexpr std::chrono::seconds kPatientTimeout{60};
  static constexpr int kRowPages = 8;  // Of a row of B.

  // A transaction that writes some `pages` pages of the log, in rows of B.
  static std::string Fill(int pages) {
    return Concat("BEGIN TRAN DECLARE @i int = 0 WHILE @i < ", pages / kRowPages,
                  " BEGIN INSERT B VALUES (REPLICATE('x', 8000)) SET @i = @i + 1 END COMMIT");
  }

  // A connection must not be open across a fork.
  FileTest() {
    Execute("CREATE TABLE T (n int PRIMARY KEY) CREATE TABLE U (n int PRIMARY KEY)");
    connection_.reset();
  }

  pid_t StartProcess(const std::function<void(Connection&)>& work) {
    const pid_t child = fork();
    if (child != 0) return child;
    try {
      work(*EmbeddedDatabase::Open(path_, gbk_)->Connect());
    } catch (const Error&) {
      _exit(1);
    }
    _exit(0);
  }

  static int StatusOf(pid_t child) {
    int status = -1;
    waitpid(child, &status, 0);
    return status;
  }

  std::string AskAnew(std::string_view sql) { return Outcome(*database_->Connect(), sql); }

  // The numbers in T and U that a power cut now would leave.
  std::string SurvivorsOfACut(const test::PowerCut& power_cut, const std::string& path) {
    const std::string copy = folder_.Path("cut.db");
    power_cut.CutInto(path, copy);
    return Outcome(*EmbeddedDatabase::Open(copy, gbk_)->Connect(),
                   "SELECT n FROM T UNION ALL SELECT n FROM U ORDER BY n");
  }
  std::string SurvivorsOfACut(const test::PowerCut& power_cut) {
    return SurvivorsOfACut(power_cut, path_);
  }

  bool Marked() const { return test::Marked(path_); }
};

TEST_F(FileTest, NeitherCreatesNorOverwritesAnotherFile) {
  EXPECT_THROW(EmbeddedDatabase::Open(folder_.Path("missing.db"), gbk_), Error);
  EXPECT_THROW(EmbeddedDatabase::Open(folder_.Path(), gbk_), Error);
  EXPECT_THROW(EmbeddedDatabase::Create(folder_.Path("no/such.db"), gbk_), Error);
  for (const std::string& content : {std::string(), std::string(5000, 'x')}) {
    const std::string other = folder_.Write("other.db", content);
    EXPECT_THROW(EmbeddedDatabase::Open(other, gbk_), Error);
    EXPECT_THROW(EmbeddedDatabase::Create(other, gbk_), Error);
    EXPECT_EQ(folder_.Read("other.db"), content);
  }
  EXPECT_THAT(folder_.List(), ElementsAre("books.db", "other.db"));
}

TEST_F(FileTest, IsOneFileOnceClosedWithoutWhatWasNotCommitted) {
  AskAnew("INSERT T VALUES (1) BEGIN TRAN INSERT T VALUES (2)");
  ASSERT_THAT(folder_.List(), ElementsAre("books.db"));
  const std::string moved = folder_.Path("账套?.db");
  std::filesystem::rename(path_, moved);
  EXPECT_EQ(Outcome(*EmbeddedDatabase::Open(moved, gbk_)->Connect(), "SELECT n FROM T"), "1");
}

TEST_F(FileTest, HidesTemporaryTablesAndOpenTransactionsFromOthers) {
  connection_ = database_->Connect();
  Execute("CREATE TABLE ##Imp (a int) BEGIN TRAN INSERT T VALUES (1)");
  EXPECT_EQ(
      AskAnew("CREATE TABLE ##Imp (b int) INSERT ##Imp SELECT COUNT(*) FROM T SELECT b FROM ##Imp"),
      "0");
  EXPECT_EQ(Ask("COMMIT SELECT COUNT(a) FROM ##Imp"), "0");
}

TEST_F(FileTest, LetsProcessesTakeTurns) {
  const auto work = [](Connection& connection) {
    for (int i = 0; i < 500; ++i) connection.Execute(kAddPair);
  };
  for (const pid_t child : {StartProcess(work), StartProcess(work), StartProcess(work)}) {
    EXPECT_EQ(StatusOf(child), 0);
  }
  EXPECT_EQ(AskAnew("SELECT COUNT(*), MAX(n) FROM T"), "3000,3000");
}

// A commit alone leaves its log unsynced, which is what makes it cheap.
TEST_F(FileTest, MakesWhatEveryConnectionCommittedSurviveAPowerCut) {
  test::PowerCut power_cut;
  const std::unique_ptr<Connection> first = database_->Connect();
  const std::unique_ptr<Connection> second = database_->Connect();
  first->Execute("INSERT T VALUES (1)");
  second->Execute("BEGIN TRAN INSERT T VALUES (2) COMMIT");
  ASSERT_THAT(power_cut.Unsynced(), ElementsAre("books.db-wal"));

  first->MakeDurable();
  EXPECT_THAT(power_cut.Unsynced(), IsEmpty());

  second->Execute("INSERT T VALUES (3)");
  power_cut.syncs_to_fail = 1;
  EXPECT_THAT([&] { second->MakeDurable(); }, kFailsToSync);
  EXPECT_THAT(power_cut.Unsynced(), ElementsAre("books.db-wal"));
  EXPECT_TRUE(Marked());
  EXPECT_EQ(Outcome(*second, "SELECT COUNT(*) FROM T"), "3");

  // The next sync succeeds without the pages of the failed one, so any connection that commits
  // then folds the log into the file, which holds them still, syncs the file, and takes the mark
  // away.
  const std::unique_ptr<Connection> third = database_->Connect();
  third->Execute("INSERT T VALUES (4)");
  third->MakeDurable();
  EXPECT_FALSE(Marked());
  EXPECT_EQ(SurvivorsOfACut(power_cut), "1;2;3;4");
  // And then nothing is to be synced, so a disk that has gone fails nothing that only reads.
  power_cut.fail_syncs = true;
  EXPECT_EQ(Outcome(*first, "SELECT COUNT(*) FROM T"), "4");
  EXPECT_NO_THROW(first->MakeDurable());
}

// The system tells a failed sync once and marks its pages as written, so a later sync succeeds and
// a later commit chains onto pages that may never reach the disk: after a power cut, the log
// holds neither. So after a failed sync of the log, no connection of this process or another
// (another database here) calls what it committed durable before the whole log is in the file,
// which needs the pages still in the system's cache and no reader holding part of the log. The
// writer of the failed sync, committing again, is held to the same.
TEST_F(FileTest, CallsNothingDurableAfterAFailedSyncUntilTheWholeLogIsInTheFile) {
  enum class Failure { kNone, kSync, kSyncAndDroppedPages };
  enum class Second { kSameConnection, kOtherConnection, kOtherProcess };
  int case_number = 0;
  for (const Failure failure : {Failure::kNone, Failure::kSync, Failure::kSyncAndDroppedPages}) {
    for (const bool reading : {false, true}) {
      for (const Second second :
           {Second::kSameConnection, Second::kOtherConnection, Second::kOtherProcess}) {
        SCOPED_TRACE(Concat("failure ", static_cast<int>(failure), reading ? ", reader" : "",
                            ", second writer ", static_cast<int>(second)));
        // A file of its own, since dropped pages leave a log that no later case could read.
        const std::string path = folder_.Path(Concat("case", ++case_number, ".db"));
        const std::unique_ptr<EmbeddedDatabase> database = EmbeddedDatabase::Create(path, gbk_);
        database->Connect()->Execute("CREATE TABLE T (n int) CREATE TABLE U (n int)");
        test::PowerCut power_cut;
        std::optional<test::HeldRead> reader;
        if (reading) reader.emplace(path, test::HeldRead::Holder::kOtherProcess);
        const std::unique_ptr<EmbeddedDatabase> other_process = EmbeddedDatabase::Open(path, gbk_);
        const std::unique_ptr<Connection> first = database->Connect();
        const std::unique_ptr<Connection> other =
            (second == Second::kOtherProcess ? *other_process : *database).Connect();
        Connection& writer = second == Second::kSameConnection ? *first : *other;

        first->Execute("INSERT T VALUES (1)");
        if (failure == Failure::kNone) {
          first->MakeDurable();
        } else {
          power_cut.syncs_to_fail = 1;
          EXPECT_THAT([&] { first->MakeDurable(); }, kFailsToSync);
          if (failure == Failure::kSyncAndDroppedPages) power_cut.DropUnwrittenPages();
        }
        // Elsewhere than in the pages that the failed sync could not write, which read anew as
        // what the disk holds would fail the statement.
        writer.Execute("INSERT U VALUES (2)");
        const bool durable = failure == Failure::kNone || (failure == Failure::kSync && !reading);
        if (durable) {
          EXPECT_NO_THROW(writer.MakeDurable());
        } else {
          EXPECT_THAT([&] { writer.MakeDurable(); }, kFailsToFold);
        }
        EXPECT_EQ(test::Marked(path), !durable);
        EXPECT_EQ(SurvivorsOfACut(power_cut, path), durable ? "1;2" : "");
        // A connection that wrote nothing since calls nothing durable, and is failed by nothing.
        EXPECT_NO_THROW(first->MakeDurable());
      }
    }
  }
}

// A fold that could not sync the log leaves the mark as a failed sync before an end line does; the
// next fold goes through the whole log, as the system still holds it, and puts it in the file. A
// fold that finds its lock taken has failed in nothing.
TEST_F(FileTest, FoldsALogWhoseFoldCouldNotSyncItOnlyWhileItIsWhole) {
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "pages dropped" : "pages held");
    const std::string path = folder_.Path(dropped ? "dropped.db" : "held.db");
    const std::unique_ptr<EmbeddedDatabase> database = EmbeddedDatabase::Create(path, gbk_);
    test::PowerCut power_cut;
    std::unique_ptr<Connection> first = database->Connect();
    std::unique_ptr<Connection> second = database->Connect();
    std::unique_ptr<Connection> third = database->Connect();
    first->Execute("CREATE TABLE T (n int) CREATE TABLE U (n int) INSERT T VALUES (1)");
    test::LengthenLog(path, kFoldPages);  // So that the next commit of each connection folds it.

    power_cut.fold_lock_taken = true;
    first->Execute("INSERT T VALUES (2)");
    power_cut.fold_lock_taken = false;
    EXPECT_EQ(power_cut.FoldsTried(), 1);
    EXPECT_NO_THROW(second->MakeDurable());
    EXPECT_THAT(power_cut.Unsynced(), IsEmpty());
    EXPECT_FALSE(test::Marked(path));

    power_cut.fold_syncs_to_fail = 1;
    second->Execute("INSERT T VALUES (3)");
    EXPECT_EQ(power_cut.FoldsTried(), 2);
    EXPECT_EQ(power_cut.fold_syncs_to_fail, 0);
    EXPECT_TRUE(test::Marked(path));
    if (dropped) power_cut.DropUnwrittenPages();
    // The next fold would copy the dropped pages' places into the file: it is not even tried.
    third->Execute("INSERT U VALUES (4)");
    EXPECT_EQ(power_cut.FoldsTried(), dropped ? 2 : 3);
    if (dropped) {
      EXPECT_THAT([&] { third->MakeDurable(); }, kFailsToFold);
      EXPECT_EQ(SurvivorsOfACut(power_cut, path), "1;2");
      // Nor does the last connection fold it when it closes.
      first.reset();
      second.reset();
      third.reset();
      EXPECT_EQ(Outcome(*database->Connect(), "SELECT n FROM T UNION ALL SELECT n FROM U"), "1;2");
    } else {
      EXPECT_EQ(Outcome(*first, "SELECT COUNT(*) FROM T"), "3");
      EXPECT_NO_THROW(third->MakeDurable());
      EXPECT_EQ(SurvivorsOfACut(power_cut, path), "1;2;3;4");
    }
    EXPECT_EQ(test::Marked(path), dropped);
  }
}

// The last connection to close folds the log, and tells nobody when that fails; the mark does, and
// the next connection that commits folds the log again.
TEST_F(FileTest, LeavesTheMarkWhenTheLastConnectionCannotFoldTheLogAsItCloses) {
  test::PowerCut power_cut;
  database_->Connect()->Execute("INSERT T VALUES (1)");
  {
    const std::unique_ptr<Connection> last = database_->Connect();
    last->Execute("INSERT T VALUES (2)");
    power_cut.syncs_to_fail = 1;
  }
  EXPECT_EQ(power_cut.syncs_to_fail, 0);
  EXPECT_TRUE(Marked());

  const std::unique_ptr<Connection> next = database_->Connect();
  next->Execute("INSERT T VALUES (3)");
  next->MakeDurable();
  EXPECT_FALSE(Marked());
  EXPECT_EQ(SurvivorsOfACut(power_cut), "1;2;3");
}

// A failure told while a run folds the log, here by another process whose sync fails as the fold
// empties the log, may have lost what the fold did not see: the run takes away only the mark that
// stood before, and the next run that writes folds the log again.
TEST_F(FileTest, KeepsTheMarkOfAFailureToldWhileAnotherRunFoldsTheLog) {
  test::PowerCut power_cut;
  const std::unique_ptr<Connection> folding = database_->Connect();
  const std::unique_ptr<Connection> elsewhere = EmbeddedDatabase::Open(path_, gbk_)->Connect();
  folding->Execute("INSERT T VALUES (1)");
  power_cut.syncs_to_fail = 1;
  EXPECT_THAT([&] { folding->MakeDurable(); }, kFailsToSync);
  ASSERT_TRUE(Marked());

  elsewhere->Execute("INSERT U VALUES (2)");
  folding->Execute("INSERT T VALUES (3)");
  int told = 0;
  power_cut.on_log_emptied = [&] {
    ++told;
    power_cut.syncs_to_fail = 1;
    EXPECT_THAT([&] { elsewhere->MakeDurable(); }, kFailsToSync);
  };
  const int tried = power_cut.FoldsTried();
  EXPECT_NO_THROW(folding->MakeDurable());
  power_cut.on_log_emptied = nullptr;
  EXPECT_EQ(told, 1);
  EXPECT_EQ(power_cut.FoldsTried() - tried, 1);
  EXPECT_TRUE(Marked());

  elsewhere->Execute("INSERT U VALUES (4)");
  EXPECT_NO_THROW(elsewhere->MakeDurable());
  EXPECT_EQ(power_cut.FoldsTried() - tried, 2);
  EXPECT_FALSE(Marked());
  EXPECT_EQ(SurvivorsOfACut(power_cut), "1;2;3;4");
}

// A sync takes no lock, unlike a checkpoint, which waits for the readers and the writer.
TEST_F(FileTest, MakesCommitsDurableWithoutWaitingForReadersOrAWriter) {
  test::PowerCut power_cut;
  const std::unique_ptr<Connection> committer =
      EmbeddedDatabase::Open(path_, gbk_, kPatientTimeout)->Connect();
  const test::HeldRead reading_here(path_, test::HeldRead::Holder::kThisProcess);
  const test::HeldRead reading_elsewhere(path_, test::HeldRead::Holder::kOtherProcess);
  committer->Execute("INSERT T VALUES (1)");
  const std::unique_ptr<Connection> writer = database_->Connect();
  writer->Execute("BEGIN TRAN INSERT T VALUES (2)");
  ASSERT_THAT(power_cut.Unsynced(), ElementsAre("books.db-wal"));

  const steady_clock::time_point start = steady_clock::now();
  committer->MakeDurable();
  EXPECT_LT(steady_clock::now() - start, kPatientTimeout / 4);
  EXPECT_THAT(power_cut.Unsynced(), IsEmpty());
}

// Only another writer makes a connection wait, and as long as its database says, by the clock: on
// a loaded machine, each refusal of the lock takes long, and each wait of a poll longer than asked.
TEST_F(FileTest, WaitsForAnotherWriterAsLongAsItsLockTimeout) {
  using std::chrono::milliseconds;
  constexpr milliseconds kTimeout{1000};
  test::PowerCut loaded_machine;
  const std::unique_ptr<Connection> waiting =
      EmbeddedDatabase::Open(path_, gbk_, kTimeout)->Connect();
  const test::HeldRead reading(path_, test::HeldRead::Holder::kOtherProcess);
  EXPECT_EQ(Outcome(*waiting, "INSERT T VALUES (1) SELECT COUNT(*) FROM T"), "1");

  loaded_machine.refusal_delay = milliseconds(20);
  const std::unique_ptr<Connection> writer = database_->Connect();
  for (int wait = 1; wait <= 2; ++wait) {
    SCOPED_TRACE(wait);
    writer->Execute("BEGIN TRAN INSERT T VALUES (2)");
    const steady_clock::time_point start = steady_clock::now();
    EXPECT_EQ(Outcome(*waiting, "INSERT T VALUES (3)"), "error: 等待其他用户释放账套超时。");
    const steady_clock::duration waited = steady_clock::now() - start;
    EXPECT_GE(waited, kTimeout);
    EXPECT_LT(waited, kTimeout + milliseconds(1500));
    writer->Execute("ROLLBACK");
  }
}

// A long log is folded into the file as it grows, but the fold waits for no reader: it leaves to a
// later one what a reader keeps it from. Each try goes through the whole log, so while a reader
// outlasts an import, the fold is tried again only once the log has grown as much again, not at
// each of the import's commits.
TEST_F(FileTest, FoldsALongLogIntoTheFileWithoutWaitingForAReader) {
  test::PowerCut power_cut;
  const std::unique_ptr<Connection> writer =
      EmbeddedDatabase::Open(path_, gbk_, kPatientTimeout)->Connect();
  writer->Execute("CREATE TABLE B (t varchar(8000))");
  // Commits of some 1,000 pages each; tells how long the longest took.
  const auto import = [&](int commits) {
    steady_clock::duration longest{};
    for (int i = 0; i < commits; ++i) {
      const steady_clock::time_point start = steady_clock::now();
      writer->Execute(Fill(1000));
      longest = std::max(longest, steady_clock::now() - start);
    }
    return longest;
  };
  {
    const test::HeldRead reading(path_, test::HeldRead::Holder::kOtherProcess);
    const int tried = power_cut.FoldsTried();
    // Tried at some 16,000 and 32,000 pages.
    EXPECT_LT(import(36), kPatientTimeout / 4);
    EXPECT_EQ(power_cut.FoldsTried() - tried, 2);
    EXPECT_LT(std::filesystem::file_size(path_), kFilled);  // The reader kept it in the log.
  }
  const int tried = power_cut.FoldsTried();
  import(17);  // Tried at some 48,000 pages, which it folds.
  EXPECT_EQ(power_cut.FoldsTried() - tried, 1);
  EXPECT_GT(std::filesystem::file_size(path_), 2 * kFilled);
}

TEST_F(FileTest, SurvivesAKilledProcess) {
  for (int kill_after = 100; kill_after <= 500; kill_after += 100) {
    const pid_t child = StartProcess([](Connection& connection) {
      while (true) connection.Execute(kAddPair);
    });
    while (AskAnew(Concat("SELECT 1 FROM T WHERE n=", kill_after)).empty()) {
      std::this_thread::yield();
    }
    kill(child, SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(StatusOf(child)));
    EXPECT_EQ(AskAnew("SELECT COUNT(*) % 2, MAX(n)-COUNT(*) FROM T"), "0,0");
  }
}

}  // namespace
}  // namespace tav::tsql
