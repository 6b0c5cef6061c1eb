/*
 * Proposes export file names and writes export bytes through SaveFileSafely, telling the user of
 * any failure or warning in a message box.
 */
#include "panels/ExportFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "io/SafeSave.h"
#include "platform/Messages.h"

namespace panels {

QString ChooseExportName(ui::TFileChooser& dialog, const QString& characterFile, const QString& extension) {
  // A name is proposed only while the chooser has none and a character file exists: /a/hero.rsp
  // with ".zip" gives /a/hero.zip.
  if (dialog.FileName().isEmpty() && !characterFile.isEmpty()) {
    const QFileInfo character(characterFile);
    dialog.SetFileName(character.dir().filePath(character.completeBaseName() + extension));
  }
  if (!dialog.Execute()) return {};
  QString name = dialog.FileName();
  // Case-insensitive, so "piece.ZIP" is kept as typed; the name is stored back so the next export
  // proposes it.
  if (!name.endsWith(extension, Qt::CaseInsensitive)) name += extension;
  dialog.SetFileName(name);
  return name;
}

bool WriteExportFile(const QString& name, const Result<std::string>& bytes, QWidget* parent) {
  // Bytes that could not be built are reported as a failed save.
  const Result<TSaveReport> saved =
      !bytes ? Result<TSaveReport>(bytes.error())
             : SaveFileSafely(std::filesystem::path(QFile::encodeName(name).toStdString()), *bytes);
  if (!saved) {
    ui::ShowMessage(QStringLiteral("ファイルの保存に失敗しました\n") + name + QStringLiteral("\n") +
                        QString::fromStdString(saved.error().text),
                    parent);
    return false;
  }
  // A successful save may still carry a warning; it is shown, and true is still returned.
  if (!saved->warning.empty())
    ui::ShowMessage(name + QStringLiteral("\n") + QString::fromStdString(saved->warning), parent);
  return true;
}

}  // namespace panels
