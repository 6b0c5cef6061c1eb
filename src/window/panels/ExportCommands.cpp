// The File menu's commands that take the wrestler to the online table and
// to chat: the CCFOLIA piece and the text sheet on the clipboard, and the
// Udonarium piece as a zip. They read the record as the window shows it
// and change nothing.
#include <QClipboard>
#include <QGuiApplication>

#include "app/TForm1.h"
#include "io/CcfoliaPiece.h"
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

void TForm1::ExportUdonarium1Click() {
  const QString name = panels::ChooseExportName(*UdonariumDialog1, CurrentFileName, QStringLiteral(".zip"));
  if (name.isEmpty()) return;
  panels::WriteExportFile(name, UdonariumPieceZip(*Wrestler, TechniqueCatalog, *Image1), this);
}
