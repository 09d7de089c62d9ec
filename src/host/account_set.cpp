#include "host/account_set.h"

#include <filesystem>
#include <initializer_list>
#include <random>
#include <string_view>
#include <system_error>

#include "adapters/tsql/embedded_database.h"
#include "adapters/tsql/unsynced_mark.h"
#include "common/error.h"
#include "common/text.h"
#include "host/observed_database.h"
#include "host/texts.h"

namespace tav::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSource = "InitAccountSet";

void RunScripts(Connection& connection, std::initializer_list<std::string_view> scripts) {
  for (const std::string_view script : scripts) {
    for (const std::string_view batch : Split(script, "\nGO\n")) connection.Execute(batch);
  }
}

[[noreturn]] void ThrowExists(const std::string& path) {
  throw Error(errors::kPermissionDenied, kSource, Concat("文件 ", path, " 已经存在，不会被覆盖"));
}

bool Exists(const std::string& path) {
  std::error_code unreachable;  // Creating a file there will say why.
  return fs::exists(fs::symlink_status(path, unreachable));
}

// A free name beside a file, under which that file is made. A killed process thus never leaves half
// an account set under the real name.
class Draft {
 public:
  explicit Draft(const std::string& target)
      : target_(target), path_(Concat(target, '.', std::random_device()(), ".new")) {}
  // With the files that SQLite and failed writes may have left beside it, when making it failed.
  ~Draft() {
    std::error_code never_made;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix, never_made);
    const tsql::UnsyncedMark mark(path_);
    for (const std::string& file : mark.List().value_or(tsql::UnsyncedMark::Files{})) {
      fs::remove(file, never_made);
    }
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;

  const std::string& Path() const { return path_; }

  // Unlike renaming, linking cannot replace a file that has appeared in the meantime. The new name
  // is synced into the folder, or a power cut could lose it; without that, nothing is published.
  void Publish() const {
    Link();
    try {
      tsql::SyncFolderOf(target_);
    } catch (const Error&) {
      std::error_code gone_already;
      fs::remove(target_, gone_already);
      throw;
    }
  }

 private:
  void Link() const {
    std::error_code error;
    fs::create_hard_link(path_, target_, error);
    if (!error) return;
    if (Exists(target_)) ThrowExists(target_);
    fs::rename(path_, target_, error);  // The file system has no links.
    if (error) {
      throw Error(errors::kDeviceFailure, kSource,
                  Concat("无法建立文件 ", target_, "：", error.message()));
    }
  }

  std::string target_;
  std::string path_;
};

}  // namespace

void InitAccountSet(Database& database, const AccountSetOptions& options) {
  ObservedDatabase traced(database, TraceTo(options.sql_trace));
  const std::unique_ptr<Connection> connection = traced.Connect();
  Transaction transaction(*connection);
  if (!connection->Execute("SELECT TOP 1 name FROM sysobjects WHERE type = 'U'").Eof()) {
    throw Error(errors::kPermissionDenied, kSource, "数据库中已经有表，只能在空数据库中建立账套");
  }

  RunScripts(*connection, {kSystemTablesSql, kBaseDataTablesSql, kItemTablesSql, kBusinessTablesSql,
                           kSystemDataSql, kColumnsSql, kDescriptionsSql});
  if (options.sample || options.materials > 0) {
    RunScripts(*connection, {kSampleBaseDataSql, kSampleClassesSql, kSampleItemsSql});
  }
  if (options.materials > 0) {
    connection->Execute(
        Concat("DECLARE @Count int = ", options.materials, '\n', kMoreMaterialsSql));
  }
  transaction.Commit();
}

void InitAccountSetFile(const std::string& path, const CodePage& code_page,
                        const AccountSetOptions& options) {
  if (Exists(path)) ThrowExists(path);
  const Draft draft(path);
  {
    const std::unique_ptr<tsql::EmbeddedDatabase> database =
        tsql::EmbeddedDatabase::Create(draft.Path(), code_page);
    // While a connection stays open, closing another does not fold the log, which would tell
    // nobody of a failed sync; the next sync would then succeed, whatever the disk lost.
    const std::unique_ptr<Connection> keeps_the_log = database->Connect();
    InitAccountSet(*database, options);
    database->Seal();  // A file published without what its log holds would be no account set.
  }
  draft.Publish();
}

}  // namespace tav::host
