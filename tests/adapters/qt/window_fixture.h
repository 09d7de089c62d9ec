#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "adapters/qt/application.h"
#include "adapters/qt/qt_desktop.h"
#include "support/suite_fixture.h"

namespace tav::test {

// A user in front of the real windows, which are drawn off the screen, on the sample account set.
class WindowFixture : public SuiteFixture {
 protected:
  WindowFixture();
  ~WindowFixture() override;

  // Opens the wizard through the component's entry, runs `user` inside it, and closes it.
  void InWizard(const std::function<void()>& user);

  template <class Control = QWidget>
  Control& Find(const char* name) const {
    auto* control = window->findChild<Control*>(name);
    if (control == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *control;
  }

  // With the mouse and the keyboard, so a control that is disabled takes no notice.
  void Click(const char* name) const;
  void ClickTab(Tab tab) const;
  void Tick(const char* list, const char* class_name) const;
  void Type(const char* box, const std::string& text) const;

  std::string LogText(const char* box) const;

  // The answers to come. A box without one is left with Escape, and so is a file dialog.
  std::deque<QMessageBox::StandardButton> answers;
  std::deque<std::string> file_names;
  // Each sees its dialog before it is answered.
  std::function<void(QMessageBox&)> on_box;
  std::function<void(QFileDialog&)> on_file_dialog;
  std::function<void(QDialog&)> on_upload_window;

  std::vector<std::string> boxes;  // The text of each box that was shown.

 private:
  class DialogWatch;

  void Answer(QWidget& dialog);
  void Answer(QMessageBox& box);
  void Answer(QFileDialog& dialog);

  TempFolder settings_;  // File dialogs remember things.
  std::unique_ptr<qt::Application> application_;
  std::unique_ptr<DialogWatch> watch_;

 protected:
  qt::QtDesktop screen;
  QWidget* window = nullptr;  // Inside InWizard.
};

}  // namespace tav::test
