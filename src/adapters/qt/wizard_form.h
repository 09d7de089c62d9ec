#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>

#include "adapters/qt/controls.h"
#include "adapters/qt/progress_panel.h"

namespace tav::qt {

// What both tabs have, at the same places.
struct TabControls {
  ClassList* classes;
  QPushButton* tick_all;
  QPushButton* tick_none;
  QWidget* options;  // The frame around everything but the list and its buttons.
  FileNameBox* file;
  QPushButton* browse;
};

// The controls of the wizard window, which owns them. Each has its name as its object name, an
// indexed one in the form "cmdExit(0)".
struct WizardForm {
  // Lays the controls out in `window`.
  WizardForm(QWidget* window, Heartbeat& heartbeat);

  QTabWidget* sstab;
  Progress* picProg;
  std::array<QPushButton*, 2> cmdExit;

  TabControls import_tab;
  std::array<QRadioButton*, 2> optImportMode;
  QRadioButton* optLogShowTypeError;
  QRadioButton* optLogShowTypeAll;
  QPushButton* cmdUpload;
  QPushButton* cmdCheck;
  QPushButton* cmdImport;
  LogText* txtImpLogInfo;

  TabControls export_tab;
  QCheckBox* cheProhibit;
  QPushButton* cmdTemplate;
  QPushButton* cmdExport;
  LogText* txtExpLogInfo;

 private:
  void AddImportTab(Heartbeat& heartbeat);
  void AddImportOptions(QWidget* frame);
  void AddExportTab(Heartbeat& heartbeat);
  void SetFocusOrder();
};

}  // namespace tav::qt
