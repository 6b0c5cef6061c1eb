/*
 * Builds a fixed-size picker dialog: a list that the caller fills, with OK and Cancel on its
 * right. ChosenName and Cancelled carry the result. Each showing sets Cancelled to true. Only OK,
 * or a double click or Enter on the list, with a line selected, sets Cancelled to false and stores
 * that line's text.
 */
#include "dialogs/TOKRightDlg.h"

#include "platform/WindowStyle.h"

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OKRightDlg"));
  setWindowTitle(QStringLiteral("技を選択"));
  setFont(ui::WindowFont());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setFixedSize(307, 161);

  Label1 = new ui::TLabel(QStringLiteral("技を選択"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 8);
  Label1->adjustSize();

  ListBox1 = new ui::TListBox(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(8, 24, 209, 129);

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(224, 24, 75, 25);
  OKBtn->setDefault(true);

  CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(224, 56, 75, 25);

  connect(OKBtn, &QPushButton::clicked, this, &TOKRightDlg::OKBtnClick);
  // A double click or Enter on a line chooses it, as OK does.
  connect(ListBox1, &ui::TListBox::DblClick, this, &TOKRightDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TOKRightDlg::CancelBtnClick);
}

// Every showing starts cancelled, so an earlier choice never carries over.
void TOKRightDlg::FormActivate() { Cancelled = true; }

void TOKRightDlg::OKBtnClick() {
  int i = ListBox1->ItemIndex();
  // With no line selected, OK still closes the dialog, but Cancelled stays true and ChosenName
  // keeps whatever it held before.
  if (i >= 0) {
    ChosenName = ListBox1->ItemText(i);
    Cancelled = false;
  }
  accept();
}

void TOKRightDlg::CancelBtnClick() {
  Cancelled = true;
  // This calls the base class's reject directly, because the reject override below calls
  // CancelBtnClick and would loop back here.
  QDialog::reject();
}

void TOKRightDlg::showEvent(QShowEvent* e) {
  FormActivate();
  ui::CenterOnScreen(this);
  QDialog::showEvent(e);
}

// Escape and closing the window both count as Cancel.
void TOKRightDlg::reject() { CancelBtnClick(); }
