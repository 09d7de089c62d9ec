#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace tav {

class CodePage;
class DataAccessProvider;
class Desktop;
class Excel;
class FileSystem;
class Machine;
class ObjectFactory;

// The name under which the component signs its trace lines and some of its messages.
inline constexpr const char* kComponentName = "TAVWizardExpAndImp";

// Everything outside the component. Whoever loads the component owns these objects, and keeps
// them alive while a PlatformScope names them.
struct Platform {
  ObjectFactory& objects;
  DataAccessProvider& data_access;
  Excel& excel;
  FileSystem& files;
  Machine& machine;
  const CodePage& code_page;
  Desktop& desktop;
};

// Makes a platform the current one of this thread. Scopes nest.
class PlatformScope {
 public:
  explicit PlatformScope(const Platform& platform);
  ~PlatformScope();
  PlatformScope(const PlatformScope&) = delete;
  PlatformScope& operator=(const PlatformScope&) = delete;

 private:
  friend const Platform& CurrentPlatform();
  template <class State>
  friend State& ThreadState();

  static PlatformScope& Current();

  Platform platform_;
  PlatformScope* outer_;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
};

// Throws kObjectNotSet outside every scope.
const Platform& CurrentPlatform();

// What a module keeps between calls: this thread's one State, made on first use. It ends with the
// current scope, since it may hold objects of that platform.
template <class State>
State& ThreadState() {
  auto& states = PlatformScope::Current().states_;
  for (const auto& [type, state] : states) {
    if (type == typeid(State)) return *static_cast<State*>(state.get());
  }
  auto state = std::make_shared<State>();
  states.emplace_back(typeid(State), state);
  return *state;
}

}  // namespace tav
