#include "adapters/qt/application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QTranslator>
#include <clocale>

#include "common/platform/platform.h"

namespace tav::qt {
namespace {

// Takes over Qt's messages while it starts. A message handler is a plain function, hence the
// static members.
class StartWatch {
 public:
  explicit StartWatch(Application::NoDisplay no_display) {
    no_display_ = no_display;
    first_message_.clear();
    previous_ = qInstallMessageHandler(&Handle);
  }
  ~StartWatch() { qInstallMessageHandler(previous_); }
  StartWatch(const StartWatch&) = delete;
  StartWatch& operator=(const StartWatch&) = delete;

 private:
  // The first warning names the cause; the fatal message only advises reinstalling.
  static void Handle(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    if (first_message_.empty()) first_message_ = text.trimmed().toStdString();
    if (type == QtFatalMsg) no_display_(first_message_);
  }

  static inline Application::NoDisplay no_display_ = nullptr;
  static inline std::string first_message_;
  QtMessageHandler previous_;
};

// The windows are laid out for 9 points at 96 dots per inch.
QFont WindowFont() {
  QFont font({"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Microsoft YaHei", "SimSun"});
  font.setPixelSize(12);
  return font;
}

// Two opposed arrows on a green tile.
QIcon WindowIcon() {
  QPixmap picture(64, 64);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x2E, 0x7D, 0x5B));
  painter.drawRoundedRect(2, 2, 60, 60, 10, 10);
  painter.setBrush(Qt::white);
  const QPolygon arrow({{12, 17}, {38, 17}, {38, 9}, {54, 21}, {38, 33}, {38, 25}, {12, 25}});
  painter.drawPolygon(arrow);
  painter.setTransform(QTransform().translate(64, 64).rotate(180));
  painter.drawPolygon(arrow);
  painter.end();
  return picture;
}

void SpeakChinese(QApplication& application) {
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  auto* texts = new QTranslator(&application);
  if (texts->load(chinese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(texts);
  }
}

}  // namespace

Application::Application(NoDisplay no_display) : name_(kComponentName), argv_{name_.data()} {
  const StartWatch watch(no_display);
  application_ = std::make_unique<QApplication>(argc_, argv_.data());
  // Qt has adopted the user's locale, in which C libraries could write numbers with a comma.
  std::setlocale(LC_NUMERIC, "C");

  QApplication::setStyle("Fusion");  // The same measures on every desktop.
  QApplication::setFont(WindowFont());
  QApplication::setWindowIcon(WindowIcon());
  SpeakChinese(*application_);
}

Application::~Application() = default;

}  // namespace tav::qt
