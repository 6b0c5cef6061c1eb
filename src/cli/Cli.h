// montegura-cli: the character file on the command line, over the core.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs the tool with `args` (without the program name). Output goes to
// `out`, messages to `err`. Returns the exit status: 0 on success, 2 on a
// usage or file error. `programDir` is where the catalogs are looked for
// after the current folder (empty: nowhere else).
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const std::string& programDir = std::string());
