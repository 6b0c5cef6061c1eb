// The live check: after every user action (and after New, Open and undo,
// which refresh the whole sheet) the consistency check runs quietly and the
// status line counts its findings. The menu command 整合性ﾁｪｯｸ stays as it
// is; both read the same grand total box, so both find the same, except
// that the live check also counts a grand total above the budget.
#include <QStatusBar>

#include "app/TForm1.h"
#include "dialogs/TFindingsWindow.h"
#include "model/NumberText.h"

void TForm1::ConnectLiveCheck() {
  ui::ConnectCommand(CheckStatus, this, [this] { CheckStatusClick(); });
  // Every action, whichever window it came from (a picker's OK, a
  // question's answer): the check is cheap and only reads.
  connect(&ui::TUserActions::Instance(), &ui::TUserActions::Ended, this, [this] { UpdateLiveCheck(); });
}

void TForm1::UpdateLiveCheck() {
  ShowRemainder();
  const std::optional<double> grandTotal = numtext::ParseFloat(Edit54->Ascii());
  if (!grandTotal) {
    // The menu command would stop at this; the line says why, quietly.
    LiveFindings.clear();
    CheckStatus->setText(QStringLiteral("整合性: ") + QString::fromUtf8(numtext::NotANumberMessage(Edit54->Ascii())));
    return;
  }
  // The menu's findings with what to do about each, and the budget's.
  LiveFindings = check::LiveFindings(*Wrestler, TechniqueCatalog, *grandTotal, Budget());
  const bool clean = LiveFindings.empty();
  CheckStatus->setText(clean ? QStringLiteral("整合性: 問題なし")
                             : QStringLiteral("整合性: %1 件の問題").arg(LiveFindings.size()));
  CheckStatus->setStyleSheet(
      QStringLiteral("QPushButton { text-align: left; padding: 0 6px; border: none; color: %1; }")
          .arg(clean ? QStringLiteral("#1a6b1a") : QStringLiteral("#b00000")));
  if (findingsWindow_ && findingsWindow_->isVisible()) findingsWindow_->ShowFindings(LiveFindings);
}

TFindingsWindow* TForm1::FindingsWindow() {
  if (!findingsWindow_) findingsWindow_ = new TFindingsWindow(this);
  return findingsWindow_;
}

// The list opens beside the sheet and follows it until closed.
void TForm1::CheckStatusClick() {
  TFindingsWindow* w = FindingsWindow();
  w->ShowFindings(LiveFindings);
  w->show();
  w->raise();
}
