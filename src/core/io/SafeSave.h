// Replacing a file without ever losing it: the bytes go to a temporary
// file in the target's folder; every write, the flush to the disk and the
// close are checked, and only then is the temporary file renamed over the
// target. On any failure the temporary file is removed and the target is
// left as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct TSaveResult {
  bool ok = false;
  std::string error;  // UTF-8: which step failed and the system's reason
};

TSaveResult SaveFileSafely(const std::filesystem::path& target, std::string_view bytes);
