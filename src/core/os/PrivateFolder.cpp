/*
 * Implements TPrivateFolder by keeping an open descriptor on the folder and reaching each file
 * through the *at calls relative to it, so only the folder's own name is ever looked up by path.
 * OpenLeaf makes missing parents, opens the parent following links, then opens the leaf without
 * following one and checks that it is a folder owned by the user with mode 0700. Write goes
 * through a temporary file: written, flushed, given a dot name, then renamed over the target.
 * Files skips dot names, so temporary files never show up in a listing. Without POSIX, every call
 * fails or returns empty, except Lock, which locks by path.
 */
#include "os/PrivateFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#define MONTEGURA_POSIX 1
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os/Posix.h"
#endif

namespace fs = std::filesystem;

namespace os {

namespace {

// The reason is the C library's text for `err`, put after the step and a colon.
TError Failed(const std::string& step, int err) { return FileError(step + ": " + std::strerror(err)); }

}  // namespace

#ifdef MONTEGURA_POSIX

using posix::Fd;

namespace {

// The path, a space, then the reason phrase.
TError NotUsable(const fs::path& path, const char* why) { return FileError(path.string() + " " + why); }

// Makes each missing folder above `path`, 0700 whatever the umask; folders
// that are there stay as they are.
Status MakeParents(const fs::path& path) {
  const fs::path parent = path.parent_path();
  // Stops at the top: an empty parent for a bare name, and the parent of "/" is "/" itself.
  if (parent.empty() || parent == path) return {};
  struct stat st {};
  // stat follows links, so a link to a folder counts as a folder; an existing folder keeps its
  // mode.
  if (::stat(parent.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode)) return NotUsable(parent, "はフォルダーではありません");
    return {};
  }
  // Missing, or below something that is no folder: the folders above say which.
  if (errno != ENOENT && errno != ENOTDIR) return Failed("フォルダー " + parent.string() + " を開けません", errno);
  // Recursing first makes the folders from the top down.
  if (Status up = MakeParents(parent); !up) return up;
  if (::mkdir(parent.c_str(), 0700) != 0) {
    // EEXIST means another process made it after the stat; that is taken as success.
    if (errno != EEXIST) return Failed("フォルダー " + parent.string() + " を作れません", errno);
    return {};
  }
  ::chmod(parent.c_str(), 0700);
  return {};
}

// The folder `fd` when it is one of the user's own, made 0700.
Status CheckOwnFolder(int fd, const fs::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Failed("フォルダー " + path.string() + " を開けません", errno);
  if (!S_ISDIR(st.st_mode)) return NotUsable(path, "はフォルダーではありません");
  if (st.st_uid != ::geteuid()) return NotUsable(path, "はほかのユーザーのフォルダーのため使いません");
  // The mask covers the setuid, setgid and sticky bits too, so 02700 is reset to 0700; fchmod runs
  // only when the mode differs.
  if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
    return Failed("フォルダー " + path.string() + " を自分だけのものにできません", errno);
  return {};
}

// Opens `name` in `parentFd` as one of the user's own folders, without
// following a link; made first when `make`.
Result<Fd> OpenOwnFolder(int parentFd, const std::string& name, const fs::path& path, bool make) {
  // mkdirat's mode is reduced by the umask; CheckOwnFolder sets 0700 afterwards. An existing entry
  // is judged by the open below.
  if (make && ::mkdirat(parentFd, name.c_str(), 0700) != 0 && errno != EEXIST)
    return Failed("フォルダー " + path.string() + " を作れません", errno);
  // O_NOFOLLOW makes the open fail at a link, and O_DIRECTORY refuses anything that is not a
  // folder.
  Fd fd(::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    // Saved because fstatat below may overwrite errno; that fstatat only picks a clearer reason.
    const int err = errno;
    struct stat st {};
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      if (S_ISLNK(st.st_mode)) return NotUsable(path, "はシンボリックリンクのため使いません");
      if (!S_ISDIR(st.st_mode)) return NotUsable(path, "はフォルダーではありません");
    }
    if (err == ENOENT) return NotUsable(path, "がありません");
    return Failed("フォルダー " + path.string() + " を開けません", err);
  }
  if (Status own = CheckOwnFolder(fd.get(), path); !own) return own.error();
  return fd;
}

}  // namespace

Result<TPrivateFolder> TPrivateFolder::OpenLeaf(const fs::path& given, bool make) {
  fs::path path = given.lexically_normal();
  // "a/b/" normalises to a path with an empty filename; its parent "a/b" is the folder meant.
  if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();
  if (path.empty() || !path.has_filename()) return FileError("フォルダー " + given.string() + " を使えません");
  if (make) {
    if (Status parents = MakeParents(path); !parents) return parents.error();
  }
  // A bare name is resolved against the current folder.
  const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
  Fd parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parentFd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return NotUsable(path, "がありません");
    return Failed("フォルダー " + parent.string() + " を開けません", errno);
  }
  Result<Fd> fd = OpenOwnFolder(parentFd.get(), path.filename().string(), path, make);
  if (!fd) return fd.error();
  struct stat st {};
  ::fstat(fd->get(), &st);
  // dev and ino let SameFolder compare folders whatever name opened them; the object now owns the
  // descriptor.
  return TPrivateFolder(fd->Release(), path, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino));
}

Result<TPrivateFolder> TPrivateFolder::Open(const fs::path& path) { return OpenLeaf(path, true); }
Result<TPrivateFolder> TPrivateFolder::OpenExisting(const fs::path& path) { return OpenLeaf(path, false); }

TPrivateFolder::TPrivateFolder(TPrivateFolder&& o) noexcept
    : fd_(o.fd_), path_(std::move(o.path_)), dev_(o.dev_), ino_(o.ino_) {
  // The source keeps -1, so its destructor closes nothing.
  o.fd_ = -1;
}

TPrivateFolder& TPrivateFolder::operator=(TPrivateFolder&& o) noexcept {
  if (this != &o) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = o.fd_;
    path_ = std::move(o.path_);
    dev_ = o.dev_;
    ino_ = o.ino_;
    o.fd_ = -1;
  }
  return *this;
}

TPrivateFolder::~TPrivateFolder() {
  if (fd_ >= 0) ::close(fd_);
}

Status TPrivateFolder::Write(const std::string& name, std::string_view bytes) const {
  std::string temp;
  // An unnamed file first: a kill before the rename leaves nothing behind.
#ifdef O_TMPFILE
  Fd fd(::openat(fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
#else
  Fd fd;
  errno = EOPNOTSUPP;
#endif
  const bool unnamed = fd.get() >= 0;
  // No permission, a read-only filesystem, a full disk and a full quota would fail a named file
  // the same way, so they end here. Any other error, such as the EOPNOTSUPP set above, falls back
  // to a named file.
  if (!unnamed && errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOSPC && errno != EDQUOT) {
    // Up to 100 random names; only EEXIST tries again.
    for (int attempt = 0; attempt < 100 && fd.get() < 0; ++attempt) {
      // A leading dot keeps the file out of Files.
      temp = "." + name + "." + posix::RandomSuffix();
      fd = Fd(::openat(fd_, temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600));
      if (fd.get() < 0 && errno != EEXIST) break;
    }
  }
  if (fd.get() < 0) return Failed("一時ファイルを作れません", errno);
  // An unnamed file has no name yet, so closing the descriptor discards it.
  auto fail = [&](const char* step, int err) {
    if (!temp.empty()) ::unlinkat(fd_, temp.c_str(), 0);
    return Failed(step, err);
  };
  // O_CREAT's mode is reduced by the umask; fchmod sets exactly 0600.
  if (::fchmod(fd.get(), 0600) != 0) return fail("属性を設定できません", errno);
  if (!posix::WriteAll(fd.get(), bytes)) return fail("書き込みに失敗しました", errno);
  // Flushed before any name points at it, so the target never names bytes that are not on the
  // disk.
  if (::fsync(fd.get()) != 0) return fail("ディスクへの書き出しに失敗しました", errno);
  if (unnamed) {
    // Linking the /proc entry with AT_SYMLINK_FOLLOW gives the unnamed file a name. O_TMPFILE
    // without O_EXCL allows this.
    const std::string proc = "/proc/self/fd/" + std::to_string(fd.get());
    int err = EEXIST;
    for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
      temp = "." + name + "." + posix::RandomSuffix();
      err = ::linkat(AT_FDCWD, proc.c_str(), fd_, temp.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
#ifdef AT_EMPTY_PATH
      // When /proc is not mounted, the path gives ENOENT, and AT_EMPTY_PATH links the descriptor
      // itself.
      if (err == ENOENT) err = ::linkat(fd.get(), "", fd_, temp.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
#endif
    }
    if (err != 0) {
      // Cleared so that fail does not unlink a name that may belong to another file.
      temp.clear();
      return fail("一時ファイルを作れません", err);
    }
  }
  // Within one folder, the rename replaces `name` at once.
  if (::renameat(fd_, temp.c_str(), fd_, name.c_str()) != 0) return fail("ファイルを置き換えられません", errno);
  // The new name on the disk too; a failure here leaves a file that is
  // whole, under one of its two names.
  ::fsync(fd_);
  return {};
}

Result<std::string> TPrivateFolder::Read(const std::string& name, std::uintmax_t maxBytes, TFileStamp* stamp) const {
  // O_NONBLOCK keeps a named pipe from making the open wait for a writer; ReadOpenFile then
  // refuses anything that is not a regular file.
  Fd fd(::openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    // ELOOP is what O_NOFOLLOW gives at a link.
    if (errno == ELOOP) return FileError("シンボリックリンクのため読みません");
    return FileError(SystemErrorText(errno));
  }
  return posix::ReadOpenFile(fd.get(), maxBytes, stamp);
}

bool TPrivateFolder::Remove(const std::string& name) const {
  // ENOENT counts as success: the name is gone either way.
  return ::unlinkat(fd_, name.c_str(), 0) == 0 || errno == ENOENT;
}

bool TPrivateFolder::MarkStale(const std::string& name) const {
  struct stat st {};
  // The entry itself is checked, not a link's target, so only a regular file at that name gets the
  // mode.
  if (::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::fchmodat(fd_, name.c_str(), 0400, 0) == 0;
}

bool TPrivateFolder::Exists(const std::string& name) const {
  struct stat st {};
  return ::fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

Result<fs::path> TPrivateFolder::MoveInto(const std::string& sub, const std::string& name) const {
  Result<Fd> subFd = OpenOwnFolder(fd_, sub, path_ / sub, true);
  if (!subFd) return subFd.error();
  std::string moved = name;
  struct stat st {};
  // Given "a.rec" when "a.rec" and "a.rec.2" are taken, the loop picks "a.rec.3".
  for (int n = 2; ::fstatat(subFd->get(), moved.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n)
    moved = name + "." + std::to_string(n);
  // Both folders are flushed afterwards, so the removal and the new entry both reach the disk.
  if (::renameat(fd_, name.c_str(), subFd->get(), moved.c_str()) != 0)
    return Failed("ファイルを " + (path_ / sub).string() + " に移せません", errno);
  ::fsync(subFd->get());
  ::fsync(fd_);
  return path_ / sub / moved;
}

std::unique_ptr<TFileLock> TPrivateFolder::Lock(const std::string& name) const {
  return std::make_unique<TFileLock>(fd_, name);
}

std::vector<TPrivateFolder::Entry> TPrivateFolder::Files(std::string_view suffix) const {
  std::vector<Entry> files;
  // A second descriptor, because closedir closes the one fdopendir took, and fd_ must stay open.
  const int listFd = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return files;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return files;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    // Skips a name no longer than the suffix, dot names (temporary files, "." and "..") and other
    // endings.
    if (name.size() <= suffix.size() || name[0] == '.' || name.substr(name.size() - suffix.size()) != suffix) continue;
    struct stat st {};
    if (::fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    // Stale when the owner cannot write the file, which MarkStale's 0400 brings about.
    files.push_back({std::string(name), posix::StampOf(st).modifiedNs, (st.st_mode & S_IWUSR) == 0});
  }
  ::closedir(dir);
  // stable_sort keeps readdir's order among files with equal times.
  std::stable_sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.modifiedNs > b.modifiedNs; });
  return files;
}

#else  // without the system's folder calls there is no private folder

// With no folder calls, no folder can be opened, so the members below only report failure.
Result<TPrivateFolder> TPrivateFolder::OpenLeaf(const fs::path& path, bool) {
  return FileError("フォルダー " + path.string() + " を使えません: このシステムでは扱えません");
}
Result<TPrivateFolder> TPrivateFolder::Open(const fs::path& path) { return OpenLeaf(path, true); }
Result<TPrivateFolder> TPrivateFolder::OpenExisting(const fs::path& path) { return OpenLeaf(path, false); }
TPrivateFolder::TPrivateFolder(TPrivateFolder&& o) noexcept = default;
TPrivateFolder& TPrivateFolder::operator=(TPrivateFolder&& o) noexcept = default;
TPrivateFolder::~TPrivateFolder() = default;
Status TPrivateFolder::Write(const std::string&, std::string_view) const { return Failed("書き込みに失敗しました", ENOSYS); }
Result<std::string> TPrivateFolder::Read(const std::string&, std::uintmax_t, TFileStamp*) const {
  return Failed("読めません", ENOSYS);
}
bool TPrivateFolder::Remove(const std::string&) const { return false; }
bool TPrivateFolder::MarkStale(const std::string&) const { return false; }
bool TPrivateFolder::Exists(const std::string&) const { return false; }
Result<fs::path> TPrivateFolder::MoveInto(const std::string&, const std::string&) const {
  return Failed("ファイルを移せません", ENOSYS);
}
std::unique_ptr<TFileLock> TPrivateFolder::Lock(const std::string& name) const {
  // With no descriptor, the lock is taken by the joined path.
  return std::make_unique<TFileLock>(path_ / name);
}
std::vector<TPrivateFolder::Entry> TPrivateFolder::Files(std::string_view) const { return {}; }

#endif

}  // namespace os
