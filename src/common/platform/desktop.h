#pragma once

// What the user sees. Lengths are in twips, 1440 to the inch.

#include <cstdint>
#include <string_view>

#include "common/error.h"

namespace tav {

enum class Tab { kImport = 0, kExport = 1 };

struct LogBoxLayout {
  std::int32_t frame_height = 0;  // Of the frame that holds the box.
  std::int32_t top = 0;
  std::int32_t left = 0;
};

// The log box of one tab: txtImpLogInfo or txtExpLogInfo.
class LogBox {
 public:
  virtual ~LogBox() = default;

  virtual void Clear() = 0;
  // Adds to the text, however long it has grown, and puts the caret at its end.
  virtual void Append(std::string_view text) = 0;
  virtual bool EndsWithLineFeed() const = 0;

  virtual LogBoxLayout Layout() const = 0;
  virtual void SetHeight(std::int32_t height) = 0;
};

// The progress panel picProg with its label lblProgress and its bar prgBar. These are called once
// per record, so an implementation bounds the rate at which it paints.
class ProgressPanel {
 public:
  virtual ~ProgressPanel() = default;

  virtual std::int32_t Height() const = 0;
  virtual void SetVisible(bool visible) = 0;  // Showing also brings it to the front.
  virtual void SetCaption(std::string_view text) = 0;

  virtual std::int32_t Max() const = 0;  // The minimum is always 0.
  virtual void SetMax(std::int32_t max) = 0;
  virtual void SetValue(std::int32_t value) = 0;
};

// The controls of the wizard window through which a run reports.
class RunDisplay {
 public:
  virtual ~RunDisplay() = default;

  virtual Tab CurrentTab() const = 0;
  virtual LogBox& Log(Tab tab) = 0;
  virtual ProgressPanel& Progress() = 0;
};

enum class Icon { kNone = 0, kExclamation = 48, kInformation = 64 };
enum class Answer { kNo, kYes };

class Windows;  // Declared with the windows' logic, in wizard/views.h.

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A box with an OK button.
  virtual void MessageBox(std::string_view text, Icon icon, std::string_view title) = 0;
  // A Yes/No box with the question icon.
  virtual Answer Ask(std::string_view text, Answer default_answer, std::string_view title) = 0;

  // The host platform's own boxes (PlatformUtil).
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void ShowError(const Error& error) = 0;

  // The application-wide mouse pointer.
  virtual void SetHourglass(bool on) = 0;
  // Lets the message loop run. Called once per record, so it must be cheap.
  virtual void DoEvents() = 0;

  // Those of the thread's one wizard window, which is made, but not shown, on first use.
  virtual RunDisplay& Display() = 0;
  virtual Windows& GetWindows() = 0;
};

}  // namespace tav
