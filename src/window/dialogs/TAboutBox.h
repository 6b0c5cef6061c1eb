// The version-information window.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "platform/Controls.h"

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* ProgramIcon;
  ui::TLabel* ProductName;
  ui::TLabel* Version;
  ui::TLabel* Comments;
  QPushButton* OKButton;

  // Closes the box with an accepted result; the constructor connects it to the OK button's click.
  void OKButtonClick();

 protected:
  // Centers the box on the screen on every showing, before the base class shows it.
  void showEvent(QShowEvent* e) override;
};
