/*
 * Builds the list of folders to search for shipped data. It returns the path in the first folder
 * where the name exists in any form. Existence is tested with lstat, so a broken link still ends
 * the search there.
 */
#include "app/DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>

#ifndef MONTEGURA_DATA_INSTALL_DIR
#define MONTEGURA_DATA_INSTALL_DIR ""
#endif

namespace app {

QStringList DataFolders() {
  QStringList folders{QDir::currentPath()};
  const QString exeDir = QCoreApplication::applicationDirPath();
  if (!exeDir.isEmpty()) {
    folders << exeDir << QDir(exeDir).filePath(QStringLiteral("data"))
            << QDir::cleanPath(QDir(exeDir).filePath(QStringLiteral("../share/montegura")));
  }
  const QString installed = QString::fromUtf8(MONTEGURA_DATA_INSTALL_DIR);
  if (!installed.isEmpty()) folders << installed;
  // Keeps the first occurrence, so the search order stays as built even when the current folder is
  // also the program's folder.
  folders.removeDuplicates();
  return folders;
}

bool NameIsAbsent(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return false;
  // Any other lstat failure, such as EACCES, counts as present.
  return errno == ENOENT || errno == ENOTDIR;
}

QString FindDataFile(const QString& name) {
  for (const QString& folder : DataFolders()) {
    const QString path = QFileInfo(QDir(folder), name).filePath();
    if (!NameIsAbsent(path)) return path;
  }
  return {};
}

}  // namespace app
