/*
 * Plays a user at the real Qt windows, without a screen. InWizard opens the modal wizard and runs
 * the test's steps from inside its message loop, where Click, Type and the others send mouse and
 * key events to controls found by name. Dialogs that open on the way block those steps, so an
 * event filter notices each one and has Answer deal with it from the dialog's own loop. Answers
 * and file names are therefore queued before the step that opens the dialog, and InWizard fails if
 * some are left over.
 */
#include "adapters/qt/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstdlib>
#include <utility>

#include "wizard/com/client.h"

// Fontconfig keeps its tables for good, behind offsets that LeakSanitizer cannot follow.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }

namespace tav::test {
namespace {

// The queue must not be empty.
template <class Queue>
auto Take(Queue& queue) {
  auto first = std::move(queue.front());
  queue.pop_front();
  return first;
}

// Sends the whole text as one key event with no particular key, so characters that no key
// produces, such as Chinese ones, can be entered too. An empty text just clears the box.
void Enter(QLineEdit& box, const std::string& text) {
  box.selectAll();
  QTest::keyClick(&box, Qt::Key_Delete);
  QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString::fromStdString(text), {});
}

}  // namespace

// Reports each window that opens, from inside that window's own message loop.
class WindowFixture::DialogWatch : public QObject {
 public:
  // Filters the events of the whole application, so qApp must exist by now.
  explicit DialogWatch(std::function<void(QWidget&)> opened) : opened_(std::move(opened)) {
    qApp->installEventFilter(this);
  }

 private:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(object) : nullptr;
    // At the Show event the dialog's loop is not yet running, so the call waits for it. With the
    // dialog as context, the call is dropped if the dialog is destroyed first.
    if (dialog != nullptr) QTimer::singleShot(0, dialog, [this, dialog] { opened_(*dialog); });
    return false;
  }

  std::function<void(QWidget&)> opened_;
};

WindowFixture::WindowFixture() {
  // Qt reads these variables as it starts, so they are set before the application is made.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_LOGGING_RULES", "default.warning=false", 1);  // On what that platform cannot do.
  setenv("XDG_CONFIG_HOME", settings_.Path().c_str(), 1);
  application_ = std::make_unique<qt::Application>(
      [](std::string_view reason) { ADD_FAILURE() << "Qt did not start: " << reason; });
  watch_ = std::make_unique<DialogWatch>([this](QWidget& dialog) { Answer(dialog); });
  UseDesktop(screen);
}

// Defined here because destroying watch_ needs the complete DialogWatch, which the header only
// declares.
WindowFixture::~WindowFixture() = default;

void WindowFixture::InWizard(const std::function<void()>& user) {
  // ShowForm does not return until the form closes, so the user's steps are queued before it is
  // called.
  QTimer::singleShot(0, [&] {
    window = QApplication::activeModalWidget();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    // An exception must not pass through Qt's event loop, and the window must be closed whatever
    // happens, or ShowForm would not return.
    EXPECT_NO_THROW(user());
    window->close();
  });
  com::ThrowIfFailed(com::CreateForm()->ShowForm(1));
  // Clears the pointer to the closed window, and fails if no window was found.
  EXPECT_NE(std::exchange(window, nullptr), nullptr);
  EXPECT_TRUE(answers.empty() && file_names.empty()) << "a dialog did not come";
}

void WindowFixture::Click(const char* name) const {
  auto& button = Find<QAbstractButton>(name);
  EXPECT_TRUE(button.isVisible()) << name;
  // Near the left edge, since a check box wider than its label does not react to a click in the
  // empty part beyond it.
  QTest::mouseClick(&button, Qt::LeftButton, {}, {8, button.height() / 2});
}

// The values of Tab must follow the order of the tabs.
void WindowFixture::ClickTab(Tab tab) const {
  QTabBar* tabs = Find<QTabWidget>("sstab").tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(static_cast<int>(tab)).center());
}

void WindowFixture::Tick(const char* list, const char* class_name) const {
  auto& classes = Find<QTreeWidget>(list);
  const QRect row =
      classes.visualItemRect(classes.findItems(class_name, Qt::MatchExactly).value(0));
  // Item rectangles are relative to the viewport, so the click goes there; 10 pixels in, it meets
  // the check box and not the name.
  QTest::mouseClick(classes.viewport(), Qt::LeftButton, {}, {row.left() + 10, row.center().y()});
}

void WindowFixture::Type(const char* box, const std::string& text) const {
  Enter(Find<QLineEdit>(box), text);
}

std::string WindowFixture::LogText(const char* box) const {
  // Lets queued updates of the log arrive first.
  QApplication::processEvents();
  return Find<QPlainTextEdit>(box).toPlainText().toStdString();
}

void WindowFixture::Answer(QWidget& dialog) {
  if (auto* box = qobject_cast<QMessageBox*>(&dialog)) return Answer(*box);
  if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) return Answer(*chooser);
  if (dialog.objectName() == "frmUpload" && on_upload_window) {
    on_upload_window(static_cast<QDialog&>(dialog));
  }
}

void WindowFixture::Answer(QMessageBox& box) {
  boxes.push_back(box.text().toStdString());
  if (on_box) on_box(box);
  // An answer that the box does not offer stays in the queue, so InWizard reports it at the end.
  if (answers.empty() || box.button(answers.front()) == nullptr) {
    QTest::keyClick(&box, Qt::Key_Escape);
  } else {
    QTest::mouseClick(box.button(Take(answers)), Qt::LeftButton);
  }
}

void WindowFixture::Answer(QFileDialog& dialog) {
  if (on_file_dialog) on_file_dialog(dialog);
  if (!file_names.empty()) {
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    Enter(*name, Take(file_names));
    QTest::keyClick(name, Qt::Key_Return);
  }
  // Still open if no name was queued or the name was not accepted; without Escape the test would
  // hang in the dialog.
  if (dialog.isVisible()) QTest::keyClick(&dialog, Qt::Key_Escape);
}

}  // namespace tav::test
