#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wizard/class_list.h"
#include "wizard/views.h"
#include "wizard/wizard.h"

namespace tav {

struct RunTexts {
  std::string_view no_file;
  std::string_view no_folder;
  std::string_view start;
  std::string_view end;
  std::string_view class_failed;  // Follows the name of the class.
  std::string_view abandoned;     // Follows the reason of a failure that ends the run.
};

// A run that writes the ticked classes of the export tab into one workbook: what the export and the
// template export share.
class WorkbookRun {
 public:
  WorkbookRun(const RunTexts& texts, WizardView& view, const ClassList& classes)
      : texts_(texts), view_(view), rows_(classes.Ticked()) {}
  virtual ~WorkbookRun() = default;

  // True when the target was written, with every class in it.
  bool Begin();

 protected:
  // The run proper, once the user's choices have been accepted. True when the target was written.
  virtual bool Do() = 0;
  // Writes a class that the window's check has let through, and logs its progress and success.
  virtual Outcome WriteClass(const ExportRequest& request, Workbook& book) = 0;

  // Each gives false when the run cannot go on, after telling the user why.
  bool Start();
  bool WriteClasses(Workbook& book);

  void Log(std::string_view line);
  // Makes the run's work on the account set durable, and writes the end line. When the account set
  // cannot, it says why in place of the end line, and gives false: the target is in place all the
  // same, so the run has not failed to export.
  bool Finish();
  const std::string& Target() const { return target_; }

 private:
  bool AcceptChoices();
  Outcome CheckAndWrite(const ClassRow& row, Workbook& book);
  std::string FailureLine(const ClassRow& row, std::string_view reason) const;

  const RunTexts& texts_;
  WizardView& view_;
  std::vector<ClassRow> rows_;
  std::string target_;
  bool class_missing_ = false;
};

}  // namespace tav
