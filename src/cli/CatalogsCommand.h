// `catalogs [DIR]`: checks the three catalog files of DIR, or by default
// the ones the editor would load, and prints every finding as
// "file:line: text" in UTF-8. Exit status 0 when clean, 1 with findings,
// 2 on a usage error or a file that cannot be read.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// `args` are the words after "catalogs". `programDir` is where the
// catalogs are looked for after the current folder, as RunCli takes it
// (empty: nowhere else).
int RunCatalogsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const std::string& programDir = std::string());
