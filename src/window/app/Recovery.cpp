#include "app/Recovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "io/CharacterFile.h"
#include "os/Files.h"

namespace app {

namespace {

constexpr std::string_view kHeader = "MONTEGURA-RECOVERY 1\n";

QString& FolderOverride() {
  static QString folder;
  return folder;
}

std::filesystem::path Local(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

QString PathOf(const QString& id, const char* suffix) {
  return QDir(RecoveryFolder()).filePath(id + QLatin1String(suffix));
}

// Removes the lock file while it is still held, so nobody takes it between.
void RemoveHeldLock(const QString& id, std::unique_ptr<os::TFileLock>& lock) {
  if (lock && lock->Held()) QFile::remove(PathOf(id, ".lock"));
  lock.reset();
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
  id_ = QString::number(QCoreApplication::applicationPid()) + u'-' +
        QString::number(QDateTime::currentMSecsSinceEpoch()) + u'-' + QString::number(++windows);
  // The user's characters: for the user alone.
  if (QDir().mkpath(RecoveryFolder()))
    QFile::setPermissions(RecoveryFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  lock_ = std::make_unique<os::TFileLock>(Local(PathOf(id_, ".lock")));
}

TRecoveryStore::~TRecoveryStore() {
  Remove();
  RemoveHeldLock(id_, lock_);
}

QString TRecoveryStore::FilePath() const { return PathOf(id_, ".recovery"); }

Status TRecoveryStore::Write(std::string_view characterBytes, const QString& fileName) {
  if (!lock_->Held()) return FileError("復元用のファイルを置くフォルダーを使えません");
  std::string bytes(kHeader);
  bytes += QFile::encodeName(fileName).toHex().toStdString();
  bytes += '\n';
  bytes += characterBytes;
  if (bytes == written_) return {};
  const Result<os::TSaveReport> saved = os::ReplaceFile(Local(FilePath()), bytes);
  if (!saved) return saved.error();
  written_ = std::move(bytes);
  return {};
}

void TRecoveryStore::Remove() {
  if (written_.empty()) return;
  QFile::remove(FilePath());
  written_.clear();
}

// ---- sessions that ended abnormally ----------------------------------------

TOrphan::TOrphan(QString id)
    : id_(std::move(id)), lock_(std::make_unique<os::TFileLock>(Local(PathOf(id_, ".lock")))) {}

TOrphan::~TOrphan() = default;

bool TOrphan::Claimed() const { return lock_->Held() && QFileInfo::exists(FilePath()); }

QString TOrphan::FilePath() const { return PathOf(id_, ".recovery"); }

Result<TRecovered> TOrphan::Read() const {
  Result<std::string> read = os::ReadRegularFile(Local(FilePath()), kMaxCharacterFileBytes + 64 * 1024);
  if (!read) return read.error();
  const std::string& bytes = *read;
  const TError damaged = FormatError("復元用のファイルが壊れています。");
  if (bytes.compare(0, kHeader.size(), kHeader) != 0) return damaged;
  const std::size_t nameEnd = bytes.find('\n', kHeader.size());
  if (nameEnd == std::string::npos) return damaged;
  const QByteArray hex = QByteArray::fromStdString(bytes.substr(kHeader.size(), nameEnd - kHeader.size()));
  const bool isHex = std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  if (!isHex || hex.size() % 2 != 0) return damaged;
  return TRecovered{bytes.substr(nameEnd + 1), QFile::decodeName(QByteArray::fromHex(hex))};
}

void TOrphan::Discard() {
  QFile::remove(FilePath());
  RemoveHeldLock(id_, lock_);
}

QStringList OrphanedSessions() {
  QDir folder(RecoveryFolder());
  QStringList ids;
  // Newest first: the work lost last is the one most likely wanted.
  for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.recovery")}, QDir::Files, QDir::Time)) {
    const QString id = f.completeBaseName();
    if (os::TFileLock(Local(PathOf(id, ".lock"))).Held()) ids << id;
  }
  for (const QFileInfo& f : folder.entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
    const QString id = f.completeBaseName();
    if (QFileInfo::exists(PathOf(id, ".recovery"))) continue;
    auto lock = std::make_unique<os::TFileLock>(Local(f.filePath()));
    if (lock->Held() && !QFileInfo::exists(PathOf(id, ".recovery"))) RemoveHeldLock(id, lock);
  }
  return ids;
}

}  // namespace app
