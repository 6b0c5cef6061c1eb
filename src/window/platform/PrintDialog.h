// The desktop's print dialog. Tests install an answerer that sets the
// printer up (for instance to print into a PDF file) instead of a dialog.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace ui {

// Shows the print dialog for `printer`; true when the user chose to print.
bool ExecPrintDialog(QPrinter& printer, QWidget* parent = nullptr);

// While set, ExecPrintDialog returns what `answerer` returns and shows
// nothing. Pass an empty function to show the real dialog again.
void SetPrintDialogAnswerer(std::function<bool(QPrinter&)> answerer);

}  // namespace ui
