#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/Cli.h"
#ifdef MONTEGURA_CLI_PDF
#include "cli/PdfCommand.h"
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The program under node is the script montegura-cli.js: its real path,
// links resolved as /proc/self/exe has them, into `buffer`. Gives the
// length the path needs.
// clang-format off
EM_JS(int, ScriptPath, (char* buffer, int size), {
  const path = require('fs').realpathSync(__filename);
  stringToUTF8(path, buffer, size);
  return lengthBytesUTF8(path) + 1;
});
// clang-format on

// The program's folder, where the catalogs are looked for after the
// current folder.
std::string ProgramDir() {
  std::string path(4096, '\0');
  const int need = ScriptPath(path.data(), static_cast<int>(path.size()));
  if (need > static_cast<int>(path.size())) return std::string();
  path.resize(static_cast<std::size_t>(need - 1));
  return std::filesystem::path(path).parent_path().string();
}
#else
std::string ProgramDir() {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.parent_path().string();
}
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  TPdfMaker pdf;
#ifdef MONTEGURA_CLI_PDF
  pdf = CliSheetPdf;
#endif
  return RunCli(args, std::cout, std::cerr, ProgramDir(), pdf);
}
