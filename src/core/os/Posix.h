// What the os/ files share on POSIX systems; not for code outside os/.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "model/Result.h"
#include "os/Files.h"

namespace os::posix {

// A file descriptor closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = o.fd_;
      o.fd_ = -1;
    }
    return *this;
  }
  int get() const { return fd_; }
  // Hands the descriptor over; this object no longer closes it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; the close's own result.
  int Close() {
    const int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// "名前付きパイプ", "ソケット", "デバイス" or "特殊ファイル".
const char* FileTypeText(mode_t mode);
TFileStamp StampOf(const struct stat& st);
// Writes everything from offset 0 on, going on after a short write; false
// with errno set when the system refuses (EFBIG rather than SIGXFSZ).
bool WriteAll(int fd, std::string_view bytes);
// Six random letters and digits, as mkstemp puts in a name.
std::string RandomSuffix();
// Reads the whole of the open file `fd` (a regular file of at most
// `maxBytes`); the reasons as ReadRegularFile gives them.
Result<std::string> ReadOpenFile(int fd, std::uintmax_t maxBytes, TFileStamp* stamp);

}  // namespace os::posix
