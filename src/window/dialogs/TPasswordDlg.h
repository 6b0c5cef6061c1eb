// The progress window shown while the portrait block is saved or loaded.
// No buttons; its caption is set each time it is shown.
#pragma once

#include <QDialog>
#include <QProgressBar>

class TPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);

  QProgressBar* ProgressBar1;

  // A transfer that does not return to the event loop: shown with
  // `caption` and a bar of `rows` steps, kept painted at every step, closed
  // at the end.
  void BeginTransfer(const QString& caption, int rows);
  void StepTransfer(int row);
  void EndTransfer();

 protected:
  void showEvent(QShowEvent* e) override;
};
