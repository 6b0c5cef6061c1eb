// The File menu's commands: open, save, save under a name, and the HTML
// sheet through the save chooser's second type. Opening a character file
// by any other way (recent files, the command line, a drop) reads it here.
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "app/TForm1.h"
#include "dialogs/TPasswordDlg.h"
#include "editor/Session.h"
#include "io/CharacterFile.h"
#include "io/HtmlSheet.h"
#include "io/SafeSave.h"
#include "platform/Messages.h"

namespace {

const QString kOpenFailed = QStringLiteral("ファイルのオープンに失敗しました");
const QString kSaveFailed = QStringLiteral("ファイルの保存に失敗しました");

std::filesystem::path LocalPath(const QString& name) { return std::filesystem::path(QFile::encodeName(name).toStdString()); }

// The progress window follows the portrait rows.
class WindowProgress : public TTransferProgress {
 public:
  WindowProgress(TPasswordDlg* dlg, QString caption) : dlg_(dlg), caption_(std::move(caption)) {}
  void Begin(int rows) override { dlg_->BeginTransfer(caption_, rows); }
  void Row(int y) override { dlg_->StepTransfer(y); }
  void End() override { dlg_->EndTransfer(); }

 private:
  TPasswordDlg* dlg_;
  QString caption_;
};

}  // namespace

void TForm1::ResetSaveType() {
  SaveDialog1->SetFilterIndex(1);
  SaveDialog1->SetDefaultExt(QStringLiteral("rsp"));
}

void TForm1::SaveDialog1TypeChange() {
  if (SaveDialog1->FilterIndex() == 1) SaveDialog1->SetDefaultExt(QStringLiteral("rsp"));
  if (SaveDialog1->FilterIndex() == 2) SaveDialog1->SetDefaultExt(QStringLiteral("html"));
}

int TForm1::SaveCurrentFile() {
  SaveFailure.clear();
  // A memo still being edited has not handed its lines to the record yet;
  // what the user sees is what gets saved.
  if (Memo1->hasFocus()) Memo1Exit();
  if (Memo3->hasFocus()) Memo3Exit();

  std::string bytes;
  if (SaveDialog1->FilterIndex() == 2) {
    UpdateGrandTotal();
    const TStringList background = Memo1->Lines(), notes = Memo3->Lines();
    bytes = HtmlSheetBytes({*Wrestler, TechniqueCatalog, background, notes, Edit54->Ascii()});
  } else {
    WindowProgress progress(PasswordDlg(), QStringLiteral("セーブしています"));
    bytes = CharacterFileBytes(*Wrestler, *Image1, &progress);
  }
  const Result<TSaveReport> saved = SaveFileSafely(LocalPath(CurrentFileName), bytes);
  if (saved) {
    // The character now matches its file; an HTML sheet is no such copy.
    if (SaveDialog1->FilterIndex() != 2) {
      NoteFileIdentity(CurrentFileName, bytes, saved->stamp);
      MarkSaved();
      NoteRecentFile(CurrentFileName);
    }
    // Written, but the folder could not be flushed: the user should know.
    if (!saved->warning.empty())
      ui::ShowMessage(CurrentFileName + QStringLiteral("\n") + QString::fromStdString(saved->warning), this);
    return 0;
  }
  SaveFailure = kSaveFailed + QStringLiteral("\n") + CurrentFileName + QStringLiteral("\n") +
                QString::fromStdString(saved.error().text);
  return 1;
}

void TForm1::SaveAs1Click() {
  if (!SaveDialog1->Execute()) return;
  // Anywhere in the name, case-sensitive: "a.rsp.bak" keeps its name.
  const QString ext = QStringLiteral(".") + SaveDialog1->DefaultExt();
  if (!SaveDialog1->FileName().contains(ext, Qt::CaseSensitive))
    SaveDialog1->SetFileName(SaveDialog1->FileName() + ext);
  CurrentFileName = SaveDialog1->FileName();
  if (SaveCurrentFile() == 1) ui::ShowMessage(SaveFailure, this);
}

void TForm1::Save1Click() {
  if (SaveDialog1->FileName().isEmpty()) {
    if (!SaveDialog1->Execute()) return;
    CurrentFileName = SaveDialog1->FileName();
  }
  if (!ConfirmReplacingRestoredFile()) return;
  if (SaveCurrentFile() == 1) ui::ShowMessage(SaveFailure, this);
}

void TForm1::Open1Click() {
  if (!ConfirmDiscard()) return;
  if (!OpenDialog1->Execute()) return;
  OpenCharacterFile(OpenDialog1->FileName());
}

// Open's reading, for the chooser, recent files, the command line and drops.
bool TForm1::OpenCharacterFile(const QString& name) {
  const QString previousName = CurrentFileName, previousSaveName = SaveDialog1->FileName();
  const int previousType = SaveDialog1->FilterIndex();
  const QString previousExt = SaveDialog1->DefaultExt();
  OpenDialog1->SetFileName(name);
  CurrentFileName = name;
  SaveDialog1->SetFileName(name);
  ResetSaveType();
  // A plain save after a failed open writes to the chosen name only when
  // no file is there; a file that exists but could not be read or was
  // refused is never overwritten that way: the file state goes back to
  // what it was.
  // A link that leads nowhere or loops is a name that is there, too.
  const bool nameTaken = os::NameExists(LocalPath(name));
  auto keepOldNames = [&] {
    if (!nameTaken) return;
    CurrentFileName = previousName;
    SaveDialog1->SetFileName(previousSaveName);
    SaveDialog1->SetFilterIndex(previousType);
    SaveDialog1->SetDefaultExt(previousExt);
  };

  // Only a regular file of sane size is read; a pipe or a device never
  // blocks the window. A missing file gets the plain message; one that is
  // there but refused is named with the reason.
  os::TFileStamp stamp;
  const Result<std::string> bytes = ReadCharacterFileBytes(LocalPath(name), &stamp);
  if (!bytes) {
    keepOldNames();
    if (nameTaken)
      ui::ShowMessage(kOpenFailed + QStringLiteral("\n") + name + QStringLiteral("\n") +
                          QString::fromStdString(bytes.error().text),
                      this);
    else
      ui::ShowMessage(kOpenFailed, this);
    return false;
  }

  WindowProgress progress(PasswordDlg(), QStringLiteral("読みこんでいます"));
  const Result<editor::TOpened> read = Session->Open(*bytes, *Image1, &progress);
  if (!read) {
    keepOldNames();
    ui::ShowMessageUtf8(read.error().text, this);
    return false;
  }
  Image1->CancelPictureLoad();  // a picture chosen for the character before
  ShowStep(read->step);
  NoteFileIdentity(name, *bytes, stamp);
  MarkSaved();
  NoteRecentFile(name);
  if (!read->report.changed.empty()) ui::ShowMessageUtf8(read->report.ChangedMessage(), this);
  if (!read->report.warnings.empty()) ui::ShowMessageUtf8(read->report.WarningMessage(), this);
  return true;
}

