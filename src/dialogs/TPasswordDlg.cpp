/*
 * Builds a fixed-size dialog holding a textless progress bar with range 0..100, starting at 0.
 * Each time it is shown, it is centered on the screen before the base class handles the event.
 */
#include "dialogs/TPasswordDlg.h"

#include "platform/WindowStyle.h"

TPasswordDlg::TPasswordDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PasswordDlg"));
  setFont(ui::WindowFont());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  setFixedSize(233, 50);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(8, 16, 217, 16);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
}

void TPasswordDlg::showEvent(QShowEvent* e) {
  // Centers before the base handler runs, so the dialog appears in place.
  ui::CenterOnScreen(this);
  QDialog::showEvent(e);
}
