#pragma once

// The windows' controls without a display: they keep their state, and print what a run reports.

#include <string>
#include <vector>

#include "adapters/console/terminal.h"
#include "wizard/views.h"

namespace tav::console {

class ClassList final : public ClassListView {
 public:
  void SetColumns(std::span<const ListColumn> /*columns*/) override {}
  void SetRows(const std::vector<ListRow>& rows) override;
  bool IsTicked(std::size_t row) const override { return ticks_.at(row); }
  void SetTicked(std::size_t row, bool ticked) override { ticks_.at(row) = ticked; }

  const std::vector<std::string>& Names() const { return names_; }
  // Ticks every row of that name; false when there is none.
  bool Tick(std::string_view name);

 private:
  std::vector<std::string> names_;
  std::vector<bool> ticks_;
};

class FileNameBox final : public FileBox {
 public:
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override { text_ = text; }
  void SetFocus() override {}

 private:
  std::string text_;
};

class PrintedLog final : public LogBox {
 public:
  explicit PrintedLog(Terminal& terminal) : terminal_(terminal) {}

  void Clear() override { ends_with_line_feed_ = false; }
  void Append(std::string_view text) override;
  bool EndsWithLineFeed() const override { return ends_with_line_feed_; }
  LogBoxLayout Layout() const override { return {}; }
  void SetHeight(std::int32_t /*height*/) override {}

 private:
  Terminal& terminal_;
  bool ends_with_line_feed_ = false;
};

class ProgressLine final : public ProgressPanel {
 public:
  explicit ProgressLine(Terminal& terminal) : terminal_(terminal) {}

  std::int32_t Height() const override { return 0; }
  void SetVisible(bool visible) override;
  void SetCaption(std::string_view text) override;
  std::int32_t Max() const override { return max_; }
  void SetMax(std::int32_t max) override;
  void SetValue(std::int32_t value) override;

 private:
  void Draw();

  Terminal& terminal_;
  bool visible_ = false;
  std::string caption_;
  std::int32_t max_ = 0;
  std::int32_t value_ = 0;
};

}  // namespace tav::console
