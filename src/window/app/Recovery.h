// Recovery files: the unsaved character of each running editor, kept in the
// user's data folder so that a crash or a kill loses at most the last
// moments of work.
//
// Each editor is one session with its own id (process id and start time):
// "<id>.lock", locked for the whole run, and "<id>.recovery" while the
// character has unsaved changes. A recovery file whose lock nobody holds
// belongs to a session that did not end normally; the next editor to start
// offers it. A recovery file is a header line, the character file's name
// (hex of its local bytes; empty when it had none), then the bytes a save
// would write.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <string_view>

#include "model/Result.h"

namespace os {
class TFileLock;
}

namespace app {

// $XDG_DATA_HOME/montegura/recovery, unless a test set another folder.
QString RecoveryFolder();
// For tests: recovery files go to `folder`; empty for the default.
void SetRecoveryFolder(const QString& folder);

struct TRecovered {
  std::string characterBytes;
  QString fileName;  // empty when the character had no file
};

// One session's recovery file.
class TRecoveryStore {
 public:
  TRecoveryStore();
  // The editor ended normally: the recovery file and the lock go.
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  // Replaces the recovery file atomically; nothing when the bytes are those
  // written last.
  Status Write(std::string_view characterBytes, const QString& fileName);
  void Remove();
  QString FilePath() const;

 private:
  QString id_;
  std::unique_ptr<os::TFileLock> lock_;
  std::string written_;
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

 private:
  QString id_;
  std::unique_ptr<os::TFileLock> lock_;
};

// Ids of recovery files whose session is not running, newest first.
// Locks of ended sessions that left no recovery file are removed.
QStringList OrphanedSessions();

}  // namespace app
