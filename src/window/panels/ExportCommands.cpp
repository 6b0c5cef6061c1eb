// The File menu's commands that take the wrestler to the online table and
// to chat: the CCFOLIA piece and the text sheet on the clipboard, and the
// Udonarium piece as a zip. They read the record as the window shows it
// and change nothing.
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStatusBar>

#include "app/TForm1.h"
#include "io/CcfoliaPiece.h"
#include "io/TablePiece.h"
#include "io/TextStatblock.h"
#include "io/UdonariumPiece.h"
#include "panels/ExportFile.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace {

void ToClipboard(const std::string& utf8) { QGuiApplication::clipboard()->setText(QString::fromStdString(utf8)); }

}  // namespace

void TForm1::CopyCcfolia1Click() {
  ToClipboard(CcfoliaPieceJson(*Wrestler, TechniqueCatalog));
  ui::ShowMessage(QStringLiteral("ココフォリア駒をクリップボードにコピーしました。\nココフォリアの盤面に貼り付けてください。"),
                  this);
}

void TForm1::CopyText1Click() {
  // The memos as shown: the record takes their lines over only on save.
  const TStringList background = Memo1->Lines(), notes = Memo3->Lines();
  ToClipboard(TextStatblock(*Wrestler, TechniqueCatalog, background, notes));
  ui::ShowMessage(QStringLiteral("キャラクターシートをテキストでクリップボードにコピーしました。"), this);
}

// The name proposed is the character file's (else the ring name's) the
// first time for each wrestler; the same wrestler again gets the name
// chosen last, another one never the last one's name.
void TForm1::ExportUdonarium1Click() {
  const QString pieceName = QString::fromStdString(piece::PieceName(*Wrestler));
  const QString wrestler = CurrentFileName + QLatin1Char('\n') + pieceName;
  if (wrestler != udonariumFor_) {
    QString proposed;
    if (CurrentFileName.isEmpty()) {
      QString base = pieceName.trimmed();
      base.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
      const QString last = UdonariumDialog1->FileName();
      const QDir folder = last.isEmpty() ? QDir::current() : QFileInfo(last).dir();
      proposed = folder.filePath(base + QStringLiteral(".zip"));
    }
    // Empty: ChooseExportName proposes the character file's name.
    UdonariumDialog1->SetFileName(proposed);
  }
  const QString name = panels::ChooseExportName(*UdonariumDialog1, CurrentFileName, QStringLiteral(".zip"));
  if (name.isEmpty()) return;
  udonariumFor_ = wrestler;
  if (panels::WriteExportFile(name, UdonariumPieceZip(*Wrestler, TechniqueCatalog, *Image1), this))
    StatusBar1->showMessage(QStringLiteral("ユドナリウム駒を書き出しました: ") + name, panels::kExportNoticeMs);
}
