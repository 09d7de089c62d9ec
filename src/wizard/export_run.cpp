#include "wizard/export_run.h"

#include <string>

#include "common/error.h"
#include "common/platform/file_system.h"
#include "common/platform/platform.h"
#include "common/text.h"
#include "session/messages.h"
#include "session/progress.h"
#include "session/workbook_saving.h"
#include "wizard/draft_workbook.h"
#include "wizard/name_cleanup.h"
#include "wizard/run_support.h"
#include "wizard/wizard.h"
#include "wizard/workbook_run.h"

namespace tav {
namespace {

class DataRun final : public WorkbookRun {
 public:
  DataRun(WizardView& view, const ClassList& classes) : WorkbookRun(kTexts, view, classes) {}

 private:
  static constexpr RunTexts kTexts{.no_file = "请选择资料引出保存的文件！",
                                   .no_folder = "引出资料保存文件的目录不存在！",
                                   .start = "执行基础资料引出：",
                                   .end = "执行基础资料引出完毕：",
                                   .class_failed = "】失败！",
                                   .abandoned = " Erl=0"};

  bool Do() override {
    ClearNameChar();
    return DoExport();
  }

  bool DoExport() {
    if (!Start() || !DelExpFile()) return false;
    DraftWorkbook draft(Target());
    if (const ProgressScope progress; !WriteClasses(draft.Book())) return false;
    if (std::string failure; !draft.Save(failure)) {
      Log(failure);
      return false;
    }
    // A failed copy leaves the old target, and the run still comes to its end: every class has
    // been written and logged.
    const bool replaced = draft.ReplaceTarget();
    if (!replaced) Log(kCopyFailed);
    if (!Finish()) return false;
    ShowInformation("引出操作，执行完毕！");
    return replaced;
  }

  // Only makes sure that the old target can go: it does when the new one takes its place.
  bool DelExpFile() const {
    try {
      CurrentPlatform().files.CheckReplaceable(Target(), false);
      return true;
    } catch (const Error&) {
      ShowInformation("文件已打开，请关闭后在进行引出操作！");
      return false;
    }
  }

  Outcome WriteClass(const ExportRequest& request, Workbook& book) override {
    const std::string& name = request.sWizardName;
    Log(Concat("正在引出", name, "......"));
    ShowProgressText(Concat("准备引出", name, "......"));
    SetProgressValue(0);
    const auto [outcome, rows] = Wizard().Export(request, book);
    if (outcome) Log(Concat("引出【", name, "】完毕！成功引出行数：", rows));
    return outcome;
  }
};

class TemplateRun final : public WorkbookRun {
 public:
  TemplateRun(WizardView& view, const ClassList& classes) : WorkbookRun(kTexts, view, classes) {}

 private:
  static constexpr RunTexts kTexts{.no_file = "请选择模板引出保存的文件！",
                                   .no_folder = "引出模板保存文件的目录不存在！",
                                   .start = "执行基础资料模板引出：",
                                   .end = "执行基础资料模板引出完毕：",
                                   .class_failed = "】模板失败！"};

  bool Do() override { return DoExpTemplate(); }

  bool DoExpTemplate() {
    if (!Start()) return false;
    const auto book = CurrentPlatform().excel.Add();
    if (!WriteClasses(*book)) return false;
    if (std::string reason; !SaveWorkbookViaTemp(*book, Target(), reason, false)) {
      Log(ExportFailure(reason));
      ShowInformation(kExportFailed);
      return false;
    }
    return Finish();
  }

  Outcome WriteClass(const ExportRequest& request, Workbook& book) override {
    Log(Concat("正在引出模板【", request.sWizardName, "】......"));
    Outcome outcome = Wizard().ExportTemplate(request, book);
    if (outcome) Log(Concat("引出模板【", request.sWizardName, "】完毕！"));
    return outcome;
  }
};

}  // namespace

bool BeginExport(WizardView& view, const ClassList& classes) {
  return DataRun(view, classes).Begin();
}

bool BeginExpTemplate(WizardView& view, ClassList& classes) {
  classes.TickAll(true);
  return TemplateRun(view, classes).Begin();
}

}  // namespace tav
