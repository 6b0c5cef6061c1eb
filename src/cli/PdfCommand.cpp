#include "cli/PdfCommand.h"

#include <QGuiApplication>
#include <cstdio>

#include "print/SheetPrinter.h"

namespace {

// Qt's notes about the desktop session (no runtime folder, no session bus)
// mean nothing for a file written on the command line; real errors still
// reach the standard error.
void ErrorsOnly(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "montegura-cli: %s\n", qPrintable(message));
}

}  // namespace

std::string CliSheetPdf(const std::string& sheetHtml, const TPortraitRaster& portrait) {
  // Fonts and the text layout need a GUI application; the offscreen
  // platform gives one without a display, whatever QT_QPA_PLATFORM says.
  char name[] = "montegura-cli";
  char platformOption[] = "-platform";
  char platform[] = "offscreen";
  char* argv[] = {name, platformOption, platform, nullptr};
  int argc = 3;
  const QtMessageHandler previous = qInstallMessageHandler(ErrorsOnly);
  QGuiApplication app(argc, argv);
  const QByteArray pdf = print::SheetPdf(sheetHtml, print::PortraitImage(portrait));
  qInstallMessageHandler(previous);
  return pdf.toStdString();
}
