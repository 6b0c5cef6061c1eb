// The warning shown before a technique is removed together with the
// techniques that build on it.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/Controls.h"

class TOKBottomDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TOKBottomDlg(QWidget* parent = nullptr);

  QFrame* Bevel1;
  ui::TLabel* Label1;
  ui::TLabel* Label2;
  ui::TLabel* Label3;
  // Below the question: the techniques OK removes, in the order it removes
  // them (the technique chosen last).
  ui::TLabel* RemovalLabel;
  ui::TListBox* RemovalList;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The names (code page 932) the list shows, set before each showing.
  void SetRemovals(const std::vector<std::string>& names);

  // True only when the last showing ended with OK.
  bool Confirmed = false;

  void FormActivate();
  void OKBtnClick();
  void CancelBtnClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void reject() override;
};
