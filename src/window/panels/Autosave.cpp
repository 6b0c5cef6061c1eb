// Autosave and recovery: after every user action the character, as a save
// would write it, goes to this session's recovery file (see app/Recovery.h)
// once typing pauses, and never later than the deadline; a saved, new or
// opened character removes it. At start-up the recovery files of editors
// that did not end normally are offered back.
//
// When the recovery file cannot be written (the folder cannot be made or
// used, the disk is full) the status line says "自動保存できません" with
// the reason as its tooltip; autosave tries again every two seconds and the
// line goes as soon as writing works. The window goes on either way.
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "app/Recovery.h"
#include "app/TForm1.h"
#include "editor/Session.h"
#include "app/UndoHistory.h"
#include "io/CharacterFile.h"
#include "io/FileIdentity.h"
#include "platform/Messages.h"

namespace {

// A pause in typing long enough to write.
constexpr qint64 kPauseMs = 300;
// The latest write after a change, leaving room for the write itself
// within the two seconds the user may lose at most.
constexpr qint64 kLatestMs = 1500;
// While autosave cannot write: the next try.
constexpr int kRetryMs = 2000;

const QString kOfferQuestion = QStringLiteral("前回保存されなかった変更があります。復元しますか？");

std::filesystem::path LocalPath(const QString& name) { return std::filesystem::path(QFile::encodeName(name).toStdString()); }

}  // namespace

void TForm1::ConnectAutosave() {
  recovery_ = std::make_unique<app::TRecoveryStore>();
  autosaveTimer_ = new QTimer(this);
  autosaveTimer_->setSingleShot(true);
  connect(autosaveTimer_, &QTimer::timeout, this, &TForm1::AutosaveNow);
  autosaveRetry_ = new QTimer(this);
  autosaveRetry_->setSingleShot(true);
  autosaveRetry_->setInterval(kRetryMs);
  connect(autosaveRetry_, &QTimer::timeout, this, &TForm1::AutosaveNow);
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
    ShowAutosaveStatus(recovery_->Remove());
    return;
  }
  // A sheet's name is no place for a character.
  const QString fileName = SaveDialog1->FilterIndex() == 1 ? CurrentFileName : QString();
  const std::optional<TFileIdentity> original =
      !fileName.isEmpty() && e.identityName == fileName ? e.identity : std::nullopt;
  ShowAutosaveStatus(recovery_->Write(CharacterFileBytes(record, *Image1), fileName, original));
}

void TForm1::ShowAutosaveStatus(const Status& status) {
  if (!AutosaveStatus) return;
  if (status) {
    AutosaveStatus->hide();
    AutosaveStatus->clear();
    AutosaveStatus->setToolTip(QString());
    autosaveRetry_->stop();
    return;
  }
  AutosaveStatus->setText(QStringLiteral("自動保存できません"));
  AutosaveStatus->setToolTip(QString::fromStdString(status.error().text));
  AutosaveStatus->show();
  autosaveRetry_->start();
}

void TForm1::NoteFileIdentity(const QString& name, std::string_view bytes, const os::TFileStamp& stamp) {
  editing_->identityName = name;
  editing_->identity = IdentityOf(bytes, stamp);
}

bool TForm1::OfferRecovery() {
  for (const QString& id : app::OrphanedSessions()) {
    app::TOrphan orphan(id);
    if (!orphan.Claimed()) continue;  // another editor has it
    const Result<app::TRecovered> recovered = orphan.Read();
    // A file the editor could not bring up to date is offered for what it
    // is: the work as of its last write.
    const QString question =
        recovered && recovered->stale
            ? QStringLiteral("前回保存されなかった変更があります。ただし最後の変更は書き込めなかったため、%1 の時点の内容です。"
                             "復元しますか？")
                  .arg(recovered->written.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")))
            : kOfferQuestion;
    // Both answers act on the file, so Escape or closing the box must not
    // stand for 破棄 and delete the user's work.
    const int answer = ui::AskQuestion(question, {QStringLiteral("復元"), QStringLiteral("破棄")}, this, false);
    const bool restored = answer == 0 && RestoreRecovered(orphan, recovered);
    // A damaged file was moved aside (or, where it could not be, kept).
    if (answer != 0 || restored) orphan.Discard();
    if (restored) return true;
  }
  return false;
}

// Read as a character file is opened; a damaged one is refused the same way
// and moved aside, kept for salvage.
bool TForm1::RestoreRecovered(app::TOrphan& orphan, const Result<app::TRecovered>& recovered) {
  Result<editor::TOpened> read = recovered ? Session->Open(recovered->characterBytes, *Image1)
                                           : Result<editor::TOpened>(recovered.error());
  if (!read) {
    QString text = QStringLiteral("前回保存されなかった変更を復元できませんでした\n") + orphan.FilePath() +
                   QStringLiteral("\n") + QString::fromStdString(read.error().text);
    const Result<QString> moved = orphan.MoveAside();
    text += moved ? QStringLiteral("\n壊れたファイルは次の場所に移しました: ") + *moved
                  : QStringLiteral("\n壊れたファイルを移せませんでした: ") + QString::fromStdString(moved.error().text);
    ui::ShowMessage(text, this);
    return false;
  }
  // The name decides what 上書き保存 replaces: only a character file that
  // is there and opens keeps it; otherwise the character comes back without
  // a name, and 上書き保存 asks for one.
  QString name = recovered->fileName;
  QString dropped;
  if (!name.isEmpty()) {
    if (const Result<TFileIdentity> now = CharacterFileIdentity(LocalPath(name)); !now) {
      dropped = QStringLiteral("元のファイル %1 は開けないため (%2)、名前のないキャラクターとして復元しました。")
                    .arg(name, QString::fromStdString(now.error().text));
      name.clear();
    }
  }
  CurrentFileName = name;
  SaveDialog1->SetFileName(name);
  OpenDialog1->SetFileName(name);
  ResetSaveType();
  ShowStep(read->step);
  editing_->restoredUnsaved = true;
  editing_->identityName = name;
  editing_->identity = name.isEmpty() ? std::nullopt : recovered->original;
  editing_->confirmReplacing = name;
  editing_->confirmExpected = editing_->identity;
  UpdateWindowTitle();
  UpdateEditCommands();
  AutosaveNow();
  if (!dropped.isEmpty()) ui::ShowMessage(dropped, this);
  if (!read->report.changed.empty()) ui::ShowMessageUtf8(read->report.ChangedMessage(), this);
  if (!read->report.warnings.empty()) ui::ShowMessageUtf8(read->report.WarningMessage(), this);
  return true;
}

bool TForm1::ConfirmReplacingRestoredFile() {
  const auto& e = *editing_;
  if (e.confirmReplacing.isEmpty() || e.confirmReplacing != CurrentFileName || SaveDialog1->FilterIndex() != 1)
    return true;
  // Gone, or no file to read: nothing another program wrote is replaced.
  os::TFileStamp stamp;
  const Result<std::string> bytes = ReadCharacterFileBytes(LocalPath(CurrentFileName), &stamp);
  if (!bytes) return true;
  if (e.confirmExpected && e.confirmExpected->SameBytes(IdentityOf(*bytes, stamp))) return true;
  const QString question = e.confirmExpected
                               ? QStringLiteral("元のファイルは他のプログラムで変更されています。上書きしますか？")
                               : QStringLiteral("元のファイルが他のプログラムで変更されていないか確かめられません。上書きしますか？");
  return ui::AskQuestion(question, {QStringLiteral("上書き保存"), QStringLiteral("キャンセル")}, this) == 0;
}
