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

inline Result<TSaveReport> SaveFileSafely(const std::filesystem::path& target, std::string_view bytes) {
  return os::ReplaceFile(target, bytes);
}
