// Replacing a file without ever losing it (see os::ReplaceFile): every
// failure leaves the old file as it was and says which step failed; a save
// that went through may still carry a warning that the file is not on the
// disk yet.
#pragma once

#include <filesystem>
#include <string_view>

#include "model/Result.h"
#include "os/Files.h"

using TSaveReport = os::TSaveReport;

// Refuses a name that is not a file to write over (a folder, a pipe, a
// device, a socket, a looping link) before anything is made or written.
inline Status CheckSaveTarget(const std::filesystem::path& target) { return os::CheckReplaceable(target); }

inline Result<TSaveReport> SaveFileSafely(const std::filesystem::path& target, std::string_view bytes) {
  return os::ReplaceFile(target, bytes);
}
