// tavhost as a script sees it: its commands and options, its streams and its exit status.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "adapters/system/gbk.h"
#include "adapters/tsql/embedded_database.h"
#include "common/error.h"
#include "common/text.h"
#include "end_to_end/program_fixture.h"
#include "host/account_set.h"
#include "support/held_read.h"
#include "support/power_cut.h"

namespace tav::test {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using testing::UnorderedElementsAre;

// A refusal has status 2, leaves standard output empty and gives its reason on standard error.
auto Refuses(const std::string& reason) { return Exits(2, IsEmpty(), HasSubstr(reason)); }

// Sends the messages to standard output too, so that it shows them in order among the log's lines.
constexpr std::string_view kOneStream = "exec 2>&1";
// Checks only the shape: ten digits or dashes, a space, then eight digits or colons.
constexpr std::string_view kNow = "[-0-9]{10} [:0-9]{8}";  // As import and check write it.

// Adds helpers that open the program's workbooks in the test process, so that tests can check or
// edit what a run has written.
class Program : public ProgramFixture {
 protected:
  std::vector<std::string> Sheets(std::string_view book) {
    return excel.Open(folder.Path(book))->SheetNames();
  }

  // Gives one column's texts from row 2 down. A sheet with nothing below its first row gives an
  // empty list, which is how the template test knows that a sheet is blank.
  std::vector<std::string> Column(std::string_view book, std::string_view sheet_name,
                                  std::int32_t column) {
    const auto workbook = excel.Open(folder.Path(book));
    const Worksheet& sheet = workbook->Sheet(sheet_name);
    std::vector<std::string> cells;
    for (std::int32_t row = 2; row <= sheet.UsedRows(); ++row) {
      cells.emplace_back(sheet.Text(row, column));
    }
    return cells;
  }

  // The sample's currencies, with the name of the dollar replaced.
  void ExportCurrencies(const std::string& book, std::string_view dollar) {
    // A failed ASSERT leaves only this helper, not the test that called it. It also needs a
    // function that returns void.
    ASSERT_THAT(Tavhost({"export", book, "--class", "币别"}), Exits(0));
    const auto workbook = excel.Open(folder.Path(book));
    // The dollar is the second record and so stands in row 3, the row that the error messages of
    // later tests name. This stops the test if the sample's order ever changes.
    ASSERT_EQ(workbook->Sheet("币别").Text(3, 2), "美元");
    workbook->Sheet("币别").SetText(3, 2, dollar);
    workbook->Save();
  }

  // All that changed since `before`.
  std::vector<std::string> ChangesSince(const AccountSetDump& before) const {
    // Takes a new dump at each call, so one `before` can serve several steps of a test.
    // FModifyTime is left out of the result, so an import's time stamp does not show as a change.
    return Changes(before, Dump(), {"FModifyTime"});
  }
};

// Help needs no account set, so both runs go without one. The text for import is compared whole,
// and any change to its options or their wording has to be repeated here.
TEST_F(Program, HelpGoesToStandardOutput) {
  constexpr const char* kImportHelp = R"(引入工作簿
用法: tavhost import [选项] BOOK

参数:
  BOOK FILE 必填            工作簿（.xlsx 或 .xls）

选项:
  -h,--help                   显示帮助
  --class NAME ...            勾选此类别，可多次给出；默认勾选全部
  --append                    追加：不覆盖已有的记录
  --full-log                  显示全部日志，而不只是错误日志
  --error-workbook FILE       存在错误数据时，把错误信息引出到此文件
  --upload                    引入后把未上传的图片上传到云盘



日志写到标准输出，消息框和进度写到标准错误。
退出状态：0 全部成功；1 有类别或操作失败，或回答为“否”；
          2 用法错误、登录被拒绝、账套无法打开或建立，或没有图形显示。
)";
  EXPECT_THAT(BareTavhost({"--help"}), Exits(0, HasSubstr("export-accounts"), IsEmpty()));
  EXPECT_THAT(BareTavhost({"import", "--help"}), Exits(0, kImportHelp, IsEmpty()));
}

TEST_F(Program, WrongUsageStartsNothing) {
  // Each case pairs the arguments with the middle part of the message; the loop adds the prefix
  // and the closing hint that they share.
  const struct {
    Arguments arguments;
    std::string reason;
  } cases[] = {
      {{}, "缺少命令"},
      {{"init"}, "请用 --account-set、--odbc 或 TAVHOST_ODBC 指定账套"},
      {{"--account-set", "a.db"}, "缺少命令"},
      {{"--account-set", "a.db", "frobnicate"}, "不认识的参数 frobnicate"},
      {{"--account-set", "a.db", "init", "show"}, "不认识的参数 show"},
      {{"--account-set", "a.db", "init", "--materials", "-1"},
       "--materials: Value -1 not in range 0 to 2147483647"},
      {{"--account-set", "a.db", "init", "--materials", "many"},
       "--materials: Value many not in range 0 to 2147483647"},
      {{"--account-set", "a.db", "--odbc", "DSN=x", "init"}, "--account-set excludes --odbc"},
      {{"--account-set", "", "init"}, "--account-set: 路径不能为空"},
      {{"--account-set", "a.db", "export"}, "BOOK is required"},
      {{"--account-set", "a.db", "export", "a.xlsx", "b.xlsx"}, "不认识的参数 b.xlsx"},
      {{"--account-set", "a.db", "export", "a.xlsx", "--class"},
       "--class: 1 required NAME missing"},
      {{"--account-set", "a.db", "template", "a.xlsx", "--class", "币别"}, "不认识的参数 --class"},
      {{"--account-set", "a.db", "check", "a.xlsx", "--append"}, "不认识的参数 --append"},
  };
  for (const auto& [arguments, reason] : cases) {
    // The error stream is matched whole, so a second message or a missing hint fails the case too.
    EXPECT_THAT(
        BareTavhost(arguments),
        Exits(2, IsEmpty(), Concat("用法错误：", reason, "\n用 tavhost --help 查看用法。\n")))
        << Join(arguments, " ");
  }
  // The runs start in `folder`, so an a.db created by one of the refused commands would show up
  // here.
  EXPECT_THAT(folder.List(), IsEmpty());
}

TEST_F(Program, InitNeverOverwrites) {
  Init({"--materials", "30"});
  const std::string count = "SELECT COUNT(*) FROM t_Item WHERE FItemClassID = 4";
  // The bound lies above the 30 asked for, so init must also add rows of its own to this class.
  EXPECT_GE(std::stoi(Rows(count).at(0)), 40);
  const AccountSetDump made = Dump();

  const std::string refusal =
      OnServer() ? "数据库中已经有表，只能在空数据库中建立账套\n"
                 : Concat("文件 ", folder.Path(kAccountSet), " 已经存在，不会被覆盖\n");
  // Calls the program directly, because Init would first remove the account set whose protection
  // is tested here.
  EXPECT_THAT(Tavhost({"init"}), Exits(2, IsEmpty(), refusal));
  EXPECT_THAT(Changes(made, Dump()), IsEmpty());
  // A file that would lie in a missing folder is refused with status 2 as well.
  EXPECT_THAT(BareTavhost({"--account-set", "missing/a.db", "init"}), Exits(2));
}

TEST_F(Program, OpensNothingButAnAccountSet) {
  folder.Write("notes.txt", "not a database");
  for (const char* file : {"missing.db", "notes.txt"}) {
    // The message has to name the file that could not be opened.
    EXPECT_THAT(BareTavhost({"--account-set", file, "is-manager"}), Refuses(file));
  }
  // Opening must not create missing.db, nor leave anything beside the text file.
  EXPECT_THAT(folder.List(), ElementsAre("notes.txt"));
  EXPECT_EQ(folder.Read("notes.txt"), "not a database");
}

TEST_F(Program, AFileWinsOverTheVariableAndNoMessageShowsTheConnectionText) {
  const std::string text = "Driver=NoSuchDriver;UID=me;PWD=secret";
  // The quotes keep the shell from ending the command at the first semicolon of the connection
  // text.
  const std::string variable = Concat("export TAVHOST_ODBC='", text, '\'');
  // The driver does not exist, so init can succeed only by taking the file and ignoring the
  // variable.
  EXPECT_THAT(BareTavhost({"--account-set", "a.db", "init"}, variable), Exits(0));

  // Some message must appear, but without the password. Requiring text on the error stream keeps a
  // silent failure from passing.
  const auto discreet = Exits(2, IsEmpty(), AllOf(Not(IsEmpty()), Not(HasSubstr("secret"))));
  // Without a file the variable does count: the driver's name in the message shows that the
  // connection was tried.
  EXPECT_THAT(BareTavhost({"is-manager"}, variable), AllOf(discreet, Refuses("NoSuchDriver")));
  // Usage errors are the risky ones, since their messages tend to repeat an argument. The cases
  // cover a repeated option, two that exclude each other, and a misspelt one with its value both
  // apart and joined by "=".
  const Arguments cases[] = {
      {"--odbc", text, "init"},
      {"--odbc", text, "--odbc", text, "init"},
      {"--odbc", text, "--account-set", "a.db", "is-manager"},
      {"--odcb", text, "is-manager"},
      {"--odcb=" + text, "is-manager"},
  };
  for (const Arguments& arguments : cases) {
    EXPECT_THAT(BareTavhost(arguments), discreet) << Join(arguments, " ");
  }
  // Help must not print the variable's value as the option's default.
  EXPECT_THAT(BareTavhost({"--help"}, variable), Exits(0, Not(HasSubstr("secret")), IsEmpty()));
}

TEST_F(Program, IsManagerAnswersByItsStatus) {
  // The empty list replaces the default --sample, so the users asked about below exist without the
  // sample.
  Init({});
  EXPECT_THAT(Tavhost({"is-manager"}), Exits(0, IsEmpty(), IsEmpty()));
  // Status 1 is the answer no, while an unknown user gets 2. A script can so tell a refusal from
  // an answer. The option is given once before the command and once after it.
  EXPECT_THAT(Tavhost({"--user", "Clerk", "is-manager"}),
              Exits(1, IsEmpty(), "只有属于管理员组的用户才能使用基础资料引入引出。\n"));
  EXPECT_THAT(Tavhost({"is-manager", "--user", "Nobody"}), Refuses("Nobody"));
}

TEST_F(Program, ShowSaysThatItHasNoDisplay) {
  Init({});
  // The fixture's prelude has already unset the display variables, so this holds on a desktop too.
  EXPECT_THAT(Tavhost({"show"}), Refuses("图形显示"));
  // A display that is named but cannot be reached must end in the same refusal.
  EXPECT_THAT(Tavhost({"show"}, "export DISPLAY=:4711"), Refuses("图形显示"));
}

TEST_F(Program, ExportsTheNamedClassesInTheOrderOfTheList) {
  Init();
  // The classes are named in the reverse of the order expected below. With both streams joined,
  // the closing message appears in its place among the log's lines and the error stream stays
  // empty.
  const Finished run =
      Tavhost({"export", "--class", "仓库", "--class", "币别", "out.xlsx"}, kOneStream);
  EXPECT_THAT(run, Exits(0, EndsWith("\n"), IsEmpty()));
  // The text ends with a line break, so Split gives an empty last element.
  EXPECT_THAT(Split(run.out, "\n"),
              ElementsAre("执行基础资料引出：", StartsWith("开始时间:"), "正在引出币别......",
                          "引出【币别】完毕！成功引出行数：3", "正在引出仓库......",
                          "引出【仓库】完毕！成功引出行数：2", "执行基础资料引出完毕：",
                          StartsWith("结束时间:"), "引出操作，执行完毕！", ""));
  EXPECT_THAT(Sheets("out.xlsx"),
              UnorderedElementsAre("币别", "币别_Schema", "仓库", "仓库_Schema"));

  // Writes over the first book. The disabled currency must now be among the names.
  EXPECT_THAT(Tavhost({"export", "out.xlsx", "--class", "币别", "--include-disabled"}), Exits(0));
  EXPECT_THAT(Column("out.xlsx", "币别", 2), testing::Contains("德国马克"));
  // TMPDIR points to `temp`, so a working file left behind by the run would be found here.
  EXPECT_THAT(temp.List(), IsEmpty());
}

TEST_F(Program, AFailedClassFailsTheRunButTheOthersReplaceTheOldFile) {
  Init();
  Rows("DROP TABLE ICItemAuxProp");  // Only the materials read it.
  // Not a workbook, so the sheets read below can only come from the new file.
  folder.Write("out.xlsx", "old");
  const Finished run =
      Tavhost({"export", "out.xlsx", "--class", "物料", "--class", "币别", "--class", "仓库"});
  // The streams are separate here, so the closing message is on the error stream and missing from
  // the lines compared below.
  EXPECT_THAT(run, Exits(1, EndsWith("\n"), "引出操作，执行完毕！\n"));
  EXPECT_THAT(
      Split(run.out, "\n"),
      ElementsAre("执行基础资料引出：", StartsWith("开始时间:"), "正在引出币别......",
                  "引出【币别】完毕！成功引出行数：3", "正在引出仓库......",
                  "引出【仓库】完毕！成功引出行数：2", "正在引出物料......",
                  AllOf(StartsWith("引出【物料】失败！(第3页数据："), HasSubstr("'ICItemAuxProp'")),
                  "执行基础资料引出完毕：", StartsWith("结束时间:"), ""));
  // Leaves open whether the failed class has sheets of its own in the book.
  EXPECT_THAT(Sheets("out.xlsx"),
              testing::IsSupersetOf({"币别", "币别_Schema", "仓库", "仓库_Schema"}));
  EXPECT_THAT(Column("out.xlsx", "仓库", 2), testing::Contains("成品仓"));
  EXPECT_THAT(temp.List(), IsEmpty());
}

TEST_F(Program, AnUnknownClassListsTheKnownOnes) {
  Init();
  // The message must hold the unknown name, the beginning of the list of classes and its last
  // entry.
  EXPECT_THAT(Tavhost({"export", "out.xlsx", "--class", "币别", "--class", "货币"}),
              AllOf(Refuses("【货币】"), Refuses("币别、计量单位、"), Refuses("项目")));
  // The known class named beside it must not be exported on its own.
  EXPECT_FALSE(std::filesystem::exists(folder.Path("out.xlsx")));
}

TEST_F(Program, WritesTheTemplateAndTheAccounts) {
  Init();
  EXPECT_THAT(Tavhost({"template", "blank.xls"}, kOneStream),
              Exits(0,
                    AllOf(HasSubstr("引出模板【物料】完毕！\n"),
                          ContainsRegex("\n执行基础资料模板引出完毕：\n结束时间:[^\n]+\n$")),
                    IsEmpty()));
  // The template has the sheet, but no record below its first row.
  EXPECT_THAT(Column("blank.xls", "物料", 1), IsEmpty());

  // This command says nothing on success, unlike the other exports.
  EXPECT_THAT(Tavhost({"export-accounts", "accounts.xlsx"}), Exits(0, IsEmpty(), IsEmpty()));
  EXPECT_THAT(Sheets("accounts.xlsx"), UnorderedElementsAre("科目", "科目_Schema"));
  EXPECT_THAT(Column("accounts.xlsx", "科目", 1), testing::Contains("1002.01"));
}

TEST_F(Program, ARunThatCannotStartFails) {
  Init();
  // The tail that export and template share, with the full path of the missing folder.
  const std::string folder_gone = Concat("的目录不存在！\n目录：", folder.Path("missing"), "\n");
  const std::pair<const char*, std::string> cases[] = {
      {"export", "引出资料保存文件" + folder_gone},
      {"template", "引出模板保存文件" + folder_gone},
      {"export-accounts", "科目引出失败！\n"},
      {"check", "要校验的文件不存在，请确认选择正确的文件！\n"},
      {"import", "要引入的文件不存在，请确认选择正确的文件！\n"},
  };
  // One path serves all: the commands that write miss its folder, and those that read miss the
  // file. These are failed operations, so the status is 1 and not the 2 of wrong usage.
  for (const auto& [command, message] : cases) {
    EXPECT_THAT(Tavhost({command, "missing/a.xlsx"}), Exits(1, IsEmpty(), message)) << command;
  }
}

// Only another writer makes a run wait, and only as long as --lock-timeout says.
TEST_F(Program, AReaderElsewhereHoldsNoRunBackAndAWriterOnlyUntilTheLockTimeout) {
  if (OnServer()) GTEST_SKIP() << "The server has locks of its own.";
  using std::chrono::seconds;
  using std::chrono::steady_clock;
  Init();
  const std::string path = folder.Path(kAccountSet);
  {
    // Long, so that a run that waited for the reader cannot pass for one that did not.
    constexpr seconds kLockTimeout{60};
    const HeldRead reading(path, HeldRead::Holder::kThisProcess);
    const steady_clock::time_point start = steady_clock::now();
    // The order matters: export makes the book that check and import then read.
    for (const char* command : {"export", "check", "import"}) {
      EXPECT_THAT(Tavhost({"--lock-timeout", Concat(kLockTimeout.count()), command, "book.xlsx",
                           "--class", "币别"}),
                  Exits(0, HasSubstr("完毕："), Not(IsEmpty())))
          << command;
    }
    // The three runs together get 15 seconds of the 60, so even one that waited out the timeout
    // would fail this.
    EXPECT_LT(steady_clock::now() - start, kLockTimeout / 4);
  }

  const sys::Gbk code_page;
  const std::unique_ptr<Connection> writer =
      tsql::EmbeddedDatabase::Open(path, code_page)->Connect();
  // The transaction stays open until the connection goes at the end of the test. Setting the name
  // to itself takes the write lock without changing a value.
  writer->Execute("BEGIN TRAN UPDATE t_Currency SET FName = FName");
  const steady_clock::time_point start = steady_clock::now();
  // The timeout is logged against the record, and the run still ends with status 0.
  EXPECT_THAT(Tavhost({"--lock-timeout", "1", "import", "book.xlsx", "--class", "币别"}),
              Exits(0, HasSubstr("USD ErrDesc:等待其他用户释放账套超时。\n"), Not(IsEmpty())));
  // Far more than the one second asked for, to allow for a slow machine, yet it still catches a
  // run that does not give up.
  EXPECT_LT(steady_clock::now() - start, seconds(30));
}

// A sync of the log that failed in another process (this one) is remembered beside the account
// set: a later import elsewhere, which commits onto the pages that the failed sync could not write,
// ends with its end line only once the whole log is in the file. A reader keeps it from that.
TEST_F(Program, AnImportAfterAFailedSyncElsewhereEndsOnlyOnceTheWholeLogIsInTheFile) {
  if (OnServer()) GTEST_SKIP() << "The server makes its own writes durable.";
  Init();
  ASSERT_THAT(Tavhost({"export", "book.xlsx", "--class", "币别"}), Exits(0));
  const std::string path = folder.Path(kAccountSet);
  {
    test::PowerCut power_cut;
    const sys::Gbk code_page;
    const std::unique_ptr<Connection> failing =
        tsql::EmbeddedDatabase::Open(path, code_page)->Connect();
    failing->Execute("UPDATE t_Currency SET FName = FName");
    // Set only after the update, so that the failure falls on a sync that comes later, the one
    // that MakeDurable asks for.
    power_cut.syncs_to_fail = 1;
    EXPECT_THROW(failing->MakeDurable(), Error);
  }
  // The failing connection is closed by now, so the mark has outlived it and other processes can
  // see it.
  ASSERT_TRUE(test::Marked(path));
  const Arguments import = {"import", "book.xlsx", "--class", "币别"};
  {
    const HeldRead reading(path, HeldRead::Holder::kThisProcess);
    // The class itself is imported, but the end line must be missing. The two differ in their last
    // character: the class's line has a full stop after 完毕, the end line a colon.
    EXPECT_THAT(Tavhost(import),
                Exits(1, AllOf(HasSubstr("引入【币别】完毕。"), Not(HasSubstr("完毕："))),
                      "账套最近的更改未能确保写入磁盘，请关闭其他打开该账套的程序，确认磁盘正常后"
                      "重新执行本操作。\n"));
    EXPECT_TRUE(test::Marked(path));
  }
  // With the reader gone, the same command succeeds and clears the mark.
  EXPECT_THAT(Tavhost(import), Exits(0, HasSubstr("执行基础资料引入完毕："), Not(IsEmpty())));
  EXPECT_FALSE(test::Marked(path));
}

TEST_F(Program, TheInstallFolderHoldsTheDebugLog) {
  Init();
  // Both logs exist and are empty beforehand, so the test can tell which of the two a run has
  // written to.
  folder.Write("Advance/TavDebug.log", "");
  folder.Write("suite/Advance/TavDebug.log", "");
  ASSERT_THAT(Tavhost({"--install-dir", "suite", "export", "a.xlsx", "--class", "币别"}), Exits(0));
  EXPECT_THAT(folder.Read("suite/Advance/TavDebug.log"), Not(IsEmpty()));
  EXPECT_THAT(folder.Read("Advance/TavDebug.log"), IsEmpty());

  // Without the option the folder that the program runs in takes the place of the install folder.
  ASSERT_THAT(Tavhost({"export", "a.xlsx", "--class", "币别"}), Exits(0));
  EXPECT_THAT(folder.Read("Advance/TavDebug.log"), Not(IsEmpty()));
}

TEST_F(Program, TheSampleExportPassesTheCheck) {
  Init();
  // Clerk is no manager but may export. No class is named, so the check covers a book of all of
  // them.
  ASSERT_THAT(Tavhost({"--user", "Clerk", "export", "all.xlsx"}), Exits(0));
  EXPECT_THAT(Tavhost({"check", "all.xlsx"}, kOneStream),
              Exits(0,
                    AllOf(HasSubstr("\n\n校验【物料】开始。\n"), Not(HasSubstr("\r")),
                          ContainsRegex(Concat("\n\n执行基础资料校验完毕：", kNow,
                                               "\n校验操作，执行完毕！\n$"))),
                    IsEmpty()));
}

TEST_F(Program, OnlyAnOverwritingImportChangesARecord) {
  Init();
  ExportCurrencies("in.xlsx", "美金");
  // Taken after the export, so that only the runs below can account for a change.
  const AccountSetDump sample = Dump();
  EXPECT_THAT(Tavhost({"check", "in.xlsx", "--class", "币别"}), Exits(0));
  EXPECT_THAT(Tavhost({"import", "in.xlsx", "--class", "币别", "--append"}), Exits(0));
  // Overwriting is refused to a user who is not a manager, as a failure of the class with status
  // 1.
  EXPECT_THAT(Tavhost({"--user", "Clerk", "import", "in.xlsx", "--class", "币别"}),
              Exits(1, HasSubstr("引入【币别】失败！("), testing::_));
  // One comparison covers the check, the appending import and the refused one.
  EXPECT_THAT(ChangesSince(sample), IsEmpty());

  const Finished quiet = Tavhost({"import", "in.xlsx", "--class", "币别"});
  EXPECT_THAT(quiet, Exits(0, HasSubstr("引入【币别】完毕。\n"), testing::_));
  const auto renamed = ElementsAre("t_Currency FCurrencyID=2: FName 美元 → 美金");
  EXPECT_THAT(ChangesSince(sample), renamed);

  const Finished full = Tavhost({"import", "in.xlsx", "--class", "币别", "--full-log"});
  // Compares the number of lines, so the test does not depend on the wording of the full log.
  EXPECT_GT(std::ranges::count(full.out, '\n'), std::ranges::count(quiet.out, '\n')) << full;
  // Every class is ticked, and the workbook lacks all but one.
  EXPECT_THAT(Tavhost({"import", "in.xlsx"}), Exits(1));
  // Still measured from the sample: the later imports have added nothing to the one new name.
  EXPECT_THAT(ChangesSince(sample), renamed);
}

TEST_F(Program, SavesTheErrorsOnlyWhenAsked) {
  Init();
  // An empty name makes row 3 invalid.
  ExportCurrencies("in.xlsx", "");
  const AccountSetDump sample = Dump();
  EXPECT_THAT(Tavhost({"check", "in.xlsx", "--class", "币别"}), Exits(1));
  // Nobody is there to answer the question, so it is answered no unless --error-workbook is given.
  EXPECT_THAT(Tavhost({"import", "in.xlsx", "--class", "币别"}),
              Exits(1, HasSubstr("第3行"), HasSubstr("是否引出错误信息? 否\n")));
  EXPECT_THAT(ChangesSince(sample), IsEmpty());

  EXPECT_THAT(Tavhost({"import", "in.xlsx", "--class", "币别", "--error-workbook", "errors.xlsx"}),
              Exits(1, HasSubstr("第3行"), HasSubstr("是否引出错误信息? 是\n")));
  // Exactly one error is listed, so the valid currencies have added none.
  EXPECT_THAT(Column("errors.xlsx", "错误原因_Schema", 1), ElementsAre(HasSubstr("第3行")));
}

TEST_F(Program, UploadsThePicturesOnlyWhenAsked) {
  Init();
  ExportCurrencies("in.xlsx", "美元");
  // The sample's three pictures wait, and the sheet holds the currency as stored.
  const AccountSetDump sample = Dump();
  EXPECT_THAT(Tavhost({"import", "in.xlsx", "--class", "币别"}, kOneStream),
              Exits(0,
                    ContainsRegex(Concat("\n\n执行基础资料引入完毕：", kNow,
                                         "\n引入操作，执行完毕！\n\n存在未上传云盘的图片，"
                                         "是否现在上传\\? 否\n$")),
                    IsEmpty()));
  EXPECT_THAT(ChangesSince(sample), IsEmpty());

  // On a server there is no account set file to name the folder after.
  const std::string uploads = OnServer() ? "uploads" : Concat(kAccountSet, ".uploads");
  // A plain file under that name keeps the folder from being made, so the upload has to fail. No
  // picture may then be recorded as uploaded.
  folder.Write(uploads, "a file in the folder's way");
  EXPECT_THAT(Tavhost({"import", "in.xlsx", "--class", "币别", "--upload"}), Exits(1));
  EXPECT_THAT(ChangesSince(sample), IsEmpty());
  std::filesystem::remove(folder.Path(uploads));

  EXPECT_THAT(Tavhost({"import", "in.xlsx", "--class", "币别", "--upload"}), Exits(0));
  // For id 1 this gives FFileKey 1.bmp and an FSrc that is the full path of 1.bmp in the uploads
  // folder.
  const auto uploaded = [&](std::int32_t id) {
    const std::string file = Concat(id, ".bmp");
    return Concat("t_UploadPictures FID=", id, ": FFileKey NULL → ", file, "; FSrc NULL → ",
                  folder.Path(Concat(uploads, '/', file)));
  };
  EXPECT_THAT(ChangesSince(sample), ElementsAre(uploaded(1), uploaded(2), uploaded(3)));
  EXPECT_THAT(folder.List(uploads), testing::SizeIs(3));
}

TEST_F(Program, AppendsEachBatchToTheTrace) {
  folder.Write("trace.sql", "-- earlier\n");
  // These options replace the default --sample, so the trace holds the making of a plain account
  // set.
  Init({"--trace-sql", "trace.sql"});
  const std::string of_init = folder.Read("trace.sql");
  EXPECT_THAT(of_init, AllOf(StartsWith("-- earlier\n"), HasSubstr("CREATE TABLE t_Item ")));

  ASSERT_THAT(Tavhost({"--trace-sql", "trace.sql", "export", "a.xlsx", "--class", "币别"}),
              Exits(0));
  // Cutting off what init wrote leaves the export's own batches, each closed by a GO line.
  EXPECT_THAT(folder.Read("trace.sql").substr(of_init.size()),
              AllOf(HasSubstr("GO\nSelect * from t_user\nGO\n"), EndsWith("\nGO\n")));
}

TEST_F(Program, LostOutputIsAFailureButLetsTheRunFinish) {
  Init();
  // A full device, a closed descriptor and a broken pipe. Descriptor 3 opens the pipe for reading
  // and writing, so that opening it for output does not block; closing 3 then leaves no reader. A
  // program killed by SIGPIPE, number 13, would give 141 and not the 1 expected below.
  const char* const streams[] = {
      "exec >/dev/full", "exec >&-",
      "mkfifo pipe; exec 3<>pipe >pipe 3<&-",  // A pipe whose reader has gone.
  };
  for (const char* prelude : streams) {
    // Otherwise the book of the round before could pass for this one's.
    std::filesystem::remove(folder.Path("a.xlsx"));
    EXPECT_THAT(Tavhost({"--trace-sql", "t.sql", "export", "a.xlsx", "--class", "币别"}, prelude),
                Exits(1, IsEmpty(), HasSubstr("写入标准输出失败")))
        << prelude;
    EXPECT_THAT(Sheets("a.xlsx"), testing::Contains("币别"));
  }
  // With standard output closed, the next file opened could get descriptor 1. The log's lines
  // would then end up in the trace.
  EXPECT_THAT(folder.Read("t.sql"), Not(HasSubstr("正在引出")));

  // A trace that opens but cannot be written fails the run with 1; one that cannot be opened is
  // refused with 2.
  EXPECT_THAT(Tavhost({"--trace-sql", "/dev/full", "is-manager"}),
              Exits(1, IsEmpty(), HasSubstr("/dev/full")));
  EXPECT_THAT(Tavhost({"--trace-sql", "missing/t.sql", "is-manager"}), Refuses("missing/t.sql"));
}

TEST_F(Program, AFileSizeLimitFailsTheRunAndKeepsTheOldFile) {
  // Enough rows for both kinds of book to outgrow the limit set below.
  Init({"--materials", "1000"});
  for (const char* book : {"a.xls", "a.xlsx"}) {
    folder.Write(book, "old");
    // Status 1 also shows that the program outlived the signal sent on passing the limit, since a
    // death by signal gives more than 128.
    EXPECT_THAT(Tavhost({"export", book, "--class", "物料"}, "ulimit -f 256"),
                Exits(1, HasSubstr("引出失败！"), testing::_));
    EXPECT_EQ(folder.Read(book), "old");
  }
  EXPECT_THAT(temp.List(), IsEmpty());
}

// What the tests do to a server's database, tried on the embedded one.
TEST(EmptyDatabase, EmptiesOnlyWhatInitMade) {
  const TempFolder folder;
  const sys::Gbk code_page;
  const auto database = tsql::EmbeddedDatabase::Create(folder.Path("a.db"), code_page);
  // A database without tables is accepted, as on the first use of a server.
  EmptyDatabase(*database);
  host::InitAccountSet(*database, {.sample = true});
  EmptyDatabase(*database);
  const auto connection = database->Connect();
  // Asks for objects of every type, not only for the three that are dropped.
  EXPECT_TRUE(connection->Execute("SELECT name FROM sysobjects").Eof());

  connection->Execute("CREATE TABLE t_Books (FID int)");
  // The table is not one of init's, so the call must throw, and the query after it shows that the
  // table is still there.
  EXPECT_THROW(EmptyDatabase(*database), Error);
  EXPECT_NO_THROW(connection->Execute("SELECT FID FROM t_Books"));
}

}  // namespace
}  // namespace tav::test
