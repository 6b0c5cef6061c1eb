// The progress window shown while the portrait block is saved or loaded.
// No buttons; its caption is set each time it is shown.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QProgressBar>

class TPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPasswordDlg(QWidget* parent = nullptr);

  QProgressBar* ProgressBar1;

  // A transfer that does not return to the event loop: shown with
  // `caption` and a bar of `rows` steps that follows every step and is
  // painted as often as the screen shows a frame, closed at the end.
  void BeginTransfer(const QString& caption, int rows);
  void StepTransfer(int row);
  void EndTransfer();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  static constexpr qint64 kFrameNs = 16'666'667;  // one frame at 60 Hz
  QElapsedTimer sinceFrame_;
};
