#include "adapters/qt/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "adapters/qt/layout.h"

namespace tav::qt {
namespace {

// A dialog waits for the user, so a run's hourglass gives way to it.
int Execute(QDialog& dialog) {
  const bool hourglass = QApplication::overrideCursor() != nullptr;
  if (hourglass) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = dialog.exec();
  if (hourglass) QApplication::restoreOverrideCursor();
  return result;
}

// "Text|*.a;*.b|..." as Qt wants it: "Text (*.a *.b)", of which the dialog shows only the text.
QStringList NameFilters(std::string_view filter) {
  const QStringList pieces = ToQString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
    filters.append(pieces[i] + " (" + pieces[i + 1].split(';').join(' ') + ')');
  }
  return filters;
}

QString LastExtension(const QString& name_filter) {
  return name_filter.section('.', -1).remove(')');
}

void SetFilters(QFileDialog& dialog, const FileDialog& request) {
  const QStringList filters = NameFilters(request.filter);
  const QString selected = filters.value(request.filter_index - 1);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(selected);
  if (dialog.acceptMode() != QFileDialog::AcceptSave) return;

  const auto follow = [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(LastExtension(filter));
  };
  follow(selected);
  QObject::connect(&dialog, &QFileDialog::filterSelected, follow);
}

// Qt's own dialog takes a typed name in a folder that does not exist.
class Chooser final : public QFileDialog {
 public:
  Chooser(QWidget* owner, const QString& title, bool path_must_exist)
      : QFileDialog(owner, title), path_must_exist_(path_must_exist) {}

  void accept() override {
    const QDir folder = QFileInfo(selectedFiles().value(0)).dir();
    if (!path_must_exist_ || folder.exists()) return QFileDialog::accept();
    ShowBox(this, {.text = "目录不存在：" + folder.path().toStdString(),
                   .title = windowTitle().toStdString(),
                   .icon = QMessageBox::Warning});
  }

 private:
  bool path_must_exist_;
};

QDialog* NewHelpWindow(QWidget& owner, const char* name) {
  auto* window = new QDialog(&owner);
  window->setObjectName(name);
  window->resize(700, 580);
  auto* page = new QTextBrowser;
  page->document()->setDocumentMargin(12);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(page);
  layout->addWidget(buttons);
  return window;
}

}  // namespace

QMessageBox::StandardButton ShowBox(QWidget* owner, const Box& box) {
  QMessageBox dialog(box.icon, ToQString(box.title), "", box.buttons, owner);
  dialog.setTextFormat(Qt::PlainText);
  dialog.setText(ToQString(box.text).replace("\r\n", "\n"));
  dialog.setDefaultButton(box.default_button);
  return static_cast<QMessageBox::StandardButton>(Execute(dialog));
}

// The other flags mean nothing here: this dialog has one style and no read-only box.
std::optional<std::string> ChooseFile(QWidget* owner, const FileDialog& request,
                                      QFileDialog::AcceptMode mode) {
  const auto has = [&request](FileDialog::Flag flag) { return (request.flags & flag) != 0; };
  Chooser dialog(owner, ToQString(request.title), has(FileDialog::kPathMustExist));
  dialog.setObjectName("cDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);  // A desktop's own may not speak Chinese.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !has(FileDialog::kOverwritePrompt));
  dialog.setViewMode(QFileDialog::List);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(has(FileDialog::kFileMustExist) ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  SetFilters(dialog, request);
  if (!request.file_name.empty()) dialog.selectFile(ToQString(request.file_name));
  if (Execute(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles().value(0).toStdString();
}

void ShowHelpPage(QWidget& owner, std::string_view title, std::string_view html) {
  constexpr const char* kName = "frmHelp";
  auto* window = owner.findChild<QDialog*>(kName);
  if (window == nullptr) window = NewHelpWindow(owner, kName);
  window->setWindowTitle(ToQString(title));
  window->findChild<QTextBrowser*>()->setHtml(ToQString(html));
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace tav::qt
