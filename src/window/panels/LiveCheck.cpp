// The live check: after every user action (and after New, Open and undo,
// which refresh the whole sheet) the consistency check runs quietly and the
// status line counts its findings. The menu command 整合性ﾁｪｯｸ stays as it
// is; both read the same grand total box, so both find the same, except
// that the live check also counts a grand total above the budget.
#include <QStatusBar>

#include "app/TForm1.h"
#include "dialogs/TFindingsWindow.h"

void TForm1::ConnectLiveCheck() {
  ui::ConnectCommand(CheckStatus, this, [this] { CheckStatusClick(); });
  // Every action, whichever window it came from (a picker's OK, a
  // question's answer): the check is cheap and only reads.
  connect(&ui::TUserActions::Instance(), &ui::TUserActions::Ended, this, [this] { UpdateLiveCheck(); });
}

void TForm1::UpdateLiveCheck() {
  // The menu's findings with what to do about each, the budget's, the
  // line's text and the remainder: one call of the core's, as the page's.
  check::LiveCheck c = check::RunLiveCheck(*Wrestler, TechniqueCatalog, Edit54->Ascii(), Budget());
  ShowRemainder(c.remainder);
  LiveFindings = std::move(c.findings);
  CheckStatus->setText(QString::fromUtf8(c.line));
  if (!c.checked) return;  // the colour stays as it was
  const bool clean = LiveFindings.empty();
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
