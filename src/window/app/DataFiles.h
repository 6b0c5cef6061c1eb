// Where the editor finds the files shipped beside it (catalogs, manual).
#pragma once

#include <QString>
#include <QStringList>

namespace app {

// In search order: the current folder, the program's folder, its data/
// subfolder (a build tree), ../share/montegura (an install), and the
// configured install folder.
QStringList DataFolders();

// The path of `name` in the first of DataFolders() where that name exists,
// or empty. Any entry counts, usable or not (a broken link, a folder, a
// file without read permission): the reader reports it rather than the
// search silently taking a file from another folder.
QString FindDataFile(const QString& name);

// True when nothing, not even a broken link, is called `path`.
bool NameIsAbsent(const QString& path);

}  // namespace app
