#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wizard/views.h"

namespace tav::console {

enum class Button { kExport, kTemplate, kCheck, kImport };

// What a user would do in the wizard window: set its controls, click one button, and answer the
// questions that follow.
struct Job {
  Button button = Button::kExport;
  std::string workbook;
  std::vector<std::string> classes;  // The names to tick; none ticks every class.
  WizardOptions options;
  std::optional<std::string> error_workbook;  // Says Yes to saving the errors, and where.
  bool upload = false;                        // Says Yes to uploading the pictures.
};

struct Outcome {
  bool succeeded = false;
  // Set when the job names a class that the list lacks. No button was clicked then.
  std::optional<std::string> usage_error;
};

}  // namespace tav::console
