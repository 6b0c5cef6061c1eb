#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/Cli.h"
#ifdef MONTEGURA_CLI_PDF
#include "cli/PdfCommand.h"
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  TPdfMaker pdf;
#ifdef MONTEGURA_CLI_PDF
  pdf = CliSheetPdf;
#endif
  return RunCli(args, std::cout, std::cerr, ec ? std::string() : self.parent_path().string(), pdf);
}
