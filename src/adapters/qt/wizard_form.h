#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "adapters/qt/controls.h"
#include "adapters/qt/progress_panel.h"

namespace tav::qt {

// The controls of the wizard window, which owns them. Each has its member's name as its object
// name, an indexed one in the form "cmdExit(0)".
struct WizardForm {
  // Lays the controls out in `window`.
  WizardForm(QWidget* window, Heartbeat& heartbeat);

  QTabWidget* sstab;
  Progress* picProg;

  ClassList* lvImport;
  QPushButton* cmdAllChooseImp;
  QPushButton* cmdAllNoChooseImp;
  FileNameBox* txtFileNameImp;
  QPushButton* btBrowseImp;
  std::array<QRadioButton*, 2> optImportMode;
  QRadioButton* optLogShowTypeError;
  QRadioButton* optLogShowTypeAll;
  QPushButton* cmdUpload;
  QPushButton* cmdCheck;
  QPushButton* cmdImport;
  LogText* txtImpLogInfo;

  ClassList* lvExport;
  QPushButton* cmdAllChooseExp;
  QPushButton* cmdAllNoChooseExp;
  FileNameBox* txtFileNameExp;
  QPushButton* btBrowseExp;
  QCheckBox* cheProhibit;
  QPushButton* cmdTemplate;
  QPushButton* cmdExport;
  LogText* txtExpLogInfo;

  std::array<QPushButton*, 2> cmdExit;

 private:
  void AddImportTab(Heartbeat& heartbeat);
  void AddImportOptions(QWidget* frame);
  void AddExportTab(Heartbeat& heartbeat);
  void SetFocusOrder();
};

}  // namespace tav::qt
