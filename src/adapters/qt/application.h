#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

class QApplication;

namespace tav::qt {

// Qt, set up for the wizard: its font, its look, and Qt's own texts in Chinese. One at a time; it
// must outlive every window.
class Application {
 public:
  // When Qt cannot open a display it aborts the process, and nothing can be thrown past it. So
  // `no_display` gets Qt's reason first, and can end the process in a better way.
  using NoDisplay = void (*)(std::string_view reason);

  explicit Application(NoDisplay no_display);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

 private:
  // Qt keeps referring to these.
  std::string name_;
  int argc_ = 1;
  std::array<char*, 2> argv_;

  std::unique_ptr<QApplication> application_;
};

}  // namespace tav::qt
