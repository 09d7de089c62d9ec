#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/date.h"

namespace tav {

// What the operating system knows besides files.
class Machine {
 public:
  virtual ~Machine() = default;

  virtual Date Now() = 0;  // Local time.
  virtual std::int32_t ProcessID() = 0;

  // A new GUID in registry form, {6B29FC40-CA47-1067-B31D-00DD010662DA}.
  virtual std::string CreateGuid() = 0;

  // The text of a registry value (LMB.Reg); "" when there is none.
  virtual std::string GetKeyValue(std::string_view key, std::string_view name) = 0;
};

// Where the suite's installer records the install folder.
inline constexpr std::string_view kInstallKey = R"(HKEY_LOCAL_MACHINE\SOFTWARE\TOLVANE\TAVPRODUCT)";
inline constexpr std::string_view kInstallValue = "Path";

}  // namespace tav
