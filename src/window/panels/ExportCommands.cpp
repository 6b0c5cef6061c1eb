// The File menu's commands that take the wrestler to the online table and
// to chat: the CCFOLIA piece and the text sheet on the clipboard, and the
// Udonarium piece as a zip. They read the record as the window shows it
// and change nothing.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <filesystem>

#include "app/TForm1.h"
#include "io/CcfoliaPiece.h"
#include "io/SafeSave.h"
#include "io/TextStatblock.h"
#include "io/UdonariumPiece.h"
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

void TForm1::ExportUdonarium1Click() {
  if (UdonariumDialog1->FileName().isEmpty() && !CurrentFileName.isEmpty()) {
    const QFileInfo character(CurrentFileName);
    UdonariumDialog1->SetFileName(character.dir().filePath(character.completeBaseName() + QStringLiteral(".zip")));
  }
  if (!UdonariumDialog1->Execute()) return;
  // Never a zip under a character file's name: the name always ends in .zip.
  QString name = UdonariumDialog1->FileName();
  if (!name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) name += QStringLiteral(".zip");
  UdonariumDialog1->SetFileName(name);

  const Result<std::string> zip = UdonariumPieceZip(*Wrestler, TechniqueCatalog, *Image1);
  const TSaveResult saved =
      !zip ? TSaveResult{false, zip.error().text}
           : SaveFileSafely(std::filesystem::path(QFile::encodeName(name).toStdString()), *zip);
  if (!saved.ok)
    ui::ShowMessage(QStringLiteral("ファイルの保存に失敗しました\n") + name + QStringLiteral("\n") +
                        QString::fromStdString(saved.error),
                    this);
}
