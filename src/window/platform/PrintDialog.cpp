/*
 * Shows the print dialog with print-to-file and page ranges enabled, unless a test answerer held
 * in a function-local static is set; then the answerer gets the printer and its result is
 * returned.
 */
#include "platform/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

std::function<bool(QPrinter&)>& Answerer() {
  static std::function<bool(QPrinter&)> answerer;
  return answerer;
}

}  // namespace

bool ExecPrintDialog(QPrinter& printer, QWidget* parent) {
  if (const auto& answerer = Answerer()) return answerer(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogAnswerer(std::function<bool(QPrinter&)> answerer) { Answerer() = std::move(answerer); }

}  // namespace ui
