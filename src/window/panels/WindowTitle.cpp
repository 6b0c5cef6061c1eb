// Unsaved changes and the window title. "Unsaved" compares the character
// with what was last made new, opened or saved, so an edit taken back by
// hand is no change, and no handler keeps a flag.
#include <QCloseEvent>
#include <QFileInfo>

#include "app/TForm1.h"
#include "app/UndoHistory.h"
#include "platform/Messages.h"

void TForm1::MarkSaved() {
  editing_->savedRecord = *Wrestler;
  editing_->savedPortrait = Image1->Picture();
  editing_->restoredUnsaved = false;
  editing_->confirmReplacing.clear();
  editing_->confirmExpected.reset();
  UpdateWindowTitle();
  AutosaveNow();  // nothing unsaved: the recovery file goes
}

bool TForm1::HasUnsavedChanges() const {
  return editing_->restoredUnsaved ||
         !(editing_->savedRecord == *Wrestler && editing_->savedPortrait == Image1->Picture());
}

// "*" while there are unsaved changes; the file's name after " - " once the
// character has a file.
void TForm1::UpdateWindowTitle() {
  QString title = editing_->baseTitle;
  if (HasUnsavedChanges()) title.prepend(u'*');
  if (!CurrentFileName.isEmpty()) title += QStringLiteral(" - ") + QFileInfo(CurrentFileName).fileName();
  if (title != windowTitle()) setWindowTitle(title);
}

// Before New, Open, Exit or closing the window. 保存 runs the plain save
// and goes on only when the character then matches what was saved.
bool TForm1::ConfirmDiscard() {
  StoreTypedMemo();
  if (!HasUnsavedChanges()) return true;
  const int answer = ui::AskQuestion(QStringLiteral("変更を保存しますか？"),
                                     {QStringLiteral("保存"), QStringLiteral("破棄"), QStringLiteral("キャンセル")}, this);
  if (answer == 0) {
    Save1Click();
    UpdateWindowTitle();
    return !HasUnsavedChanges();
  }
  return answer == 1;
}

// Exit and the window's close button both come here.
void TForm1::closeEvent(QCloseEvent* e) {
  ui::TUserAction action(this, ui::UserActionKind::Command);
  if (!ConfirmDiscard()) {
    e->ignore();
    return;
  }
  QMainWindow::closeEvent(e);
}
