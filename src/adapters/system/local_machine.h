#pragma once

#include <random>
#include <string>
#include <utility>

#include "common/platform/machine.h"

namespace tav::sys {

// This machine. Its registry holds one value: the suite's install folder.
class LocalMachine : public Machine {
 public:
  explicit LocalMachine(std::string install_folder) : install_folder_(std::move(install_folder)) {}

  Date Now() override;
  std::int32_t ProcessID() override;
  std::string CreateGuid() override;
  std::string GetKeyValue(std::string_view key, std::string_view name) override;

 private:
  std::string install_folder_;
  std::random_device random_;
};

}  // namespace tav::sys
