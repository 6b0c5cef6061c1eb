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

// What the system said about a file when it was read or written: with a
// digest of its bytes, enough to tell later whether another program changed
// it.
struct TFileStamp {
  std::uintmax_t size = 0;
  std::int64_t modifiedNs = 0;  // modification time, nanoseconds since 1970
  bool operator==(const TFileStamp&) const = default;
};

// Reads the whole of a regular file of at most `maxBytes`. Opening never
// blocks; a folder, named pipe, socket or device is refused, and so is a
// larger file before it is read. The error's text is the reason alone, in
// Japanese (the caller names the file). `stamp`, when given, gets the
// opened file's size and time.
Result<std::string> ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                    TFileStamp* stamp = nullptr);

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
  TFileStamp stamp;     // the file as written
};

// Refuses, before anything is written, a name whose replacement would
// destroy something that is not a file: a folder, a named pipe, a socket,
// a device (also behind a link), or a link that loops. A regular file, a
// link to one and a free name pass.
Status CheckReplaceable(const std::filesystem::path& target);

// Replaces `target` with `bytes` (a link is followed, so the file it names
// is replaced and the link stays). The bytes go to an unnamed temporary
// file in the target's folder (a named one where the filesystem cannot),
// are flushed to the disk and only then take the target's name, so every
// failure leaves the old file as it was. A read-only target is not
// replaced, and nothing but a regular file is (see CheckReplaceable). When
// the folder cannot be written but the file can, the file is rewritten in
// place once the room for the new bytes is reserved; where it cannot be,
// the old file stays as it was. Temporary files of this target that an
// ended process left behind are removed first. The error's text says which
// step failed and the system's reason.
Result<TSaveReport> ReplaceFile(const std::filesystem::path& target, std::string_view bytes);

// A lock on a file, held until the object goes: taken when no running
// process holds it (a process that ended holds nothing, however it ended).
// The file is created when missing and stays when the lock goes.
class TFileLock {
 public:
  explicit TFileLock(const std::filesystem::path& path);
  // The same for `name` in the open folder `folderFd`; a link of that name
  // is not followed, and a file of another user's is not taken.
  TFileLock(int folderFd, const std::string& name);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace os
