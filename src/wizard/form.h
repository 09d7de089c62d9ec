#pragma once

#include <cstdint>
#include <string_view>

namespace tav {

// The three operations that the host calls through the COM entry, which describes them. A failure
// that is not their answer is thrown.
class clsForm {
 public:
  void ShowForm(std::int16_t showtype);
  bool IsManager();
  bool ExpExcelAccount(std::string_view strFile);
};

}  // namespace tav
