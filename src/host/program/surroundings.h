#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string_view>

#include "adapters/excel/application.h"
#include "adapters/system/gbk.h"
#include "adapters/system/local_files.h"
#include "adapters/system/local_machine.h"
#include "common/platform/desktop.h"
#include "common/platform/platform.h"
#include "host/program/invocation.h"
#include "host/suite.h"

namespace tav::host {

// What surrounds the component for one call of tavhost: the suite with a user logged on to an
// account set, Excel, the files and the machine, installed as this thread's platform.
class Surroundings {
 public:
  using ShowHelp = decltype(SuiteSettings::show_help);

  // Throws Error when the account set cannot be opened or the login is refused.
  Surroundings(const Invocation& call, Desktop& desktop, std::ostream* sql_trace,
               ShowHelp show_help);

 private:
  sys::Gbk code_page_;
  sys::LocalFiles files_;
  sys::LocalMachine machine_;
  excel::Application excel_;
  std::unique_ptr<Database> database_;
  Suite suite_;
  PlatformScope scope_;
};

// Throws Error when it cannot be made, or is there already.
void MakeAccountSet(const Invocation& call, std::ostream* sql_trace);

}  // namespace tav::host
