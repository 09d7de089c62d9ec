#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "adapters/system/gbk.h"
#include "adapters/system/local_files.h"
#include "adapters/system/local_machine.h"
#include "common/dictionary.h"
#include "common/platform/database.h"
#include "common/platform/excel.h"
#include "common/platform/object_factory.h"
#include "common/platform/platform.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace tav::test {

// The real files, with a temporary folder of the test's own and reads and writes that can be made
// to fail.
class FaultyFiles : public sys::LocalFiles {
 public:
  std::string TempFolder() override { return temp.Path(); }
  std::string ReadFile(std::string_view path) override;
  void CreateFolder(std::string_view path) override;
  void WriteFile(std::string_view path, std::string_view bytes) override;
  void CopyFile(std::string_view source, std::string_view target) override;

  test::TempFolder temp;
  // The disk is full for each folder or file to be made whose path this accepts.
  std::function<bool(std::string_view path)> disk_full;
  // Another program holds each file whose path this accepts, and lets nobody read it.
  std::function<bool(std::string_view path)> unreadable;

 private:
  void FailIfFull(std::string_view path) const;
};

// The components of a host, some of which a test has replaced.
class OverridingFactory : public ObjectFactory {
 public:
  using Maker = std::function<std::unique_ptr<HostComponent>()>;

  std::unique_ptr<HostComponent> Create(std::string_view prog_id) override;

  // A maker that gives nothing takes the component away.
  void Override(std::string_view prog_id, Maker maker) { makers_.Set(prog_id, std::move(maker)); }

  ObjectFactory* host = nullptr;

 private:
  BasicDictionary<Maker> makers_;
};

// What a test brings to its platform. What it leaves out fails when it is used.
struct PlatformParts {
  ObjectFactory* objects = nullptr;
  DataAccessProvider* data_access = nullptr;
  Excel* excel = nullptr;
  Desktop* desktop = nullptr;  // In place of the scripted one.
};

// This machine as the current platform, with `folder` as the install folder.
class TestPlatform {
 public:
  explicit TestPlatform(const PlatformParts& parts = {}) { Install(parts); }

  // Ends the current scope, and with it the component's per-thread state, and opens a new one.
  void Install(const PlatformParts& parts);

  TempFolder folder;
  FaultyFiles files;
  sys::LocalMachine machine{folder.Path()};
  sys::Gbk code_page;
  ScriptedDesktop desktop;
  OverridingFactory objects;

 private:
  std::optional<PlatformScope> scope_;
};

}  // namespace tav::test
