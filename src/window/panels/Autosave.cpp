// Autosave and recovery: after every user action the character, as a save
// would write it, goes to this session's recovery file (see app/Recovery.h)
// once typing pauses, and never later than the deadline; a saved, new or
// opened character removes it. At start-up the recovery files of editors
// that did not end normally are offered back.
#include <QTimer>
#include <algorithm>

#include "app/Recovery.h"
#include "app/TForm1.h"
#include "app/UndoHistory.h"
#include "io/CharacterFile.h"
#include "platform/Messages.h"

namespace {

// A pause in typing long enough to write.
constexpr qint64 kPauseMs = 300;
// The latest write after a change, leaving room for the write itself
// within the two seconds the user may lose at most.
constexpr qint64 kLatestMs = 1500;

}  // namespace

void TForm1::ConnectAutosave() {
  recovery_ = std::make_unique<app::TRecoveryStore>();
  autosaveTimer_ = new QTimer(this);
  autosaveTimer_->setSingleShot(true);
  connect(autosaveTimer_, &QTimer::timeout, this, &TForm1::AutosaveNow);
}

void TForm1::ScheduleAutosave() {
  if (!autosaveTimer_) return;
  if (!autosaveTimer_->isActive()) autosaveWait_.start();
  const qint64 left = kLatestMs - autosaveWait_.elapsed();
  autosaveTimer_->start(static_cast<int>(std::clamp<qint64>(left, 0, kPauseMs)));
}

void TForm1::AutosaveNow() {
  if (!recovery_ || !editing_) return;
  autosaveTimer_->stop();
  TWrestler record = *Wrestler;
  // Lines typed into a memo reach the record when the focus leaves it; the
  // recovery file holds them already.
  if (editing_->typingIn == Memo1) CopyLinesIn(record.Background, Memo1->Lines());
  if (editing_->typingIn == Memo3) CopyLinesIn(record.TraitNotes, Memo3->Lines());
  const auto& e = *editing_;
  if (!e.restoredUnsaved && record == e.savedRecord && Image1->Picture() == e.savedPortrait) {
    recovery_->Remove();
    return;
  }
  // A sheet's name is no place for a character.
  const QString fileName = SaveDialog1->FilterIndex() == 1 ? CurrentFileName : QString();
  // A failure (a full disk) leaves the last recovery file; the next change tries again.
  (void)recovery_->Write(CharacterFileBytes(record, *Image1), fileName);
}

bool TForm1::OfferRecovery() {
  for (const QString& id : app::OrphanedSessions()) {
    app::TOrphan orphan(id);
    if (!orphan.Claimed()) continue;  // another editor has it
    // Both answers act on the file, so Escape or closing the box must not
    // stand for 破棄 and delete the user's work.
    const int answer = ui::AskQuestion(QStringLiteral("前回保存されなかった変更があります。復元しますか？"),
                                       {QStringLiteral("復元"), QStringLiteral("破棄")}, this, false);
    const bool restored = answer == 0 && RestoreRecovered(orphan);
    orphan.Discard();
    if (restored) return true;
  }
  return false;
}

// Read as a character file is opened; a damaged one is refused the same way.
bool TForm1::RestoreRecovered(const app::TOrphan& orphan) {
  const Result<app::TRecovered> recovered = orphan.Read();
  Result<TReadReport> read = recovered ? ReadCharacterFile(recovered->characterBytes, *Wrestler, *Image1)
                                       : Result<TReadReport>(recovered.error());
  if (!read) {
    ui::ShowMessage(QStringLiteral("前回保存されなかった変更を復元できませんでした\n") + orphan.FilePath() +
                        QStringLiteral("\n") + QString::fromStdString(read.error().text),
                    this);
    return false;
  }
  const QString name = recovered->fileName;
  CurrentFileName = name;
  SaveDialog1->SetFileName(name);
  OpenDialog1->SetFileName(name);
  ResetSaveType();
  RefreshAfterOpen();
  editing_->restoredUnsaved = true;
  UpdateWindowTitle();
  UpdateEditCommands();
  AutosaveNow();
  if (!read->changed.empty()) ui::ShowMessageUtf8(read->ChangedMessage(), this);
  return true;
}
