// A folder of the user's own for files nobody else may read or swap (the
// recovery files): made with its missing parents 0700 whatever the umask,
// opened without following a link at its own name, and used only when it is
// a real folder owned by the user. Every file in it is reached through the
// open folder, so a link put at the folder's name later changes nothing
// for the files of this object; files are made 0600.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Result.h"
#include "os/Files.h"

namespace os {

class TPrivateFolder {
 public:
  // Opens `path`, making it and its missing parents first. The error says
  // why the folder cannot be used, naming it (UTF-8).
  static Result<TPrivateFolder> Open(const std::filesystem::path& path);
  // Opens `path` only when it is there (nothing is made).
  static Result<TPrivateFolder> OpenExisting(const std::filesystem::path& path);

  TPrivateFolder(TPrivateFolder&& other) noexcept;
  TPrivateFolder& operator=(TPrivateFolder&& other) noexcept;
  ~TPrivateFolder();

  const std::filesystem::path& Path() const { return path_; }
  // The same folder on the disk (not merely the same name).
  bool SameFolder(const TPrivateFolder& other) const { return dev_ == other.dev_ && ino_ == other.ino_; }

  // Replaces the file `name` with `bytes` at once: a 0600 file written,
  // flushed and renamed over the old one, so a failure or a kill leaves
  // the old file. The error says which step failed and why.
  Status Write(const std::string& name, std::string_view bytes) const;
  // The bytes of the regular file `name` (a link is not followed).
  Result<std::string> Read(const std::string& name, std::uintmax_t maxBytes, TFileStamp* stamp = nullptr) const;
  // True when `name` is gone (or was never there).
  bool Remove(const std::string& name) const;
  // Makes the file `name` read-only (0400), the mark of a file that could
  // not be brought up to date; false when even that is refused.
  bool MarkStale(const std::string& name) const;
  // Moves `name` into the subfolder `sub` (made 0700 when missing), under
  // a name not taken there; the new path.
  Result<std::filesystem::path> MoveInto(const std::string& sub, const std::string& name) const;
  // A lock on the file `name` here (see TFileLock).
  std::unique_ptr<TFileLock> Lock(const std::string& name) const;

  struct Entry {
    std::string name;
    std::int64_t modifiedNs = 0;
    bool stale = false;  // marked by MarkStale
  };
  // The regular files whose names end in `suffix`, newest first.
  std::vector<Entry> Files(std::string_view suffix) const;
  bool Exists(const std::string& name) const;

 private:
  TPrivateFolder(int fd, std::filesystem::path path, std::uint64_t dev, std::uint64_t ino)
      : fd_(fd), path_(std::move(path)), dev_(dev), ino_(ino) {}
  static Result<TPrivateFolder> OpenLeaf(const std::filesystem::path& path, bool make);

  int fd_ = -1;
  std::filesystem::path path_;
  std::uint64_t dev_ = 0, ino_ = 0;
};

}  // namespace os
