// Start-up: the application, the main window and the four dialogs in their
// fixed order, the character file named on the command line, then the
// event loop until the main window closes. --help and --version print and
// exit without a window.
#include <QIcon>
#include <QPixmap>
#include <QStyleFactory>
#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/ProgramIcon.h"
#include "app/CommandLine.h"
#include "app/TApplication.h"
#include "app/TForm1.h"
#include "dialogs/TAboutBox.h"
#include "dialogs/TOKBottomDlg.h"
#include "dialogs/TOKRightDlg.h"
#include "dialogs/TPasswordDlg.h"
#include "platform/Messages.h"

#ifndef MONTEGURA_VERSION
#error "MONTEGURA_VERSION must be set by the build"
#endif

namespace {

enum class InfoRequest { None, Help, Version };

// --help and --version are answered before any window or display connection
// exists, so they work from a terminal without a desktop. Every other
// argument is left to Qt (-platform, -style ...); "--" ends the options.
InfoRequest FindInfoRequest(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) break;
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) return InfoRequest::Help;
    if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) return InfoRequest::Version;
  }
  return InfoRequest::None;
}

constexpr char kHelpText[] =
    "使い方: montegura [オプション]\n"
    "        montegura [オプション] ファイル.rsp\n"
    "もんてぐら — ロープ★スパーク用のキャラクターエディタ\n"
    "\n"
    "  ファイル.rsp   そのキャラクターファイルを開いて始めます\n"
    "  -h, --help     この説明を表示して終了します\n"
    "  -v, --version  バージョンを表示して終了します\n"
    "\n"
    "Usage: montegura [OPTION]\n"
    "       montegura [OPTION] FILE.rsp\n"
    "Montegura, a character editor for pro-wrestler characters of the\n"
    "ロープ★スパーク tabletop role-playing game.\n"
    "\n"
    "  FILE.rsp       start with that character file open\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Qt's own options (-platform, -style ...) are accepted as well.\n";

// Prints the UTF-8 text; a failed write (a full disk, a closed pipe) is an
// error, not a silent success.
int PrintInfo(InfoRequest request) {
  if (request == InfoRequest::Help) {
    std::fputs(kHelpText, stdout);
  } else {
    std::fputs("もんてぐら (montegura) " MONTEGURA_VERSION "\n", stdout);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("montegura: 出力を書き込めませんでした (cannot write the output)\n", stderr);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (InfoRequest request = FindInfoRequest(argc, argv); request != InfoRequest::None) return PrintInfo(request);

  TApplication app(argc, argv);
  try {
    // The application title. No display name: Qt would append it to every
    // window title, and the main window's title is fixed.
    QApplication::setApplicationName(QStringLiteral("もんてぐら"));
    QApplication::setApplicationVersion(QStringLiteral(MONTEGURA_VERSION));
    // Ties the windows to the installed desktop entry (taskbar icon, name).
    QGuiApplication::setDesktopFileName(QStringLiteral("montegura"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ui::ProgramIcon())));
    // The layout is drawn to classic desktop metrics: group captions on the
    // frame line, thin tabs. The classic style keeps every control inside
    // its group; a style that puts captions above the frame would not.
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(classic);

    TForm1 form1;
    if (form1.StartupFailed()) return 1;  // the message naming the file was shown
    auto* okRightDlg = new TOKRightDlg(&form1);
    auto* okBottomDlg = new TOKBottomDlg(&form1);
    auto* passwordDlg = new TPasswordDlg(&form1);
    auto* aboutBox = new TAboutBox(&form1);
    form1.UseDialogs(okRightDlg, okBottomDlg, passwordDlg, aboutBox);

    form1.show();
    app::OpenFileArgument(form1, QApplication::arguments());
    // After the file of the command line, which is saved as it stands.
    form1.OfferRecovery();
    return app.exec();
  } catch (const std::exception& e) {
    ui::ShowMessageUtf8(e.what());
    return 1;
  }
}
