#pragma once

// The controls that each tab of the wizard window has.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <string>

#include "adapters/qt/heartbeat.h"
#include "wizard/views.h"

namespace tav::qt {

class ClassList final : public QTreeWidget, public ClassListView {
 public:
  explicit ClassList(QWidget* container);

  void SetColumns(std::span<const ListColumn> columns) override;
  void SetRows(const std::vector<ListRow>& rows) override;
  bool IsTicked(std::size_t row) const override;
  void SetTicked(std::size_t row, bool ticked) override;
};

class FileNameBox final : public QLineEdit, public FileBox {
 public:
  using QLineEdit::QLineEdit;

  std::string Text() const override { return text().toStdString(); }
  void SetText(std::string_view text) override;
  // A disabled box takes the focus when it is enabled again.
  void SetFocus() override;

 private:
  void changeEvent(QEvent* event) override;

  bool wants_focus_ = false;
};

class LogText final : public QPlainTextEdit, public LogBox {
 public:
  LogText(QWidget* container, Heartbeat& heartbeat);

  void Clear() override;
  void Append(std::string_view text) override;
  bool EndsWithLineFeed() const override { return ends_with_line_feed_; }
  LogBoxLayout Layout() const override;
  void SetHeight(std::int32_t height) override;

 private:
  void InsertPending();

  Heartbeat& heartbeat_;
  std::string pending_;  // Laying lines out one by one would take longer than importing them.
  bool ends_with_line_feed_ = false;
  Refresh refresh_{this, [this] { InsertPending(); }};
};

}  // namespace tav::qt
