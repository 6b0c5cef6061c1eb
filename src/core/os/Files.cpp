#include "os/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#define MONTEGURA_POSIX 1
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "os/Posix.h"
#endif

namespace fs = std::filesystem;

namespace os {

std::string SystemErrorText(int err) {
  switch (err) {
    case ENOENT: return "ファイルがありません";
    case EACCES:
    case EPERM: return "読み取りが許可されていません";
    case EISDIR: return "フォルダです";
    case ELOOP: return "シンボリックリンクが循環しています";
    case ENOTDIR: return "途中のフォルダがありません";
    case EIO: return "読み込み中にエラーが起きました";
    case ENXIO:
    case ENODEV: return "通常のファイルではありません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ENOMEM: return "メモリが足りません";
    default: return "読めません (エラー番号 " + std::to_string(err) + ")";
  }
}

std::string TooLargeText(std::uintmax_t maxBytes) {
  std::string digits = std::to_string(maxBytes), grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return std::to_string(maxBytes / (1024 * 1024)) + " MiB (" + grouped + " バイト) を超えているため読み込みません";
}

namespace {

TError Failure(const char* step, int err) { return FileError(std::string(step) + ": " + std::strerror(err)); }

}  // namespace

#ifdef MONTEGURA_POSIX

namespace posix {

const char* FileTypeText(mode_t mode) {
  if (S_ISFIFO(mode)) return "名前付きパイプ";
  if (S_ISSOCK(mode)) return "ソケット";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイス";
  return "特殊ファイル";
}

TFileStamp StampOf(const struct stat& st) {
  return {static_cast<std::uintmax_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool WriteAll(int fd, std::string_view bytes) {
  // A file larger than the process may write would raise SIGXFSZ.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  off_t offset = 0;
  bool ok = true;
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  const int err = errno;
  ::sigaction(SIGXFSZ, &previous, nullptr);
  errno = err;
  return ok;
}

std::string RandomSuffix() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 rng(std::random_device{}());
  std::string s(6, 'X');
  for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
  return s;
}

Result<std::string> ReadOpenFile(int fd, std::uintmax_t maxBytes, TFileStamp* stamp) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return FileError(SystemErrorText(errno));
  if (S_ISDIR(st.st_mode)) return FileError(SystemErrorText(EISDIR));
  if (!S_ISREG(st.st_mode)) return FileError(std::string("通常のファイルではありません (") + FileTypeText(st.st_mode) + ")");
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return FileError(TooLargeText(maxBytes));
  if (stamp) *stamp = StampOf(st);
  // One read of the announced size; files whose size the system does not
  // know in advance (under /proc) grow the buffer up to the limit.
  std::string bytes;
  std::size_t capacity = std::max<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 64 * 1024);
  std::size_t total = 0;
  bytes.resize(std::min<std::size_t>(capacity, maxBytes + 1));
  for (;;) {
    if (total == bytes.size()) {
      if (total > maxBytes) return FileError(TooLargeText(maxBytes));
      bytes.resize(std::min<std::size_t>(total * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + total, bytes.size() - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileError(SystemErrorText(EIO));
    }
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
  }
  if (total > maxBytes) return FileError(TooLargeText(maxBytes));
  bytes.resize(total);
  // The text may be kept as it is: give back the room a small or
  // unannounced file did not use.
  if (bytes.capacity() - total > total / 8 + 4096) bytes.shrink_to_fit();
  return bytes;
}

}  // namespace posix

using posix::Fd;
using posix::FileTypeText;
using posix::StampOf;
using posix::WriteAll;
using posix::RandomSuffix;

namespace {

TError NotAFileToReplace(mode_t mode) {
  return FileError(std::string("通常のファイルではないため保存しません (") + FileTypeText(mode) + ")");
}

}  // namespace

Result<std::string> ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes, TFileStamp* stamp) {
#ifdef __EMSCRIPTEN__
  // Under node (NODERAWFS) an open cannot be non-blocking: a named pipe
  // without a writer would hang it. Refuse a readable one before opening,
  // with the words the open and the read below would give.
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && S_ISFIFO(before.st_mode) && ::access(path.c_str(), R_OK) == 0)
    return FileError(std::string("通常のファイルではありません (") + FileTypeText(before.st_mode) + ")");
#endif
  // Non-blocking, so that a named pipe without a writer cannot hang the open.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int err = errno;
    std::error_code ec;
    if (err == ENOENT && fs::is_symlink(path, ec)) return FileError("リンク先のファイルがありません");
    return FileError(SystemErrorText(err));
  }
  return posix::ReadOpenFile(fd.get(), maxBytes, stamp);
}

bool NameExists(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

namespace {

// The mode a new file gets from the process's umask.
mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Temporary names are ".<target name>.XXXXXX", as mkstemp makes them.
std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// A temporary file of this target that a saving process holds is locked;
// one whose process ended is not, and goes. Only our own files are touched.
void RemoveStaleTemps(const fs::path& folder, const fs::path& target) {
  const std::string prefix = TempPrefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    const fs::path path = folder / name;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

bool CannotWriteFolder(int err) { return err == EACCES || err == EPERM; }

// Takes the disk room for `size` bytes of the open file without changing
// what it holds: 0, or the system's reason. Where the filesystem has no
// reservation of its own, the C library writes the missing blocks, which
// may grow the file; a failure cuts it back to `oldSize`.
int ReserveRoom(int fd, std::uintmax_t size, off_t oldSize) {
  if (size == 0) return 0;
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) return EFBIG;
#if defined(FALLOC_FL_KEEP_SIZE) && !defined(__EMSCRIPTEN__)  // emscripten declares fallocate but has none
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
#endif
  const int err = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  if (err != 0) (void)::ftruncate(fd, oldSize);
  return err;
}

// The file itself, written over in place, cut to the new length and flushed:
// for a folder the user cannot write to. The room is reserved first, so a
// full disk refuses before a byte changes; after that no copy survives a
// failure (a failing disk), and the message says so.
Result<TSaveReport> RewriteInPlace(const fs::path& target, std::string_view bytes, const TError& folderError) {
  Fd fd(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return folderError;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return folderError;
  if (!S_ISREG(st.st_mode)) return NotAFileToReplace(st.st_mode);
  const char* const kTried = "フォルダーに書き込めないため、ファイルをその場で書き換えようとしましたが";
  if (const int err = ReserveRoom(fd.get(), bytes.size(), st.st_size); err != 0) {
    TError e = Failure("書き込む場所を確保できません", err);
    e.text = std::string(kTried) + "、書き込む前にやめました。ファイルは元のままです: " + e.text;
    return e;
  }
  auto fail = [kTried](const char* step, int err) {
    TError e = Failure(step, err);
    e.text = std::string(kTried) + "失敗しました。ファイルは壊れている可能性があります: " + e.text;
    return e;
  };
  if (!WriteAll(fd.get(), bytes)) return fail("書き込みに失敗しました", errno);
  if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) return fail("書き込みに失敗しました", errno);
  if (::fsync(fd.get()) != 0) return fail("ディスクへの書き出しに失敗しました", errno);
  TSaveReport report;
  if (::fstat(fd.get(), &st) == 0) report.stamp = StampOf(st);
  if (fd.Close() != 0) return fail("ファイルを閉じられません", errno);
  return report;
}

// Flushes the folder so that the new name is on the disk too.
std::string SyncFolder(const fs::path& folder) {
  const char* const kNotYet = "ファイルは書き込みましたが、まだディスクに記録されていない可能性があります: ";
  Fd dfd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.get() < 0) return kNotYet + Failure("フォルダーを開けません", errno).text;
  if (::fsync(dfd.get()) != 0) return kNotYet + Failure("フォルダーの書き出しに失敗しました", errno).text;
  return {};
}

// An unnamed file in `folder` (-1 with errno when the filesystem or the
// system has none).
int OpenUnnamed(const fs::path& folder) {
#ifdef O_TMPFILE
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives the unnamed file `fd` a temporary name in `folder`.
bool LinkUnnamed(int fd, const fs::path& folder, const fs::path& target, std::string& tempPath) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = (folder / (TempPrefix(target) + RandomSuffix())).string();
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
#ifdef AT_EMPTY_PATH
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, tempPath.c_str(), AT_EMPTY_PATH) == 0) return true;
#endif
    if (errno != EEXIST) return false;
  }
  return false;
}

}  // namespace

Status CheckReplaceable(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    // A free name (or a link to one) is written; other refusals are the
    // writing steps' to report, with the step.
    if (errno == ELOOP) return FileError(SystemErrorText(ELOOP));
    return {};
  }
  if (S_ISDIR(st.st_mode)) return Failure("フォルダーには保存できません", EISDIR);
  if (!S_ISREG(st.st_mode)) return NotAFileToReplace(st.st_mode);
  return {};
}

Result<TSaveReport> ReplaceFile(const fs::path& targetIn, std::string_view bytes) {
  if (Status replaceable = CheckReplaceable(targetIn); !replaceable) return replaceable.error();
  // A link is followed to its file, also one that is not there yet: the
  // link stays and names the file written.
  fs::path target = targetIn;
  std::error_code ec;
  for (int hops = 0; hops < 40 && fs::is_symlink(target, ec); ++hops) {
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Failure("フォルダーには保存できません", EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return NotAFileToReplace(old.st_mode);
  // A file nobody may write (0444) is read-only even to root, who could.
  const bool readOnly = exists && ((old.st_mode & 0222) == 0 ||
                                   (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS));
  const TError readOnlyError =
      FileError("読み取り専用のファイルのため上書きしません。「名前を付けて保存」で別のファイルに保存できます");

  RemoveStaleTemps(folder, target);
  std::string tempPath;
  bool unnamed = true;
  int rawFd = OpenUnnamed(folder);
  if (rawFd < 0 && !CannotWriteFolder(errno) && errno != EROFS) {
    unnamed = false;
    std::string name = (folder / (TempPrefix(target) + "XXXXXX")).string();
    std::vector<char> temp(name.begin(), name.end());
    temp.push_back('\0');
    rawFd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (rawFd >= 0) tempPath = temp.data();
  }
  if (rawFd < 0) {
    const TError error = Failure("一時ファイルを作れません", errno);
    if (exists && !readOnly && CannotWriteFolder(errno)) return RewriteInPlace(target, bytes, error);
    return error;
  }
  Fd fd(rawFd);
  if (readOnly) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    return readOnlyError;
  }
  // Held until the rename: a later save sees the name as ours and leaves it.
  ::flock(fd.get(), LOCK_EX);
  auto fail = [&](const char* step, int err) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    return Failure(step, err);
  };
  if (!WriteAll(fd.get(), bytes)) return fail("書き込みに失敗しました", errno);
  if (::fchmod(fd.get(), exists ? (old.st_mode & 07777) : DefaultMode()) != 0) return fail("属性を設定できません", errno);
  if (::fsync(fd.get()) != 0) return fail("ディスクへの書き出しに失敗しました", errno);
  if (unnamed && !LinkUnnamed(fd.get(), folder, target, tempPath)) {
    const int err = errno;
    tempPath.clear();
    return fail("一時ファイルを作れません", err);
  }
  // Whatever took the name while the bytes were written is looked at once
  // more: a pipe or a device is never renamed over.
  if (Status replaceable = CheckReplaceable(target); !replaceable) {
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    return replaceable.error();
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail("ファイルを置き換えられません", errno);
  TSaveReport report;
  struct stat written {};
  if (::fstat(fd.get(), &written) == 0) report.stamp = StampOf(written);
  // After fsync, closing has nothing left to report.
  fd.Close();
  report.warning = SyncFolder(folder);
  return report;
}

TFileLock::TFileLock(const fs::path& path) {
  // Another process may remove a free lock file between our open and our
  // lock; a lock on a file no longer under that name is no lock, so try again.
  for (int attempt = 0; attempt < 10; ++attempt) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) break;
    struct stat held {}, named {};
    if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino)
      return;
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

TFileLock::TFileLock(int folderFd, const std::string& name) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    Fd fd(::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    struct stat held {}, named {};
    if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()) return;
    // 0600 whatever the umask made of it.
    if ((held.st_mode & 07777) != 0600) ::fchmod(fd.get(), 0600);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return;
    if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      fd_ = fd.Release();
      return;
    }
  }
}

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

#else  // the standard library alone: no blocking or flush control

Result<std::string> ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes, TFileStamp* stamp) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec) return FileError(SystemErrorText(ec.value()));
  if (fs::is_directory(st)) return FileError(SystemErrorText(EISDIR));
  if (!fs::is_regular_file(st)) return FileError("通常のファイルではありません (特殊ファイル)");
  if (fs::file_size(path, ec) > maxBytes) return FileError(TooLargeText(maxBytes));
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileError(SystemErrorText(ENOENT));
  std::string bytes(maxBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return FileError(SystemErrorText(EIO));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > maxBytes) return FileError(TooLargeText(maxBytes));
  if (stamp) {
    stamp->size = bytes.size();
    stamp->modifiedNs = static_cast<std::int64_t>(fs::last_write_time(path, ec).time_since_epoch().count());
  }
  return bytes;
}

bool NameExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

Status CheckReplaceable(const fs::path& target) {
  std::error_code ec;
  const fs::file_status st = fs::status(target, ec);
  if (fs::is_directory(st)) return Failure("フォルダーには保存できません", EISDIR);
  if (fs::exists(st) && !fs::is_regular_file(st)) return FileError("通常のファイルではないため保存しません (特殊ファイル)");
  return {};
}

Result<TSaveReport> ReplaceFile(const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  if (Status replaceable = CheckReplaceable(target); !replaceable) return replaceable.error();
  const fs::path temp = target.parent_path() / ("." + target.filename().string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return Failure("一時ファイルを作れません", EACCES);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      return Failure("書き込みに失敗しました", EIO);
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return Failure("ファイルを置き換えられません", ec.value());
  }
  return TSaveReport{};
}

// Without a system lock every lock is taken: two editors may then share
// files that should be theirs alone.
TFileLock::TFileLock(const fs::path& path) {
  std::ofstream touch(path, std::ios::app);
  fd_ = touch ? 0 : -1;
}

TFileLock::TFileLock(int, const std::string&) {}

TFileLock::~TFileLock() = default;

#endif

}  // namespace os
