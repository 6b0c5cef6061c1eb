// Which bytes a character file held when the editor read or wrote it: its
// size and modification time, and the SHA-256 of the bytes. A recovery file
// keeps it, so that a restored character can tell whether another program
// changed its file since.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/Result.h"
#include "os/Files.h"

struct TFileIdentity {
  os::TFileStamp stamp;
  std::string sha256;  // lower-case hex of the bytes

  // The same bytes. A file copied back or touched has another time but
  // holds what it held: replacing it loses nothing.
  bool SameBytes(const TFileIdentity& other) const { return stamp.size == other.stamp.size && sha256 == other.sha256; }
  bool operator==(const TFileIdentity&) const = default;

  // "<size> <modification time in ns> <sha256>", and back (nullopt for
  // any other text).
  std::string Text() const;
  static std::optional<TFileIdentity> FromText(std::string_view text);
};

TFileIdentity IdentityOf(std::string_view bytes, const os::TFileStamp& stamp);

// The identity of the file at `path` when it is a character file the editor
// could open (read whole and taken by the reader); otherwise why not (UTF-8).
Result<TFileIdentity> CharacterFileIdentity(const std::filesystem::path& path);
