/*
 * Wraps three Qt widgets for callers that work with UTF-8 text and twips: a list with tick boxes,
 * a file name box that can be given the focus while disabled, and a log. The log gathers text in
 * pending_ and requests a refresh; InsertPending moves all that has gathered into the document at
 * once.
 */
#include "adapters/qt/controls.h"

#include <QEvent>
#include <QHeaderView>
#include <QTextCursor>
#include <utility>

#include "adapters/qt/layout.h"

namespace tav::qt {

ClassList::ClassList(QWidget* container) : QTreeWidget(container) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setStyleSheet("QTreeView::item { height: 20px; }");
  header()->setSectionsMovable(false);
}

void ClassList::SetColumns(std::span<const ListColumn> columns) {
  setColumnCount(static_cast<int>(columns.size()));
  int index = 0;
  for (const ListColumn& column : columns) {
    headerItem()->setText(index, ToQString(column.header));
    setColumnWidth(index, ToPixels(column.width));
    // A column of width 0 is hidden but keeps its index, so the cells of a row still line up with
    // the columns.
    setColumnHidden(index++, column.width == 0);
  }
}

void ClassList::SetRows(const std::vector<ListRow>& rows) {
  clear();
  for (const ListRow& row : rows) {
    QStringList cells;
    for (const std::string& cell : row) cells.append(ToQString(cell));
    auto* item = new QTreeWidgetItem(cells);
    // Qt draws a tick box only where a check state has been set, so even an unticked row needs
    // this.
    item->setCheckState(0, Qt::Unchecked);
    addTopLevelItem(item);
  }
}

bool ClassList::IsTicked(std::size_t row) const {
  // `row` must be one of the rows last set; for others topLevelItem gives null.
  return topLevelItem(static_cast<int>(row))->checkState(0) == Qt::Checked;
}

void ClassList::SetTicked(std::size_t row, bool ticked) {
  topLevelItem(static_cast<int>(row))->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void FileNameBox::SetText(std::string_view text) { setText(ToQString(text)); }

void FileNameBox::SetFocus() {
  // Qt ignores setFocus on a disabled widget, so the wish is kept until changeEvent sees the box
  // enabled. A call that finds it enabled clears the wish.
  wants_focus_ = !isEnabled();
  setFocus();
}

void FileNameBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && wants_focus_) SetFocus();
}

LogText::LogText(QWidget* container, Heartbeat& heartbeat)
    : QPlainTextEdit(container), heartbeat_(heartbeat) {
  setReadOnly(true);
  // Comes after setReadOnly, which sets these flags itself and would leave out selection by
  // keyboard.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void LogText::Clear() {
  clear();
  // Text still waiting belongs to the old log and would otherwise turn up in the cleared one.
  pending_.clear();
  ends_with_line_feed_ = false;
  heartbeat_.BeginStep();
}

void LogText::Append(std::string_view text) {
  if (text.empty()) return;
  pending_ += text;
  ends_with_line_feed_ = text.ends_with('\n');
  refresh_.Request();
  if (!ends_with_line_feed_) heartbeat_.Beat();  // A line break alone is not worth a painting.
}

void LogText::InsertPending() {
  // A cursor of its own, so that the insertion does not replace what the user has selected.
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(ToQString(std::exchange(pending_, {})));
  setTextCursor(end);
}

LogBoxLayout LogText::Layout() const {
  return {
      .frame_height = ToTwips(parentWidget()->height()), .top = ToTwips(y()), .left = ToTwips(x())};
}

void LogText::SetHeight(std::int32_t height) {
  resize(width(), ToPixels(height));
  ensureCursorVisible();
}

}  // namespace tav::qt
