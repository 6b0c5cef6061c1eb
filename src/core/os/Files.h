// The few operating-system calls the core needs, in one place: reading a
// file that may be hostile (a named pipe, a device, a huge file) without
// blocking or running out of memory, and replacing a file so that neither a
// failure nor a crash loses it. On POSIX systems these use the system's own
// calls (non-blocking open, fsync, unnamed temporary files); elsewhere the
// standard library stands in, with less protection. A port to another
// system replaces Files.cpp.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/Result.h"

namespace os {

// Reads the whole of a regular file of at most `maxBytes`. Opening never
// blocks; a folder, named pipe, socket or device is refused, and so is a
// larger file before it is read. The error's text is the reason alone, in
// Japanese (the caller names the file).
Result<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// The reason for a system error number, in Japanese.
std::string SystemErrorText(int err);

// "64 MiB (67,108,864 バイト) を超えているため読み込みません" for 64 MiB.
std::string TooLargeText(std::uintmax_t maxBytes);

// True when something of that name is there, a dangling link included.
bool NameExists(const std::filesystem::path& path);

// What a save that went through has still to say: empty, or a warning that
// the file was written but may not be on the disk yet.
struct TSaveReport {
  std::string warning;  // UTF-8
};

// Replaces `target` with `bytes` (a link is followed, so the file it names
// is replaced and the link stays). The bytes go to an unnamed temporary
// file in the target's folder (a named one where the filesystem cannot),
// are flushed to the disk and only then take the target's name, so every
// failure leaves the old file as it was. A read-only target is not
// replaced. When the folder cannot be written but the file can, the file is
// rewritten in place. Temporary files of this target that an ended process
// left behind are removed first. The error's text says which step failed
// and the system's reason.
Result<TSaveReport> ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

// A lock on a file, held until the object goes: taken when no running
// process holds it (a process that ended holds nothing, however it ended).
// The file is created when missing and stays when the lock goes.
class TFileLock {
 public:
  explicit TFileLock(const std::filesystem::path& path);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace os
