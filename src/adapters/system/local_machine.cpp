/*
 * Answers questions about the running machine: local time, process number, random GUIDs and the
 * one registry value it knows, for which any other key or name yields an empty string.
 */
#include "adapters/system/local_machine.h"

#include <ctime>

#include <unistd.h>

#include "common/text.h"

namespace tav::sys {

Date LocalMachine::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The result counts local wall-clock time: at UTC+8, 28800 seconds are added.
  return Date{std::chrono::seconds{now + local.tm_gmtoff}};
}

std::int32_t LocalMachine::ProcessID() { return getpid(); }

std::string LocalMachine::CreateGuid() {
  std::string bytes(16, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random_());
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // Version 4: random.
  // Sets the top two bits to 10, so this byte lies between 80 and BF.
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  const std::string hex = ToHex(bytes);
  return Concat('{', hex.substr(0, 8), '-', hex.substr(8, 4), '-', hex.substr(12, 4), '-',
                hex.substr(16, 4), '-', hex.substr(20), '}');
}

std::string LocalMachine::GetKeyValue(std::string_view key, std::string_view name) {
  return EqualsNoCase(key, kInstallKey) && EqualsNoCase(name, kInstallValue) ? install_folder_ : "";
}

}  // namespace tav::sys
