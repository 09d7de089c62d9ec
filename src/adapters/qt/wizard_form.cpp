#include "adapters/qt/wizard_form.h"

#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <initializer_list>
#include <utility>

#include "adapters/qt/layout.h"

namespace tav::qt {
namespace {

constexpr Bounds kClientArea{0, 0, 11700, 7155};

// The tab control's pages begin below its tabs, and so do the positions of their frames.
constexpr std::int32_t kTabHeight = 315;
constexpr std::int32_t kFrameTop = 315 - kTabHeight;

struct TabNames {
  const char* list_frame;
  const char* classes;
  const char* tick_all;
  const char* tick_none;
  const char* options;
  const char* file;
  const char* browse;
};

QPushButton* AddButton(QWidget* frame, const char* name, const char* caption, Bounds bounds) {
  QPushButton* button = Place(new QPushButton(caption, frame), name, bounds);
  button->setAutoDefault(false);
  return button;
}

QPushButton* AddBrowseButton(QWidget* frame, const char* name) {
  QPushButton* button = AddButton(frame, name, "", {8250, 150, 335, 335});
  button->setIcon(button->style()->standardIcon(QStyle::SP_DirOpenIcon));
  button->setIconSize({16, 16});
  button->setAccessibleName("浏览");
  return button;
}

void AddLabel(QWidget* frame, const char* name, const char* caption, Bounds bounds) {
  PlaceCaption(new QLabel(caption, frame), name, bounds);
}

QRadioButton* AddOption(QWidget* group, const char* name, const char* caption, Bounds bounds) {
  QRadioButton* option = PlaceCaption(new QRadioButton(caption, group), name, bounds);
  // Tab stops at the chosen option of a group; the arrow keys reach the other.
  option->setFocusPolicy(Qt::ClickFocus);
  QObject::connect(option, &QRadioButton::toggled, [option](bool chosen) {
    option->setFocusPolicy(chosen ? Qt::StrongFocus : Qt::ClickFocus);
  });
  return option;
}

TabControls AddTab(QTabWidget* tabs, const char* caption, const TabNames& names) {
  auto* page = new QWidget;
  tabs->addTab(page, caption);
  QWidget* list = AddFrame(page, names.list_frame, {60, kFrameTop, 2775, 6675});
  QWidget* options = AddFrame(page, names.options, {2865, kFrameTop, 8670, 6675});
  return {.classes = Place(new ClassList(list), names.classes, {45, 135, 2685, 6105}),
          .tick_all = AddButton(list, names.tick_all, "全选", {480, 6270, 870, 335}),
          .tick_none = AddButton(list, names.tick_none, "全清", {1365, 6270, 870, 335}),
          .options = options,
          .file = Place(new FileNameBox(options), names.file, {990, 165, 7245, 300}),
          .browse = AddBrowseButton(options, names.browse)};
}

}  // namespace

WizardForm::WizardForm(QWidget* window, Heartbeat& heartbeat) {
  window->setObjectName("frmWizardExpAndImp");
  window->setWindowTitle("基础资料引入引出");
  window->setFixedSize(kClientArea.InPixels().size());

  sstab = Place(new QTabWidget(window), "sstab", {30, 30, 11625, 7080});
  sstab->setDocumentMode(true);  // No border around the pages.
  sstab->tabBar()->setStyleSheet(
      QString("QTabBar::tab { height: %1px; width: 96px; }").arg(ToPixels(kTabHeight)));
  AddImportTab(heartbeat);
  AddExportTab(heartbeat);
  picProg = Place(new Progress(window, heartbeat), "picProg", {2955, 6420, 8580, 525});
  SetFocusOrder();
}

void WizardForm::AddImportTab(Heartbeat& heartbeat) {
  import_tab = AddTab(sstab, "资料引入",
                      {"framImpList", "lvImport", "cmdAllChooseImp", "cmdAllNoChooseImp",
                       "framImpOpt", "txtFileNameImp", "btBrowseImp"});
  QWidget* frame = import_tab.options;
  AddLabel(frame, "lblCaption(0)", "引入文件：", {75, 225, 900, 180});
  AddImportOptions(frame);
  cmdUpload = AddButton(frame, "cmdUpload", "上传(U)", {4005, 615, 1155, 720});
  cmdUpload->setToolTip("未上传的图片上传到云盘");
  cmdUpload->setShortcut(QKeySequence(Qt::ALT | Qt::Key_U));  // As its caption promises.
  cmdCheck = AddButton(frame, "cmdCheck", "校验(&C)", {5145, 615, 1155, 720});
  cmdImport = AddButton(frame, "cmdImport", "引入(&I)", {6285, 615, 1155, 720});
  cmdExit[0] = AddButton(frame, "cmdExit(0)", "退出(&X)", {7430, 615, 1155, 720});
  txtImpLogInfo = Place(new LogText(frame, heartbeat), "txtImpLogInfo", {45, 1470, 8565, 5145});
}

void WizardForm::AddImportOptions(QWidget* frame) {
  AddLabel(frame, "lblCaption(1)", "引入方式：", {75, 660, 900, 180});
  QWidget* mode = AddFrame(frame, "frmImpStyle", {990, 465, 2730, 465});
  optImportMode[0] = AddOption(mode, "optImportMode(0)", "覆盖", {120, 150, 720, 285});
  optImportMode[1] = AddOption(mode, "optImportMode(1)", "追加", {1440, 150, 720, 285});

  AddLabel(frame, "lblCaption(2)", "日志显示：", {75, 1110, 900, 180});
  QWidget* log = AddFrame(frame, "frmLog", {990, 930, 2730, 465});
  optLogShowTypeError = AddOption(log, "optLogShowTypeError", "错误日志", {120, 150, 1155, 255});
  optLogShowTypeAll = AddOption(log, "optLogShowTypeAll", "全部日志", {1440, 150, 1155, 255});
}

void WizardForm::AddExportTab(Heartbeat& heartbeat) {
  export_tab = AddTab(sstab, "资料引出",
                      {"framExpList", "lvExport", "cmdAllChooseExp", "cmdAllNoChooseExp",
                       "framExpOpt", "txtFileNameExp", "btBrowseExp"});
  QWidget* frame = export_tab.options;
  AddLabel(frame, "lblCaption(3)", "引出文件：", {75, 225, 900, 195});
  cheProhibit = PlaceCaption(new QCheckBox("引出禁用的基础资料", frame), "cheProhibit",
                             {990, 608, 2055, 255});
  cmdTemplate = AddButton(frame, "cmdTemplate", "模板(&T)", {5145, 540, 1155, 390});
  cmdExport = AddButton(frame, "cmdExport", "引出(&E)", {6285, 540, 1155, 390});
  cmdExit[1] = AddButton(frame, "cmdExit(1)", "退出(&X)", {7430, 540, 1155, 390});
  txtExpLogInfo = Place(new LogText(frame, heartbeat), "txtExpLogInfo", {45, 975, 8565, 5640});
}

void WizardForm::SetFocusOrder() {
  const std::initializer_list<QWidget*> order = {txtImpLogInfo,
                                                 txtExpLogInfo,
                                                 import_tab.classes,
                                                 export_tab.classes,
                                                 import_tab.tick_none,
                                                 import_tab.tick_all,
                                                 cmdImport,
                                                 cmdCheck,
                                                 import_tab.file,
                                                 import_tab.browse,
                                                 optImportMode[1],
                                                 optImportMode[0],
                                                 optLogShowTypeAll,
                                                 optLogShowTypeError,
                                                 export_tab.tick_none,
                                                 export_tab.tick_all,
                                                 export_tab.file,
                                                 export_tab.browse,
                                                 cheProhibit,
                                                 cmdExport,
                                                 cmdTemplate,
                                                 cmdExit[1],
                                                 cmdExit[0],
                                                 cmdUpload};
  QWidget* previous = sstab->tabBar();
  for (QWidget* control : order) QWidget::setTabOrder(std::exchange(previous, control), control);
}

}  // namespace tav::qt
