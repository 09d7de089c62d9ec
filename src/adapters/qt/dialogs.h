#pragma once

// The boxes and dialogs that stand in front of `owner`, which may be null.

#include <QFileDialog>
#include <QMessageBox>
#include <optional>
#include <string>
#include <string_view>

#include "wizard/views.h"

namespace tav::qt {

struct Box {
  std::string_view text;  // Shown as it stands, never as markup.
  std::string_view title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton default_button = QMessageBox::Ok;
};

// Gives the button that the user chose.
QMessageBox::StandardButton ShowBox(QWidget* owner, const Box& box);

// The full path that the user confirmed; none when the dialog was cancelled.
std::optional<std::string> ChooseFile(QWidget* owner, const FileDialog& request,
                                      QFileDialog::AcceptMode mode);

// Returns at once. `owner` keeps the one help window, which stays open beside it.
void ShowHelpPage(QWidget& owner, std::string_view title, std::string_view html);

}  // namespace tav::qt
