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
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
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

namespace {

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; the close's own result.
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

const char* FileTypeText(mode_t mode) {
  if (S_ISFIFO(mode)) return "名前付きパイプ";
  if (S_ISSOCK(mode)) return "ソケット";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "デバイス";
  return "特殊ファイル";
}

}  // namespace

Result<std::string> ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
#ifdef __EMSCRIPTEN__
  // Under node (NODERAWFS) an open cannot be non-blocking: a named pipe
  // without a writer would hang it. Refuse a readable one before opening,
  // with the words the open and fstat below would give.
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
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FileError(SystemErrorText(errno));
  if (S_ISDIR(st.st_mode)) return FileError(SystemErrorText(EISDIR));
  if (!S_ISREG(st.st_mode)) return FileError(std::string("通常のファイルではありません (") + FileTypeText(st.st_mode) + ")");
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return FileError(TooLargeText(maxBytes));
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
    const ssize_t n = ::read(fd.get(), bytes.data() + total, bytes.size() - total);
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

bool NameExists(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) return true;
  return errno != ENOENT && errno != ENOTDIR;
}

namespace {

// Writes everything at `offset` on, going on after a short write; false
// with errno set when the system refuses. A file larger than the process
// may write would raise SIGXFSZ; the write fails with EFBIG instead.
bool WriteAll(int fd, std::string_view bytes) {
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

// The mode a new file gets from the process's umask.
mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

// Temporary names are ".<target name>.XXXXXX", as mkstemp makes them.
std::string TempPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

std::string RandomSuffix() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 rng(std::random_device{}());
  std::string s(6, 'X');
  for (char& c : s) c = kChars[rng() % (sizeof kChars - 1)];
  return s;
}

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

// The file itself, written over in place, cut to the new length and flushed:
// for a folder the user cannot write to. No copy survives a failure here.
Result<TSaveReport> RewriteInPlace(const fs::path& target, std::string_view bytes, const TError& folderError) {
  Fd fd(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return folderError;
  auto fail = [](const char* step, int err) {
    TError e = Failure(step, err);
    e.text = "フォルダーに書き込めないため、ファイルをその場で書き換えようとしましたが失敗しました。ファイルは壊れている可能性があります: " +
             e.text;
    return e;
  };
  if (!WriteAll(fd.get(), bytes)) return fail("書き込みに失敗しました", errno);
  if (::ftruncate(fd.get(), static_cast<off_t>(bytes.size())) != 0) return fail("書き込みに失敗しました", errno);
  if (::fsync(fd.get()) != 0) return fail("ディスクへの書き出しに失敗しました", errno);
  if (fd.Close() != 0) return fail("ファイルを閉じられません", errno);
  return TSaveReport{};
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

Result<TSaveReport> ReplaceFile(const fs::path& targetIn, std::string_view bytes) {
  fs::path target = targetIn;
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Failure("フォルダーには保存できません", EISDIR);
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
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail("ファイルを置き換えられません", errno);
  // After fsync, closing has nothing left to report.
  fd.Close();
  return TSaveReport{SyncFolder(folder)};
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

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

#else  // the standard library alone: no blocking or flush control

Result<std::string> ReadRegularFile(const fs::path& path, std::uintmax_t maxBytes) {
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
  return bytes;
}

bool NameExists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

Result<TSaveReport> ReplaceFile(const fs::path& target, std::string_view bytes) {
  std::error_code ec;
  if (fs::is_directory(target, ec)) return Failure("フォルダーには保存できません", EISDIR);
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

TFileLock::~TFileLock() = default;

#endif

}  // namespace os
