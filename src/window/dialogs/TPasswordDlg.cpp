#include "dialogs/TPasswordDlg.h"

#include <QCoreApplication>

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
  ui::CenterOnScreen(this);
  QDialog::showEvent(e);
}

void TPasswordDlg::BeginTransfer(const QString& caption, int rows) {
  setWindowTitle(caption);
  show();
  ProgressBar1->setUpdatesEnabled(true);
  ProgressBar1->setRange(0, rows);
  ProgressBar1->setValue(0);
  // Let the new window be mapped and painted once; user input waits.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // From here the bar is painted by StepTransfer alone.
  ProgressBar1->setUpdatesEnabled(false);
  sinceFrame_.start();
}

// The bar takes every row, but is painted at most once per frame of the
// screen: a change between two frames is one no person sees. A transfer
// from memory is over well within a frame.
void TPasswordDlg::StepTransfer(int row) {
  ProgressBar1->setValue(row);
  if (sinceFrame_.nsecsElapsed() < kFrameNs) return;
  sinceFrame_.restart();
  ProgressBar1->setUpdatesEnabled(true);
  ProgressBar1->repaint();  // at once: the transfer does not go back to the event loop
  ProgressBar1->setUpdatesEnabled(false);
}

void TPasswordDlg::EndTransfer() {
  ProgressBar1->setUpdatesEnabled(true);
  hide();
}
