/*
 * Gives each test a fresh folder in which the real program runs, and a second way into the same
 * account set for checking the results. TAVHOST_ODBC decides between a file and a server's
 * database, and every helper follows that choice through OnServer. On a server the constructor
 * takes a lock that is held until the destructor. Init clears the old account set before it runs
 * the program's own init.
 */
#include "end_to_end/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "adapters/odbc/odbc_database.h"
#include "adapters/system/local_files.h"
#include "adapters/tsql/embedded_database.h"
#include "common/text.h"
#include "host/suite.h"

namespace tav::test {
namespace {

Arguments Joined(Arguments first, const Arguments& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::string ShellWord(std::string_view text) {
  // Ends the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
  return Concat('\'', ReplaceAll(text, "'", R"('\'')"), '\'');
}

// Waits for the tests in other processes. Closing the descriptor lets the next one in.
int LockServer() {
  const auto path = std::filesystem::temp_directory_path() / "tavhost-test-server.lock";
  // O_CLOEXEC keeps the descriptor out of spawned programs, since one that outlived the test would
  // go on holding the lock.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (flock(descriptor, LOCK_EX) != 0) throw std::runtime_error("cannot lock " + path.native());
  return descriptor;
}

}  // namespace

void EmptyDatabase(Database& database) {
  const std::unique_ptr<Connection> connection = database.Connect();
  const auto names = [&](std::string_view type) {
    return connection->Execute(Concat("SELECT name FROM sysobjects WHERE type = '", type, '\''));
  };
  // Without tables there is nothing for the check below to recognise, so an empty database is
  // accepted as it is.
  if (names("U").Eof()) return;
  sys::LocalFiles files;
  // Built only for its check: it throws on tables that init did not make, and has to do so before
  // the first DROP.
  const host::Suite made_by_init(database, files, {});

  Transaction transaction(*connection);
  // Procedures and views go before the tables that they may read.
  for (const auto& [type, kind] : {std::pair{"P", "PROCEDURE"}, {"V", "VIEW"}, {"U", "TABLE"}}) {
    const Recordset objects = names(type);
    for (const Record object : objects) {
      // A closing bracket in a name is doubled, so a]b is dropped as [a]]b].
      connection->Execute(
          Concat("DROP ", kind, " [", ReplaceAll(object["name"].AsText(), "]", "]]"), ']'));
    }
  }
  transaction.Commit();
}

ProgramFixture::ProgramFixture() {
  // A variable that is set but empty counts as no server.
  if (const char* text = std::getenv("TAVHOST_ODBC")) odbc_ = text;
  if (OnServer()) server_lock_ = LockServer();
}

ProgramFixture::~ProgramFixture() {
  if (OnServer()) close(server_lock_);
}

void ProgramFixture::Init(const Arguments& options) {
  RemoveAccountSet();
  const Finished init = Tavhost(Joined({"init"}, options));
  if (init.status != 0) throw std::runtime_error("init failed: " + init.err);
}

std::unique_ptr<Process> ProgramFixture::Start(const Arguments& arguments,
                                               std::string_view prelude) const {
  Arguments command = {TAVHOST_PATH};
  // On a server the program finds the database by itself, through the TAVHOST_ODBC that it
  // inherits.
  if (!OnServer()) command = Joined(command, {"--account-set", kAccountSet});
  return std::make_unique<Process>(Joined(command, arguments), Prelude(prelude));
}

Finished ProgramFixture::BareTavhost(const Arguments& arguments, std::string_view prelude) const {
  return Process(Joined({TAVHOST_PATH}, arguments),
                 Prelude(Concat("unset TAVHOST_ODBC\n", prelude)))
      .Wait();
}

std::vector<std::string> ProgramFixture::Rows(std::string_view sql) const {
  // The database and the connection are gone after this statement; only the recordset is read
  // below.
  const Recordset result = OpenDatabase()->Connect()->Execute(sql);
  std::vector<std::string> rows;
  for (const Record record : result) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < result.Fields().size(); ++i) texts.push_back(record[i].ToText());
    rows.push_back(Join(texts, "|"));
  }
  return rows;
}

AccountSetDump ProgramFixture::Dump() const {
  return AccountSetDump::Of(*OpenDatabase()->Connect());
}

// A sanitizer's finding must not pass for the status 1 of a failed run.
std::string ProgramFixture::Prelude(std::string_view more) const {
  // The caller's commands come last, so they run inside the folder and can override what is set
  // here.
  return Concat("cd ", ShellWord(folder.Path()), "\nexport TMPDIR=", ShellWord(temp.Path()),
                " ASAN_OPTIONS=exitcode=99:${ASAN_OPTIONS-}",
                " UBSAN_OPTIONS=exitcode=99:${UBSAN_OPTIONS-}",
                "\nunset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM\n", more);
}

std::unique_ptr<Database> ProgramFixture::OpenDatabase() const {
  if (OnServer()) return std::make_unique<odbc::OdbcDatabase>(odbc_);
  return tsql::EmbeddedDatabase::Open(folder.Path(kAccountSet), code_page_);
}

void ProgramFixture::RemoveAccountSet() const {
  if (OnServer()) return EmptyDatabase(*OpenDatabase());
  // The prefix also catches neighbours such as books.db.uploads.
  for (const std::string& name : folder.List()) {
    // With it go its uploads, and the journal that a killed process may have left.
    if (name.starts_with(kAccountSet)) std::filesystem::remove_all(folder.Path(name));
  }
}

}  // namespace tav::test
