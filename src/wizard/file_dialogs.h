#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wizard/views.h"

namespace tav {

// Whether the path ends in .xls or .xlsx, in any case.
bool IsWorkbookName(std::string_view path);

// The wizard window's file dialog, which offers the formats that the installed Excel knows. Each
// use gives the confirmed path, or none when the user cancelled.
class FileDialogs {
 public:
  explicit FileDialogs(WizardView& view) : view_(view) {}

  // These start with `current` when that file exists.
  std::optional<std::string> ChooseSource(std::string_view current);
  std::optional<std::string> ChooseTarget(std::string_view current);
  // Starts with the file name that the dialog last held.
  std::optional<std::string> ChooseErrorWorkbook();

 private:
  void StartWith(std::string_view path);
  std::optional<std::string> ShowSave();
  std::optional<std::string> Remember(std::optional<std::string> chosen);

  WizardView& view_;
  std::string file_name_;
};

}  // namespace tav
