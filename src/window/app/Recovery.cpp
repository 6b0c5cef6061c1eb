/*
 * Keeps each editor session's unsaved character in a private folder and finds the files left by
 * sessions that never removed them. TRecoveryStore reopens the folder before every Write or Remove
 * and holds "<id>.lock" for its whole life. It skips a write whose bytes equal the last ones
 * written, and marks its old file stale when a write or removal fails. TOrphan takes another
 * session's lock so it can read, discard or move aside that session's file. OrphanedSessions
 * treats an id as orphaned when its lock can be taken.
 */
#include "app/Recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "io/CharacterFile.h"
#include "os/Files.h"
#include "os/PrivateFolder.h"

namespace app {

namespace {

// Both headers have the same length, so Read can start the name line at kHeader.size() for either
// format.
constexpr std::string_view kHeader1 = "MONTEGURA-RECOVERY 1\n";
constexpr std::string_view kHeader = "MONTEGURA-RECOVERY 2\n";
// Beside the recovery files: the damaged ones, kept for salvage.
constexpr const char* kDamagedFolder = "damaged";

// An empty override means the default folder under the user's data location.
QString& FolderOverride() {
  static QString folder;
  return folder;
}

// Goes through Qt's local file-name encoding, so the bytes match what QFile would use for the same
// name.
std::filesystem::path Local(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

std::string NameOf(const QString& id, const char* suffix) {
  return QFile::encodeName(id + QLatin1String(suffix)).toStdString();
}

QString PathOf(const QString& id, const char* suffix) {
  return QDir(RecoveryFolder()).filePath(id + QLatin1String(suffix));
}

// Uses OpenExisting rather than Open, so code that only looks for orphans never creates the
// folder; returns nullptr when it cannot be opened.
std::unique_ptr<os::TPrivateFolder> ExistingFolder() {
  Result<os::TPrivateFolder> folder = os::TPrivateFolder::OpenExisting(Local(RecoveryFolder()));
  if (!folder) return nullptr;
  return std::make_unique<os::TPrivateFolder>(std::move(*folder));
}

// Removes the lock file while it is still held, so nobody takes it between.
void RemoveHeldLock(const os::TPrivateFolder* folder, const QString& id, std::unique_ptr<os::TFileLock>& lock) {
  // The file is removed only while this process holds the lock. A lock that is not held is just
  // dropped, leaving the file of whoever holds it.
  if (folder && lock && lock->Held()) folder->Remove(NameOf(id, ".lock"));
  lock.reset();
}

bool IsHex(const QByteArray& hex) {
  // Odd lengths are rejected because fromHex pairs digits. An empty line passes and decodes to an
  // empty fileName.
  return hex.size() % 2 == 0 &&
         std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The next line of `bytes` from `at` (without its line feed); nullopt when
// no line feed follows.
std::optional<std::string_view> LineAt(std::string_view bytes, std::size_t& at) {
  // Example: for "ab\ncd" from 0 this returns "ab" and moves `at` to 3; the next call gives
  // nullopt because "cd" has no line feed.
  const std::size_t end = bytes.find('\n', at);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = bytes.substr(at, end - at);
  at = end + 1;
  return line;
}

}  // namespace

QString RecoveryFolder() {
  if (!FolderOverride().isEmpty()) return FolderOverride();
  // $XDG_DATA_HOME/montegura (~/.local/share/montegura): the program's
  // name, not its Japanese title.
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/montegura/recovery");
}

void SetRecoveryFolder(const QString& folder) { FolderOverride() = folder; }

// ---- this session ----------------------------------------------------------

TRecoveryStore::TRecoveryStore() {
  // Unique among this process's windows and across a reused process id.
  static int windows = 0;
  // For example "4321-<ms>-1": the pid, the start time in milliseconds and a per-process counter.
  // Errors from Ready are ignored here because Write and Remove call it again and report them.
  id_ = QString::number(QCoreApplication::applicationPid()) + u'-' +
        QString::number(QDateTime::currentMSecsSinceEpoch()) + u'-' + QString::number(++windows);
  (void)Ready();
}

TRecoveryStore::~TRecoveryStore() {
  // A file that cannot be removed is marked stale, so the next editor offers it as older work
  // rather than current work.
  if (folder_ && haveFile_ && !folder_->Remove(NameOf(id_, ".recovery"))) MarkOldFileStale();
  RemoveHeldLock(folder_.get(), id_, lock_);
}

QString TRecoveryStore::FilePath() const { return PathOf(id_, ".recovery"); }

Status TRecoveryStore::Ready() {
  Result<os::TPrivateFolder> folder = os::TPrivateFolder::Open(Local(RecoveryFolder()));
  if (!folder) return folder.error();
  // A folder that differs from the one held means it was replaced. The old file is removed and
  // written_ is cleared, so the next Write writes in full even when the bytes are the same.
  if (!folder_ || !folder_->SameFolder(*folder)) {
    // First use, or the folder was replaced: the session moves to it.
    if (folder_ && haveFile_) folder_->Remove(NameOf(id_, ".recovery"));
    RemoveHeldLock(folder_.get(), id_, lock_);
    folder_ = std::make_unique<os::TPrivateFolder>(std::move(*folder));
    written_.clear();
    haveFile_ = false;
  }
  // Retakes the lock when it was lost or never taken.
  if (!lock_ || !lock_->Held()) lock_ = folder_->Lock(NameOf(id_, ".lock"));
  if (!lock_->Held())
    return FileError(folder_->Path().string() + " に " + NameOf(id_, ".lock") + " を作れません");
  return {};
}

void TRecoveryStore::MarkOldFileStale() {
  if (folder_ && haveFile_) folder_->MarkStale(NameOf(id_, ".recovery"));
  // Clearing written_ makes the next Write with unchanged bytes actually write, which replaces the
  // stale file.
  written_.clear();
}

Status TRecoveryStore::Write(std::string_view characterBytes, const QString& fileName,
                             const std::optional<TFileIdentity>& original) {
  if (Status ready = Ready(); !ready) {
    MarkOldFileStale();
    return ready;
  }
  // Layout: header, hex of the name (empty when there is none), identity text (empty when
  // unknown), then the character bytes.
  std::string bytes(kHeader);
  bytes += QFile::encodeName(fileName).toHex().toStdString();
  bytes += '\n';
  if (original) bytes += original->Text();
  bytes += '\n';
  bytes += characterBytes;
  if (bytes == written_) return {};
  if (const Status saved = folder_->Write(NameOf(id_, ".recovery"), bytes); !saved) {
    MarkOldFileStale();
    return FileError(FilePath().toStdString() + " に書き込めません: " + saved.error().text);
  }
  // written_ and haveFile_ change only after a successful write, so a failure never makes later
  // writes look current.
  written_ = std::move(bytes);
  haveFile_ = true;
  return {};
}

Status TRecoveryStore::Remove() {
  if (Status ready = Ready(); !ready) {
    MarkOldFileStale();
    return ready;
  }
  if (!haveFile_) return {};
  if (!folder_->Remove(NameOf(id_, ".recovery"))) {
    // errno is saved first because MarkOldFileStale performs more file operations that may
    // overwrite it.
    const int err = errno;
    MarkOldFileStale();
    return FileError(FilePath().toStdString() + " を消せません: " + std::strerror(err));
  }
  written_.clear();
  haveFile_ = false;
  return {};
}

// ---- sessions that ended abnormally ----------------------------------------

TOrphan::TOrphan(QString id) : id_(std::move(id)), folder_(ExistingFolder()) {
  // The lock is held only when no running session, and no other TOrphan, holds it.
  if (folder_) lock_ = folder_->Lock(NameOf(id_, ".lock"));
}

TOrphan::~TOrphan() = default;

// The file is checked too, because its session may have removed it before the lock was taken.
bool TOrphan::Claimed() const { return lock_ && lock_->Held() && folder_->Exists(NameOf(id_, ".recovery")); }

QString TOrphan::FilePath() const { return PathOf(id_, ".recovery"); }

Result<TRecovered> TOrphan::Read() const {
  if (!folder_) return FileError("復元用のフォルダーを使えません");
  const std::string name = NameOf(id_, ".recovery");
  os::TFileStamp stamp;
  // The limit allows the largest character file plus 64 KiB for the header lines.
  Result<std::string> read = folder_->Read(name, kMaxCharacterFileBytes + 64 * 1024, &stamp);
  if (!read) return read.error();
  const std::string_view bytes = *read;
  const TError damaged = FormatError("復元用のファイルが壊れています。");
  const bool first = bytes.substr(0, kHeader1.size()) == kHeader1;
  if (!first && bytes.substr(0, kHeader.size()) != kHeader) return damaged;
  std::size_t at = kHeader.size();
  const auto hexLine = LineAt(bytes, at);
  if (!hexLine) return damaged;
  const QByteArray hex = QByteArray::fromStdString(std::string(*hexLine));
  if (!IsHex(hex)) return damaged;
  TRecovered recovered;
  recovered.fileName = QFile::decodeName(QByteArray::fromHex(hex));
  // Files of the first format have no identity line, so the character bytes start right after the
  // name.
  if (!first) {
    const auto identity = LineAt(bytes, at);
    if (!identity) return damaged;
    // An empty line means the identity was unknown. A line that does not parse counts as damage.
    if (!identity->empty()) {
      recovered.original = TFileIdentity::FromText(*identity);
      if (!recovered.original) return damaged;
    }
  }
  recovered.characterBytes = std::string(bytes.substr(at));
  for (const auto& f : folder_->Files(".recovery"))
    if (f.name == name) recovered.stale = f.stale;
  // The stamp is in nanoseconds and is divided down to milliseconds for QDateTime.
  recovered.written = QDateTime::fromMSecsSinceEpoch(stamp.modifiedNs / 1'000'000);
  return recovered;
}

void TOrphan::Discard() {
  if (folder_) folder_->Remove(NameOf(id_, ".recovery"));
  RemoveHeldLock(folder_.get(), id_, lock_);
}

Result<QString> TOrphan::MoveAside() {
  if (!folder_) return FileError("復元用のフォルダーを使えません");
  const Result<std::filesystem::path> moved = folder_->MoveInto(kDamagedFolder, NameOf(id_, ".recovery"));
  if (!moved) return moved.error();
  // The lock is removed only after a successful move, so a failure leaves the file claimed.
  RemoveHeldLock(folder_.get(), id_, lock_);
  return QFile::decodeName(QByteArray::fromStdString(moved->string()));
}

QStringList OrphanedSessions() {
  const std::unique_ptr<os::TPrivateFolder> folder = ExistingFolder();
  if (!folder) return {};
  QStringList ids;
  // Newest first: the work lost last is the one most likely wanted.
  for (const auto& f : folder->Files(".recovery")) {
    // sizeof counts the terminating NUL, hence the -1. For example, "4321-5-1.recovery" gives the
    // id "4321-5-1".
    const QString id = QFile::decodeName(QByteArray::fromStdString(f.name)).chopped(int(sizeof ".recovery" - 1));
    // Being able to take the lock means no live session holds it. This temporary lock is released
    // at the end of the statement, so TOrphan must lock it again.
    if (folder->Lock(NameOf(id, ".lock"))->Held()) ids << id;
  }
  for (const auto& f : folder->Files(".lock")) {
    const QString id = QFile::decodeName(QByteArray::fromStdString(f.name)).chopped(int(sizeof ".lock" - 1));
    if (folder->Exists(NameOf(id, ".recovery"))) continue;
    std::unique_ptr<os::TFileLock> lock = folder->Lock(f.name);
    // Existence is checked again once the lock is held, since the session may have written its
    // file between the check and the lock.
    if (lock->Held() && !folder->Exists(NameOf(id, ".recovery"))) RemoveHeldLock(folder.get(), id, lock);
  }
  return ids;
}

}  // namespace app
