#include "adapters/console/controls.h"

#include <algorithm>

namespace tav::console {

void ClassList::SetRows(const std::vector<ListRow>& rows) {
  names_.clear();
  for (const ListRow& row : rows) names_.push_back(row.at(0));
  ticks_.assign(rows.size(), false);
}

bool ClassList::Tick(std::string_view name) {
  bool found = false;
  for (std::size_t row = 0; row < names_.size(); ++row) {
    if (names_[row] != name) continue;
    ticks_[row] = true;
    found = true;
  }
  return found;
}

void PrintedLog::Append(std::string_view text) {
  if (text.empty()) return;
  ends_with_line_feed_ = text.ends_with('\n');
  terminal_.AppendLog(text);
}

void ProgressLine::SetVisible(bool visible) {
  visible_ = visible;
  if (!visible) terminal_.HideProgress();
  Draw();
}

void ProgressLine::SetCaption(std::string_view text) {
  caption_ = text;
  Draw();
}

void ProgressLine::SetMax(std::int32_t max) {
  max_ = max;
  value_ = std::min(value_, max);
}

void ProgressLine::SetValue(std::int32_t value) {
  value_ = value;
  Draw();
}

void ProgressLine::Draw() {
  if (visible_) terminal_.ShowProgress(caption_, value_, max_);
}

}  // namespace tav::console
