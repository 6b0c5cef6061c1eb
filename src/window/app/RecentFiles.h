// The last character files opened or saved, newest first, kept across runs
// in the user's configuration folder.
#pragma once

#include <QString>
#include <QStringList>

namespace app {

inline constexpr int kRecentFileLimit = 8;

// `list` with `path` put first: once only, at most kRecentFileLimit names.
QStringList WithRecentFile(QStringList list, const QString& path);

// The stored list, and changes to it (absolute paths).
QStringList RecentFiles();
// Returns the list as stored afterwards; an unchanged list is not written.
QStringList AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

}  // namespace app
