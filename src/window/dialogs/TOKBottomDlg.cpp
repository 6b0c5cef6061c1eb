/*
 * Builds a fixed-size confirmation dialog: a bevelled three-line question, a list of the
 * techniques to remove, then OK and Cancel. Confirmed is reset on every showing and is set true
 * only by OK. Cancel, Escape and closing the window all go through CancelBtnClick. The caller
 * fills the list with SetRemovals before showing the dialog.
 */
#include "dialogs/TOKBottomDlg.h"

#include "platform/WindowStyle.h"

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("OKBottomDlg"));
  setWindowTitle(QStringLiteral("警告"));
  setFont(ui::WindowFont());
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  // The list of removals adds its height between the question and the
  // buttons; the frame and its three lines stay where they were.
  constexpr int kListHeight = 84, kAdded = 16 + kListHeight + 8;
  setFixedSize(313, 112 + kAdded);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 297, 65);

  const char* names[] = {"Label1", "Label2", "Label3"};
  const QString lines[] = {QStringLiteral("削除しようとしている技を前提条件としている技が"),
                           QStringLiteral("あります。"), QStringLiteral("まとめて削除しますか?")};
  ui::TLabel** labels[] = {&Label1, &Label2, &Label3};
  // The three lines sit 16 px apart, at y 16, 32 and 48, inside the 65-high bevel.
  for (int i = 0; i < 3; ++i) {
    *labels[i] = new ui::TLabel(lines[i], this);
    (*labels[i])->setObjectName(QString::fromLatin1(names[i]));
    (*labels[i])->move(20, 16 + 16 * i);
    (*labels[i])->adjustSize();
  }

  RemovalLabel = new ui::TLabel(QStringLiteral("削除される技 (削除する順):"), this);
  RemovalLabel->setObjectName(QStringLiteral("RemovalLabel"));
  RemovalLabel->move(8, 80);
  RemovalLabel->adjustSize();
  RemovalList = new ui::TListBox(this);
  RemovalList->setObjectName(QStringLiteral("RemovalList"));
  // The list runs from y 96, just under its label at y 80, to y 180, leaving 8 px above the
  // buttons at y 188.
  RemovalList->setGeometry(8, 96, 297, kListHeight);
  RemovalList->setSelectionMode(QAbstractItemView::NoSelection);
  RemovalList->setFocusPolicy(Qt::NoFocus);  // OK keeps the focus, Enter still confirms

  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(79, 80 + kAdded, 75, 25);
  OKBtn->setDefault(true);

  CancelBtn = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(159, 80 + kAdded, 75, 25);

  connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TOKBottomDlg::CancelBtnClick);
}

void TOKBottomDlg::SetRemovals(const std::vector<std::string>& names) {
  TStringList lines;
  // The names pass through the TStringList in the order given, so the list shows them in the
  // caller's removal order.
  for (const std::string& name : names) lines.Add(name);
  RemovalList->SetItems(lines);
}

void TOKBottomDlg::FormActivate() { Confirmed = false; }

void TOKBottomDlg::OKBtnClick() {
  Confirmed = true;
  accept();
}

void TOKBottomDlg::CancelBtnClick() {
  Confirmed = false;
  // This calls the base class's reject directly, because this class's reject override calls
  // CancelBtnClick and would loop back here.
  QDialog::reject();
}

void TOKBottomDlg::showEvent(QShowEvent* e) {
  FormActivate();
  ui::CenterOnScreen(this);
  QDialog::showEvent(e);
}

// Escape and closing the window count as Cancel.
void TOKBottomDlg::reject() { CancelBtnClick(); }
