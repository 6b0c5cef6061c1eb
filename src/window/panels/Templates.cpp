// "テンプレートから新規作成...": a ready wrestler of data/templates opened
// as Open reads a file, then made a new, unnamed character, as New leaves
// one (the template file itself is never saved over).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStatusBar>

#include "app/TForm1.h"
#include "editor/Session.h"
#include "io/CharacterFile.h"
#include "platform/Messages.h"

void TForm1::NewFromTemplate1Click() {
  if (!ConfirmDiscard()) return;
  // The chooser starts in the templates' folder and stays where it was left.
  if (TemplateDialog1->FileName().isEmpty() && !TemplateFolder.isEmpty())
    TemplateDialog1->SetFileName(QDir(TemplateFolder).absolutePath() + QLatin1Char('/'));
  if (!TemplateDialog1->Execute()) return;
  OpenTemplate(TemplateDialog1->FileName());
}

bool TForm1::OpenTemplate(const QString& path) {
  const Result<std::string> bytes = ReadCharacterFileBytes(QFile::encodeName(path).toStdString());
  if (!bytes) {
    ui::ShowMessage(QStringLiteral("ファイルのオープンに失敗しました\n") + path + QStringLiteral("\n") +
                        QString::fromStdString(bytes.error().text),
                    this);
    return false;
  }
  const Result<editor::TOpened> read = Session->Open(*bytes, *Image1);
  if (!read) {
    ui::ShowMessageUtf8(read.error().text, this);
    return false;
  }
  ShowStep(read->step);
  RestoreStartState();
  // Unnamed, as after New: a plain save asks for a name.
  CurrentFileName.clear();
  SaveDialog1->SetFileName(QString());
  OpenDialog1->SetFileName(QString());
  ResetSaveType();
  MarkSaved();
  StatusBar1->showMessage(
      QStringLiteral("テンプレート「%1」から新しいキャラクターを作りました").arg(QFileInfo(path).completeBaseName()),
      10000);
  return true;
}
