// The Edit menu: undo and redo by snapshot, fed by the platform's user
// action hook. Each user action that changes the character is one step;
// consecutive typing in one text box is one step, closed when the focus
// leaves the box or another action comes.
#include <QKeySequence>

#include "app/LayoutHelpers.h"
#include "app/TForm1.h"
#include "app/UndoHistory.h"
#include "editor/Session.h"

using app::layout::Named;

void TForm1::BuildEditMenu() {
  EditMenu1 = Named(MainMenu1->addMenu(QStringLiteral("編集(&E)")), "EditMenu1");
  Undo1 = Named(EditMenu1->addAction(QStringLiteral("元に戻す(&U)")), "Undo1");
  Redo1 = Named(EditMenu1->addAction(QStringLiteral("やり直し(&R)")), "Redo1");
  Undo1->setEnabled(false);
  Redo1->setEnabled(false);
}

// The same keys on every platform and desktop. Qt's standard sequences are
// not: under some platforms Save As and Quit have none.
void TForm1::SetMenuShortcuts() {
  New1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  SaveAs1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  Contents1->setShortcut(QKeySequence(Qt::Key_F1));
  Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
}

void TForm1::ConnectEditing() {
  editing_ = std::make_unique<TEditingState>();
  editing_->baseTitle = windowTitle();
  ui::ConnectCommand(Undo1, this, [this] { Undo1Click(); });
  ui::ConnectCommand(Redo1, this, [this] { Redo1Click(); });
  auto& actions = ui::TUserActions::Instance();
  connect(&actions, &ui::TUserActions::Began, this, &TForm1::UserActionBegan);
  connect(&actions, &ui::TUserActions::Ended, this, &TForm1::UserActionEnded);
  ConnectAutosave();
}

TFileState TForm1::CurrentFileState() const {
  return {CurrentFileName, SaveDialog1->FileName(), SaveDialog1->FilterIndex(), SaveDialog1->DefaultExt(),
          OpenDialog1->FileName()};
}

TCharacterState TForm1::CurrentState() const { return {*Wrestler, Image1->Picture(), CurrentFileState(), false}; }

void TForm1::RestoreState(const TCharacterState& s) {
  // Left alone when equal, so that later snapshots keep sharing its pixels.
  if (!(Image1->Picture() == s.portrait)) Image1->SetPicture(s.portrait);
  if (s.fileChanged) {
    CurrentFileName = s.file.currentFileName;
    SaveDialog1->SetFileName(s.file.saveName);
    SaveDialog1->SetFilterIndex(s.file.saveFilterIndex);
    SaveDialog1->SetDefaultExt(s.file.saveDefaultExt);
    OpenDialog1->SetFileName(s.file.openName);
  }
  ShowStep(Session->Restore(s.record));
}

// A memo stores its lines when the focus leaves it. Typed lines still in
// the box belong to the typing step, so they are stored before the step
// closes (the later exit stores the same lines again).
void TForm1::StoreTypedMemo() {
  if (!editing_) return;
  if (editing_->typingIn == Memo1)
    Memo1Exit();
  else if (editing_->typingIn == Memo3)
    Memo3Exit();
}

// Closes the step of the action (or typing) that was running: a step only
// when the character changed.
void TForm1::FinishStep() {
  auto& e = *editing_;
  e.typingIn = nullptr;
  if (!e.pending) return;
  TCharacterState before = std::move(*e.pending);
  e.pending.reset();
  if (before.SameCharacter(*Wrestler, Image1->Picture())) return;
  before.fileChanged = !(before.file == CurrentFileState());
  e.history.Push(std::move(before));
}

void TForm1::UserActionBegan(QObject* source, ui::UserActionKind kind) {
  if (!editing_) return;
  auto& e = *editing_;
  e.actionIsOurs = ui::IsWithin(source, this);
  if (!e.actionIsOurs) return;
  const bool sameBox = e.typingIn && source == e.typingIn &&
                       (kind == ui::UserActionKind::Typing || kind == ui::UserActionKind::Exit);
  if (sameBox) return;  // the open typing step goes on
  if (e.typingIn) {
    StoreTypedMemo();
    FinishStep();
  }
  e.pending = CurrentState();
  if (kind == ui::UserActionKind::Typing) e.typingIn = source;
}

void TForm1::UserActionEnded(QObject* source, ui::UserActionKind kind) {
  if (!editing_ || !editing_->actionIsOurs) return;
  editing_->actionIsOurs = false;
  const bool typingGoesOn = kind == ui::UserActionKind::Typing && editing_->typingIn && source == editing_->typingIn;
  if (!typingGoesOn) FinishStep();
  UpdateEditCommands();
  UpdateWindowTitle();
  ScheduleAutosave();
}

void TForm1::UpdateEditCommands() {
  const auto& e = *editing_;
  const bool typed = e.typingIn && e.pending && !e.pending->SameCharacter(*Wrestler, Image1->Picture());
  Undo1->setEnabled(e.history.CanUndo() || typed);
  Redo1->setEnabled(e.history.CanRedo() && !typed);
}

void TForm1::Undo1Click() { StepThroughHistory(true); }
void TForm1::Redo1Click() { StepThroughHistory(false); }

void TForm1::StepThroughHistory(bool undo) {
  auto& e = *editing_;
  // Typing still open is a step of its own, undone first.
  if (e.typingIn) {
    StoreTypedMemo();
    FinishStep();
  }
  const bool inAction = e.pending.has_value();
  auto target = undo ? e.history.Undo(CurrentState()) : e.history.Redo(CurrentState());
  if (target) RestoreState(*target);
  // The running command (this one) is no step of its own.
  if (inAction) e.pending = CurrentState();
  UpdateEditCommands();
  UpdateWindowTitle();
}
