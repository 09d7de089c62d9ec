/*
 * Assembles the platform that a test runs on, from the parts the test brings and defaults for the
 * rest. Install puts both into one Platform and opens a scope on it, and the component factory
 * tries the test's own makers before it turns to the host. File calls go to the real file system
 * unless a predicate set by the test makes them throw first.
 */
#include "support/test_platform.h"

namespace tav::test {
namespace {

// A machine with neither Excel nor a database.
class Absent : public Excel, public DataAccessProvider {
 public:
  std::string Version() override { Fail(); }
  std::unique_ptr<Workbook> Add() override { Fail(); }
  std::unique_ptr<Workbook> Open(std::string_view) override { Fail(); }
  void Initialize() override { Fail(); }
  std::unique_ptr<DataAccessContext> GetContext() override { Fail(); }

 private:
  [[noreturn]] static void Fail() { throw Error(errors::kCannotCreateObject, "test", "未安装"); }
};

}  // namespace

std::string FaultyFiles::ReadFile(std::string_view path) {
  if (unreadable && unreadable(path)) {
    throw Error(errors::kPermissionDenied, "FaultyFiles", "拒绝访问");
  }
  return LocalFiles::ReadFile(path);
}

void FaultyFiles::CreateFolder(std::string_view path) {
  FailIfFull(path);
  LocalFiles::CreateFolder(path);
}

void FaultyFiles::WriteFile(std::string_view path, std::string_view bytes) {
  FailIfFull(path);
  LocalFiles::WriteFile(path, bytes);
}

void FaultyFiles::CopyFile(std::string_view source, std::string_view target) {
  // Only the target is tested, since a copy takes up space where it is written.
  FailIfFull(target);
  LocalFiles::CopyFile(source, target);
}

void FaultyFiles::FailIfFull(std::string_view path) const {
  if (disk_full && disk_full(path)) throw Error(errors::kDiskFull, "test", "磁盘已满");
}

std::unique_ptr<HostComponent> OverridingFactory::Create(std::string_view prog_id) {
  // A maker that returns null still ends the search here, so the host cannot supply a component
  // that a test took away.
  if (const Maker* maker = makers_.Find(prog_id)) return (*maker)();
  return host != nullptr ? host->Create(prog_id) : nullptr;
}

void TestPlatform::Install(const PlatformParts& parts) {
  static Absent absent;
  // Ends the old scope while objects still points to the old host; emplace alone would end it only
  // after the switch.
  scope_.reset();
  objects.host = parts.objects;
  scope_.emplace(Platform{.objects = objects,
                          .data_access = parts.data_access ? *parts.data_access : absent,
                          .excel = parts.excel ? *parts.excel : absent,
                          .files = files,
                          .machine = machine,
                          .code_page = code_page,
                          .desktop = parts.desktop ? *parts.desktop : desktop});
}

}  // namespace tav::test
