// Recovery files: the unsaved character of each running editor, kept in the
// user's data folder so that a crash or a kill loses at most the last
// moments of work.
//
// Each editor is one session with its own id (process id and start time):
// "<id>.lock", locked for the whole run, and "<id>.recovery" while the
// character has unsaved changes. A recovery file whose lock nobody holds
// belongs to a session that did not end normally; the next editor to start
// offers it. A recovery file is a header line, the character file's name
// (hex of its local bytes; empty when it had none), the identity of that
// file as the editor last read or wrote it (empty when unknown), then the
// bytes a save would write. Files of the first format (no identity line)
// are still read.
//
// The folder is the user's alone (os/PrivateFolder.h): 0700, files 0600,
// never reached through a link. A recovery file that could not be brought
// up to date is marked (read-only), and is offered as the older work it is.
// A damaged one is moved into "damaged" beside it, never offered again.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io/FileIdentity.h"
#include "model/Result.h"

namespace os {
class TFileLock;
class TPrivateFolder;
}  // namespace os

namespace app {

// $XDG_DATA_HOME/montegura/recovery, unless a test set another folder.
QString RecoveryFolder();
// For tests: recovery files go to `folder`; empty for the default.
void SetRecoveryFolder(const QString& folder);

struct TRecovered {
  std::string characterBytes;
  QString fileName;  // empty when the character had no file
  // The file as the editor had it; none when it was not known (or the
  // recovery file is of the first format).
  std::optional<TFileIdentity> original;
  // The editor could not bring the file up to date before it ended: it
  // holds the work as of `written`, not the last changes.
  bool stale = false;
  QDateTime written;
};

// One session's recovery file.
class TRecoveryStore {
 public:
  // Opens (makes) the folder; Write and Remove say when it cannot be used.
  TRecoveryStore();
  // The editor ended normally: the recovery file and the lock go.
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  // Replaces the recovery file atomically; nothing when the bytes are those
  // written last. The error says why autosave cannot write; the file
  // written before (if any) is then marked as not up to date.
  Status Write(std::string_view characterBytes, const QString& fileName, const std::optional<TFileIdentity>& original);
  // Nothing is unsaved: the recovery file goes. The error says why the
  // folder cannot be used (or the file not removed; it is then marked).
  Status Remove();
  QString FilePath() const;

 private:
  // The folder opened again (it may have been fixed, replaced or broken
  // since) and this session's lock held in it.
  Status Ready();
  void MarkOldFileStale();

  QString id_;
  std::unique_ptr<os::TPrivateFolder> folder_;
  std::unique_ptr<os::TFileLock> lock_;
  std::string written_;   // what the recovery file holds when it is current
  bool haveFile_ = false;  // a recovery file of this session is in folder_
};

// A recovery file of a session that ended abnormally, locked for as long as
// this object lives so that no other editor offers it at the same time.
class TOrphan {
 public:
  explicit TOrphan(QString id);
  ~TOrphan();
  bool Claimed() const;
  QString FilePath() const;
  // The character in it; a damaged file is a Format error.
  Result<TRecovered> Read() const;
  // Removes the recovery file and its lock.
  void Discard();
  // Moves the recovery file into the "damaged" folder beside it (kept, not
  // offered again) and removes the lock; where it went.
  Result<QString> MoveAside();

 private:
  QString id_;
  std::unique_ptr<os::TPrivateFolder> folder_;
  std::unique_ptr<os::TFileLock> lock_;
};

// Ids of recovery files whose session is not running, newest first.
// Locks of ended sessions that left no recovery file are removed.
QStringList OrphanedSessions();

}  // namespace app
