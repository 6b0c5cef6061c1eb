#include "io/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace {

TSaveResult Failure(const char* step, int err) {
  TSaveResult r;
  r.error = std::string(step) + ": " + std::strerror(err);
  return r;
}

// Writes everything, going on after a short write; false with errno set
// when the system refuses.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The mode a new file gets from the process's umask.
mode_t DefaultMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

TSaveResult SaveFileSafely(const fs::path& targetIn, std::string_view bytes) {
  // A link is followed, so the file it names is replaced and the link stays.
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

  std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Failure("一時ファイルを作れません", errno);
  const std::string tempPath(temp.data());
  auto fail = [&](const char* step, int err, bool open) {
    if (open) ::close(fd);
    ::unlink(tempPath.c_str());
    return Failure(step, err);
  };

  // A file larger than the process may write raises SIGXFSZ; the write
  // should fail with EFBIG instead.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  const bool written = WriteAll(fd, bytes);
  const int writeErr = errno;
  ::sigaction(SIGXFSZ, &previous, nullptr);
  if (!written) return fail("書き込みに失敗しました", writeErr, true);

  if (::fchmod(fd, exists ? (old.st_mode & 07777) : DefaultMode()) != 0) return fail("属性を設定できません", errno, true);
  if (::fsync(fd) != 0) return fail("ディスクへの書き出しに失敗しました", errno, true);
  if (::close(fd) != 0) return fail("ファイルを閉じられません", errno, false);
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail("ファイルを置き換えられません", errno, false);
  // The rename itself reaches the disk with the folder.
  if (const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  TSaveResult ok;
  ok.ok = true;
  return ok;
}
