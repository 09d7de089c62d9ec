#include "adapters/console/wizard_window.h"

#include "common/text.h"

namespace tav::console {
namespace {

Tab TabOf(Button button) {
  return button == Button::kCheck || button == Button::kImport ? Tab::kImport : Tab::kExport;
}

bool Click(Button button, WizardEvents& events) {
  switch (button) {
    case Button::kExport:
      return events.cmdExport_Click();
    case Button::kTemplate:
      return events.cmdTemplate_Click();
    case Button::kCheck:
      return events.cmdCheck_Click();
    case Button::kImport:
      return events.cmdImport_Click();
  }
  return false;
}

// Gives the complaint about the first name that the list lacks.
std::optional<std::string> TickClasses(ClassList& list, const std::vector<std::string>& names) {
  // An empty list could not be filled, which is no fault of the names: the run reports it.
  if (list.Names().empty()) return std::nullopt;
  for (const std::string& name : names.empty() ? list.Names() : names) {
    if (!list.Tick(name)) {
      return Concat("没有类别【", name, "】。可选的类别：", Join(list.Names(), "、"));
    }
  }
  return std::nullopt;
}

}  // namespace

void WizardWindow::Reset() {
  for (Page* page : {&import_, &export_}) {
    page->classes.SetRows({});
    page->file.SetText("");
    page->log.Clear();
  }
  progress_.SetVisible(false);
  progress_.SetCaption(kFirstProgressCaption);
}

void WizardWindow::ShowModal(WizardEvents& events) {
  SelectTab(TabOf(job_.button));
  Page& page = PageOf(tab_);
  page.file.SetText(job_.workbook);
  outcome_ = {.usage_error = TickClasses(page.classes, job_.classes)};
  if (!outcome_.usage_error) outcome_.succeeded = Click(job_.button, events);
  events.cmdExit_Click();
}

}  // namespace tav::console
