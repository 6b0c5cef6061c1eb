/*
 * Computes SHA-256 digests with an implementation outside the project, for tests to compare
 * against. Under Emscripten, each input goes through Node's crypto module by way of the EM_JS
 * function. Otherwise, each input is written to a numbered file in a temporary folder for this
 * process, and one sha256sum run over all the files gives one line per file. Any failure is added
 * as a test failure, and the result always has one entry per input.
 */
#include "OutsideSha256.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, OutsideSha256Node, (const char* data, int size, char* hex), {
  const digest = require('crypto').createHash('sha256').update(HEAPU8.subarray(data, data + size)).digest('hex');
  stringToUTF8(digest, hex, 65);
});
// clang-format on
#endif

namespace outside {

std::vector<std::string> Sha256Hex(const std::vector<std::string>& inputs) {
  std::vector<std::string> digests;
#ifdef __EMSCRIPTEN__
  for (const std::string& bytes : inputs) {
    // 64 hex characters plus the terminator; this is the same 65 that stringToUTF8 is given as its
    // limit.
    char hex[65] = {};
    OutsideSha256Node(bytes.data(), static_cast<int>(bytes.size()), hex);
    digests.emplace_back(hex);
  }
#else
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes that run at the same time from sharing
  // files.
  const fs::path dir = fs::temp_directory_path() / ("sha256sum-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Files are named by their index, so only the folder needs quoting, and "--" stops any name from
  // being read as an option.
  std::string command = "cd '" + dir.string() + "' && sha256sum --";
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::ofstream(dir / std::to_string(i), std::ios::binary) << inputs[i];
    command += " " + std::to_string(i);
  }
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, p)) digests.emplace_back(line, 64);
    EXPECT_EQ(::pclose(p), 0) << command;
  } else {
    ADD_FAILURE() << "cannot run sha256sum";
  }
  fs::remove_all(dir);
#endif
  EXPECT_EQ(digests.size(), inputs.size());
  // Padding with empty strings, or dropping extras, lets callers index the result by input even
  // after a failure.
  digests.resize(inputs.size());
  return digests;
}

}  // namespace outside
