// Start-up to the first painted window, as a separate process per run:
//   startup_bench editor        the editor as main() starts it
//   startup_bench bare W H      a bare main window of W x H with the same
//                               12-px Japanese font and one Japanese label
// Prints "shown W H" once the first frame is painted, then exits; the
// caller times the line and reads the peak memory from the process.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QStyleFactory>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/TApplication.h"
#include "app/TForm1.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "dialogs/TPasswordDlg.h"

namespace {

void Phase(const char* what);

// Quits right after the first paint of `window` has gone through.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!seen_ && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_) {
      seen_ = true;
      QTimer::singleShot(0, [this] {
        Phase("first frame painted");
        std::printf("shown %d %d\n", window_->width(), window_->height());
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  QWidget* window_;
  bool seen_ = false;
};

// Phase times on stderr, for profiling: STARTUP_PHASES=1.
QElapsedTimer gClock;
void Phase(const char* what) {
  if (qEnvironmentVariableIsSet("STARTUP_PHASES")) std::fprintf(stderr, "%7.2f ms  %s\n", gClock.nsecsElapsed() / 1e6, what);
}

int RunEditor(int argc, char** argv) {
  gClock.start();
  TApplication app(argc, argv);
  Phase("application");
  QApplication::setApplicationName(QStringLiteral("もんてぐら"));
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);
  TForm1 form1;
  Phase("main window");
  if (form1.StartupFailed()) return 1;
  form1.UseDialogs(new TOKRightDlg(&form1), new TOKBottomDlg(&form1), new TPasswordDlg(&form1), new TAboutBox(&form1));
  Phase("dialogs");
  FirstPaint first(&form1);
  app.installEventFilter(&first);
  form1.show();
  Phase("shown");
  return app.exec();
}

int RunBare(int argc, char** argv, int width, int height) {
  QApplication app(argc, argv);
  QMainWindow window;
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  window.setFont(font);
  window.setCentralWidget(new QLabel(QStringLiteral("プロレスラー"), &window));
  window.resize(width, height);
  FirstPaint first(&window);
  app.installEventFilter(&first);
  window.show();
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "editor") == 0) return RunEditor(argc, argv);
  if (argc >= 4 && std::strcmp(argv[1], "bare") == 0) return RunBare(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
  std::fprintf(stderr, "usage: startup_bench editor | bare WIDTH HEIGHT\n");
  return 2;
}
