// The status line below the client area: the live check's count, a
// picture load with its 中止, whether autosave can write, and the budget
// with its remainder. It adds to the window's height and moves nothing
// above it.
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QValidator>

#include "app/LayoutHelpers.h"
#include "app/TForm1.h"
#include "check/CheckConsistency.h"

using app::layout::Named;

namespace {

// The budget box takes what the core's rule takes as typed (the page asks
// the same rule).
class TBudgetValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return check::IsBudgetTyping(input.toStdString()) ? Acceptable : Invalid;
  }
};

}  // namespace

void TForm1::BuildCheckStatus() {
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1");
  StatusBar1->setSizeGripEnabled(false);  // the window keeps its fixed size
  setStatusBar(StatusBar1);

  // A flat button reads as a line of text but takes a click and, from the
  // keyboard, Tab and Space. A mouse click leaves the focus where it was,
  // so a grid's adjuster stays as it is.
  CheckStatus = Named(new QPushButton(StatusBar1), "CheckStatus");
  CheckStatus->setFlat(true);
  CheckStatus->setFocusPolicy(Qt::TabFocus);
  CheckStatus->setCursor(Qt::PointingHandCursor);
  CheckStatus->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 6px; border: none; }"));
  CheckStatus->setToolTip(QStringLiteral("クリックすると整合性の問題を一覧します"));
  StatusBar1->addWidget(CheckStatus, 1);

  // While a picture loads: its name, and a button that stops the load.
  PictureLoadStatus = Named(new QLabel(StatusBar1), "PictureLoadStatus");
  PictureLoadStatus->setStyleSheet(QStringLiteral("QLabel { padding: 0 6px; }"));
  PictureLoadStatus->hide();
  StatusBar1->addPermanentWidget(PictureLoadStatus);
  CancelPictureLoad = Named(new QPushButton(QStringLiteral("中止"), StatusBar1), "CancelPictureLoad");
  CancelPictureLoad->setFocusPolicy(Qt::TabFocus);
  CancelPictureLoad->hide();
  StatusBar1->addPermanentWidget(CancelPictureLoad);

  // Shown only while autosave cannot write.
  AutosaveStatus = Named(new QLabel(StatusBar1), "AutosaveStatus");
  AutosaveStatus->setStyleSheet(QStringLiteral("QLabel { color: #b00000; padding: 0 6px; }"));
  AutosaveStatus->hide();
  StatusBar1->addPermanentWidget(AutosaveStatus);

  // At the right end: the budget the game master gave (kept in the
  // settings, never in the character file) and what is left of it.
  auto* budgetLabel = Named(new QLabel(QStringLiteral("予算"), StatusBar1), "BudgetLabel");
  BudgetEdit = Named(new QLineEdit(StatusBar1), "BudgetEdit");
  BudgetEdit->setFixedWidth(56);
  BudgetEdit->setMaxLength(7);
  BudgetEdit->setPlaceholderText(QStringLiteral("なし"));
  BudgetEdit->setAlignment(Qt::AlignRight);
  BudgetEdit->setValidator(new TBudgetValidator(BudgetEdit));
  BudgetEdit->setToolTip(QStringLiteral("GMが決めたキャラクターポイントの予算（空欄なら予算なし）。"
                                        "全合計が予算を超えると整合性の問題になります"));
  budgetLabel->setBuddy(BudgetEdit);
  auto* unit = Named(new QLabel(QStringLiteral("CP"), StatusBar1), "BudgetUnitLabel");
  RemainingCP = Named(new QLabel(StatusBar1), "RemainingCP");
  RemainingCP->setMinimumWidth(110);
  RemainingCP->setToolTip(QStringLiteral("予算から全合計CPを引いた残り"));
  StatusBar1->addPermanentWidget(budgetLabel);
  StatusBar1->addPermanentWidget(BudgetEdit);
  StatusBar1->addPermanentWidget(unit);
  StatusBar1->addPermanentWidget(RemainingCP);
}
