// Recent files: the stored list and the file menu's "最近使ったファイル".
#include "app/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/TForm1.h"
#include "platform/Messages.h"

namespace app {
namespace {

const QString kRecentKey = QStringLiteral("RecentFiles");

// An INI file under the user's configuration folder ($XDG_CONFIG_HOME).
QSettings Settings() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("montegura"),
                   QStringLiteral("montegura"));
}

QString Absolute(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

void Store(const QStringList& list) {
  QSettings settings = Settings();
  settings.setValue(kRecentKey, list);
  settings.sync();
}

}  // namespace

QStringList WithRecentFile(QStringList list, const QString& path) {
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kRecentFileLimit) list.removeLast();
  return list;
}

QStringList RecentFiles() {
  QStringList list = Settings().value(kRecentKey).toStringList();
  list.removeAll(QString());
  list.removeDuplicates();
  while (list.size() > kRecentFileLimit) list.removeLast();
  return list;
}

// Opening the newest file again changes nothing: no write (each write
// syncs the file to disk).
QStringList AddRecentFile(const QString& path) {
  const QStringList before = RecentFiles();
  QStringList after = WithRecentFile(before, Absolute(path));
  if (after != before) Store(after);
  return after;
}

void RemoveRecentFile(const QString& path) {
  QStringList list = RecentFiles();
  list.removeAll(path);
  Store(list);
}

}  // namespace app

// Placed above Exit; filled from the stored list now and each time it opens
// (another running editor may have changed the list).
void TForm1::BuildRecentFilesMenu() {
  RecentMenu1 = new QMenu(QStringLiteral("最近使ったファイル"), File1);
  RecentMenu1->setObjectName(QStringLiteral("RecentMenu1"));
  File1->insertMenu(Exit1, RecentMenu1);
  File1->insertSeparator(Exit1);
  connect(RecentMenu1, &QMenu::aboutToShow, this, [this] { ShowRecentFiles(); });
  ShowRecentFiles();
}

void TForm1::ShowRecentFiles() { ShowRecentFiles(app::RecentFiles()); }

void TForm1::ShowRecentFiles(const QStringList& files) {
  if (recentShown_ && *recentShown_ == files) return;
  recentShown_ = files;
  // The entry being chosen may be running: old entries go later.
  for (QAction* old : RecentMenu1->actions()) {
    RecentMenu1->removeAction(old);
    old->deleteLater();
  }
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(u'&', QStringLiteral("&&"));
    QAction* entry = RecentMenu1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    entry->setObjectName(QStringLiteral("RecentFile%1").arg(i + 1));
    ui::ConnectCommand(entry, this, [this, path] { OpenRecentFile(path); });
  }
  RecentMenu1->menuAction()->setEnabled(!files.isEmpty());
}

void TForm1::NoteRecentFile(const QString& path) { ShowRecentFiles(app::AddRecentFile(path)); }

// A file gone since is dropped from the list, before any question about
// the character at hand: there is nothing to open.
void TForm1::OpenRecentFile(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    app::RemoveRecentFile(path);
    ShowRecentFiles();
    ui::ShowMessage(QStringLiteral("ファイルが見つかりません。最近使ったファイルから外しました\n") + path, this);
    return;
  }
  if (!ConfirmDiscard()) return;
  OpenCharacterFile(path);
}
